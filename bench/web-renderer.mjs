// The renderer process of a page in the browser benchmarks' headless
// chromium, found as the one that grows when the page takes 32 MiB more
// (headless chromium has other renderers, for its own pages).
import { readFile, readdir } from "node:fs/promises";

// The browser's renderer processes: pid -> what `read(pid)` gives.
export async function renderers(browser, read) {
  const parents = new Map();
  for (const pid of await readdir("/proc")) {
    if (!/^\d+$/.test(pid)) continue;
    try {
      const stat = await readFile(`/proc/${pid}/stat`, "utf8");
      parents.set(Number(pid), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch { /* gone */ }
  }
  const inTree = (pid) => { for (let p = pid; p > 1; p = parents.get(p) ?? 0) if (p === browser.process().pid) return true; return false; };
  const found = new Map();
  for (const pid of parents.keys()) {
    if (!inTree(pid)) continue;
    try {
      if (!(await readFile(`/proc/${pid}/cmdline`, "utf8")).includes("--type=renderer")) continue;
      found.set(pid, await read(pid));
    } catch { /* gone */ }
  }
  return found;
}

// A process's anonymous memory, KiB.
export const anonymous = async (pid) =>
  Number(/^Anonymous:\s+(\d+)/m.exec(await readFile(`/proc/${pid}/smaps_rollup`, "utf8"))?.[1] ?? 0);

// What `read` gave for the page's renderer as the page was (before it grew):
// { pid, value }, or null if none grew.
export async function pageRenderer(browser, page, read = anonymous) {
  const settled = await renderers(browser, async (pid) => ({ value: await read(pid), anon: await anonymous(pid) }));
  await page.evaluate(() => { window.benchMarker = new Uint8Array(32 << 20).fill(1); });
  for (const [pid, kib] of await renderers(browser, anonymous)) {
    const was = settled.get(pid);
    if (was && kib - was.anon > 24 * 1024) return { pid, value: was.value };
  }
  return null;
}

// A process's anonymous memory by kind of mapping, KiB, from /proc/PID/smaps:
// the executable's own pages written at load (relocated data, paid by every
// renderer), executable pages (V8's compiled code, here mostly WebAssembly's), the
// rest (the allocators' heaps, V8's heap, stacks, WebAssembly memory).
export async function anonymousByKind(pid) {
  const kinds = { all: 0, binary: 0, code: 0, other: 0 };
  let kind = "other";
  for (const line of (await readFile(`/proc/${pid}/smaps`, "utf8")).split("\n")) {
    const head = /^[0-9a-f]+-[0-9a-f]+ (\S+) \S+ \S+ \S+\s*(.*)$/.exec(line);
    if (head) {
      kind = head[2].endsWith("/chromium") ? "binary" : head[1].includes("x") ? "code" : "other";
      continue;
    }
    const anon = /^Anonymous:\s+(\d+) kB/.exec(line);
    if (anon) { kinds[kind] += Number(anon[1]); kinds.all += Number(anon[1]); }
  }
  return kinds;
}

// Chromium's own account of its processes' memory: tracing with memory-infra
// started now (a start takes a while); the function returned takes one
// detailed dump of the allocators and ends the tracing:
// pid -> { "malloc": bytes, ... }.
export async function traceMemory(browser) {
  const session = await browser.target().createCDPSession();
  const events = [];
  session.on("Tracing.dataCollected", ({ value }) => events.push(...value));
  await session.send("Tracing.start", { transferMode: "ReportEvents",
    traceConfig: { includedCategories: ["disabled-by-default-memory-infra"], memoryDumpConfig: { triggers: [] } } });
  return async () => {
    const complete = new Promise((resolve) => session.once("Tracing.tracingComplete", resolve));
    await session.send("Tracing.requestMemoryDump", { deterministic: true, levelOfDetail: "detailed" });
    await session.send("Tracing.end");
    await complete;
    await session.detach();
    const dumps = new Map();
    for (const event of events) {
      const allocators = event.ph === "v" ? event.args?.dumps?.allocators : null;
      if (!allocators) continue;
      const sizes = dumps.get(event.pid) ?? {};
      for (const [name, { attrs }] of Object.entries(allocators))
        if (attrs?.size) sizes[name] = parseInt(attrs.size.value, 16);
      dumps.set(event.pid, sizes);
    }
    return dumps;
  };
}
