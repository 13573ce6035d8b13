// What the browser view's renderer holds: for Zelmo at its start-up window
// and at its main menu, and for the plain form page (bench/web-floor/), the
// page renderer's anonymous memory (as web-floor.mjs takes it) beside
// chromium's own counts (documents, including every SVG picture parsed as a
// document of its own, DOM nodes, JavaScript heap in use). Each load in a
// fresh headless chromium, the builds taking turns; medians. With
// ZELMO_EARLIER_SITE=<another site folder>, an earlier build takes its turn too.
// Then the same memory broken down: the anonymous memory by kind of mapping,
// and chromium's memory-infra allocators (one detailed dump, in a second
// load of each page with tracing on), each page beside the form page. A third page
// shows what any page pays for Zelmo's module and fonts: the form page in
// the site's web fonts, with the site's zelmo.wasm compiled and kept (not
// run).
//   node bench/web-memory.mjs [site folder] [rounds]   (default 5)
import { mkdtemp, readFile, rm, symlink, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launch, serve, siteDir } from "../tests/web/harness.mjs";
import { anonymousByKind, pageRenderer, traceMemory } from "./web-renderer.mjs";

const rounds = Number(process.argv[3] ?? 5);
const floorDir = path.join(path.dirname(fileURLToPath(import.meta.url)), "web-floor");

// The figures without tracing: counts, mappings, which renderer is the page's.
async function measure(browser, page) {
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const { metrics } = await session.send("Performance.getMetrics");
  const metric = (name) => metrics.find((m) => m.name === name)?.value ?? 0;
  const renderer = await pageRenderer(browser, page, anonymousByKind);
  const kinds = renderer?.value ?? { all: 0 };
  return { anon: kinds.all / 1024, documents: metric("Documents"), nodes: metric("Nodes"), heap: metric("JSHeapUsedSize") / 1048576, kinds };
}

const arrived = {
  form: (page) => page.waitForFunction(() => !window.kept || window.kept.then(() => true)),
  startup: (page) => page.waitForFunction(() => document.querySelector("section.window") && !document.getElementById("status")),
  menu: (page) => page.waitForFunction(() => document.querySelector('section.window[data-window="alap"]'), { timeout: 10000 }),
};
const atMenu = (page) => page.evaluate(() => !!document.querySelector('section.window[data-window="alap"]'));

// At `where`: "startup" (the start-up window on the page), "menu" or "form"
// (the form page), each 500 ms after. With `traced`, a load of its own with
// tracing on from the start (it takes memory of its own) and the dump asked
// for at once (the start-up window is up for less than a second, a dump
// takes a few hundred milliseconds): the allocators, and whether the menu
// was up already when the dump was asked for.
async function load(server, where, traced) {
  const browser = await launch();
  try {
    const [page] = await browser.pages();
    await page.setViewport({ width: 1024, height: 768 });
    const dump = traced ? await traceMemory(browser) : null;
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await arrived[where](page);
    if (!traced) {
      await new Promise((r) => setTimeout(r, 500));
      const measured = await measure(browser, page);
      // On a busy machine the menu may come while the start-up window is read.
      measured.late = where === "startup" && (await atMenu(page));
      return measured;
    }
    if (where !== "startup") await new Promise((r) => setTimeout(r, 500));
    const moved = where === "startup" && (await atMenu(page));
    const dumps = await dump();
    const pid = (await pageRenderer(browser, page, async (p) => p))?.value;
    return { allocators: dumps.get(pid) ?? {}, moved };
  } finally {
    await browser.close();
  }
}

// The form page with the site's fonts and module, in a folder of its own.
async function floorWithModule() {
  const dir = await mkdtemp(path.join(tmpdir(), "zelmo-floor-"));
  const fonts = /\/\* fonts: begin \*\/([^]*?)\/\* fonts: end \*\//.exec(await readFile(path.join(siteDir, "style.css"), "utf8"))?.[1] ?? "";
  const page = (await readFile(path.join(floorDir, "index.html"), "utf8"))
    .replace("<style>", `<style>${fonts}`)
    .replace("font: 13px sans-serif", 'font: 13px "MS Sans Serif", sans-serif')
    .replace("font: bold 12px sans-serif", 'font: bold 12px "Arial", sans-serif')
    .replace("</body>", '<script>window.kept = WebAssembly.compileStreaming(fetch("zelmo.wasm"));</script>\n</body>');
  if (!page.includes("window.kept") || !page.includes('"Arial"')) throw new Error("bench/web-floor/index.html is not the form page this script knows");
  await writeFile(path.join(dir, "index.html"), page);
  await symlink(path.join(siteDir, "zelmo.wasm"), path.join(dir, "zelmo.wasm"));
  await symlink(path.join(siteDir, "fonts"), path.join(dir, "fonts"));
  return dir;
}
const moduleFloorDir = await floorWithModule();
const servers = { zelmo: await serve(siteDir), floor: await serve(floorDir), "floor+module": await serve(moduleFloorDir) };
if (process.env.ZELMO_EARLIER_SITE) servers.earlier = await serve(path.resolve(process.env.ZELMO_EARLIER_SITE));
const loads = Object.keys(servers).flatMap((name) => (name.startsWith("floor") ? [[name, "form"]] : [[name, "startup"], [name, "menu"]]));
const runs = new Map(loads.map(([name, where]) => [`${name} ${where}`, []]));
try {
  for (let r = 0; r < rounds; ++r) {
    for (let i = 0; i < loads.length; ++i) {
      const [name, where] = loads[(i + r) % loads.length];
      const untraced = await load(servers[name], where, false);
      runs.get(`${name} ${where}`).push({ ...untraced, ...(await load(servers[name], where, true)) });
    }
    process.stderr.write(".");
  }
} finally {
  for (const server of Object.values(servers)) server.close();
  await rm(moduleFloorDir, { recursive: true, force: true });
}
process.stderr.write("\n");
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
// A start-up load read while the menu came up is left out (unless all were).
for (const [key, list] of runs) {
  const inTime = list.filter((m) => !m.late);
  if (inTime.length && inTime.length < list.length) {
    console.log(`(${key}: ${list.length - inTime.length} of ${list.length} loads left out, the menu was up by the end of the reading)`);
    runs.set(key, inTime);
  }
}
console.log(`${rounds} rounds, each load in a fresh headless chromium, the page's renderer: medians`);
for (const [key, list] of runs)
  console.log(`  ${key.padEnd(18)} anonymous ${median(list.map((x) => x.anon)).toFixed(1)} MiB, documents ${median(list.map((x) => x.documents))}, ` +
    `DOM nodes ${median(list.map((x) => x.nodes))}, JavaScript heap in use ${median(list.map((x) => x.heap)).toFixed(1)} MiB`);

