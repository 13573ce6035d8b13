// The renderer process of a page in the browser benchmarks' headless
// chromium, found as the one that grows when the page takes 32 MiB more
// (headless chromium has other renderers, for its own pages).
import { readFile, readdir } from "node:fs/promises";

// The browser's renderer processes: pid -> what `read(pid)` gives.
async function renderers(browser, read) {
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