// The breakdown, MiB. Tile memory and the other shared memory are not
// anonymous (the compositor's shared buffers): shown for what they are.
const kRows = [
  ["anonymous, all", (m) => m.kinds.all * 1024],
  ["  chromium's relocated data", (m) => m.kinds.binary * 1024],
  ["  executable (compiled code)", (m) => m.kinds.code * 1024],
  ["  the rest", (m) => m.kinds.other * 1024],
  ["malloc (PartitionAlloc)", (m) => m.allocators.malloc],
  ["  objects allocated", (m) => m.allocators["malloc/allocated_objects"]],
  ["  thread caches", (m) => m.allocators["malloc/partitions/allocator/thread_cache"]],
  ["partition_alloc: buffers", (m) => m.allocators["partition_alloc/partitions/buffer"]],
  ["partition_alloc: array buffers", (m) => m.allocators["partition_alloc/partitions/array_buffer"]],
  ["partition_alloc: layout", (m) => m.allocators["partition_alloc/partitions/layout"]],
  ["blink_gc (DOM, style, layout)", (m) => m.allocators.blink_gc],
  ["v8: page's heap", (m) => m.allocators["v8/main/heap"]],
  ["v8: page's code space", (m) => m.allocators["v8/main/heap/code_space"]],
  ["v8: page's malloc", (m) => m.allocators["v8/main/malloc"]],
  ["v8: workers", (m) => m.allocators["v8/workers"]],
  ["v8: shared read-only", (m) => m.allocators["v8/shared"]],
  ["web_cache: fonts", (m) => m.allocators["web_cache/Font_resources"]],
  ["web_cache: scripts", (m) => m.allocators["web_cache/Script_resources"]],
  ["web_cache: images", (m) => m.allocators["web_cache/Image_resources"]],
  ["web_cache: style sheets", (m) => m.allocators["web_cache/CSS stylesheet_resources"]],
  ["skia glyph cache", (m) => m.allocators["skia/sk_glyph_cache"]],
  ["font caches", (m) => m.allocators.font_caches],
  ["parkable strings", (m) => m.allocators.parkable_strings],
  ["discardable", (m) => m.allocators.discardable],
  ["cc tile memory (shared)", (m) => m.allocators["cc/tile_memory"]],
  ["shared memory, all", (m) => m.allocators.shared_memory],
];
const columns = [...runs.keys()];
const moved = [...runs.values()].flat().filter((m) => m.moved).length, startups = rounds * columns.filter((c) => c.endsWith("startup")).length;
if (moved) console.log(`\n(the main menu was up already when the dump was asked for in ${moved} of the ${startups} traced start-up loads)`);
const cell = (text, width) => String(text).padStart(width);
const floors = ["floor form", "floor+module form"].map((c) => columns.indexOf(c));
console.log(`\nbroken down, MiB (medians; the last columns: ${columns[0]} less each floor page):`);
console.log(`  ${"".padEnd(32)}${columns.map((c) => cell(c, 19)).join("")}${cell("- floor", 10)}${cell("- floor+module", 16)}`);
for (const [label, pick] of kRows) {
  const values = columns.map((c) => median(runs.get(c).map((m) => (pick(m) ?? 0) / 1048576)));
  if (values.every((v) => v < 0.005)) continue;
  const signed = (v) => (v >= 0 ? "+" : "") + v.toFixed(2);
  console.log(`  ${label.padEnd(32)}${values.map((v) => cell(v.toFixed(2), 19)).join("")}` +
    `${cell(signed(values[0] - values[floors[0]]), 10)}${cell(signed(values[0] - values[floors[1]]), 16)}`);
}
