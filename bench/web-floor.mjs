// The browser view's start-up against a floor, in one interleaved run: the
// start-up window's frame (the first largest-contentful-paint after the
// window is on the page, from the start of navigation) and the renderer's
// anonymous memory once the page has settled, for Zelmo (its main menu
// interactive) and for a plain form page of one 392 x 450 window
// (bench/web-floor/). Each load in a fresh browser, the two taking turns.
// With ZELMO_EARLIER_SITE (another build's site folder), that program takes
// its turn in every round too, and the ratios to it are printed.
//   node bench/web-floor.mjs [site folder] [rounds]   (default 15)
// Needs the web build and the browser tests' node packages.
import { readFile, readdir } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launch, serve, siteDir } from "../tests/web/harness.mjs";
import { frameTime, watchFrame } from "./web-frame.mjs";

const rounds = Number(process.argv[3] ?? 15);
const floorDir = path.join(path.dirname(fileURLToPath(import.meta.url)), "web-floor");

// The browser's renderer processes: pid -> anonymous memory (KiB).
async function renderers(browser) {
  const kids = new Map();
  for (const pid of await readdir("/proc")) {
    if (!/^\d+$/.test(pid)) continue;
    try {
      const stat = await readFile(`/proc/${pid}/stat`, "utf8");
      kids.set(Number(pid), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
    } catch { /* gone */ }
  }
  const inTree = (pid) => { for (let p = pid; p > 1; p = kids.get(p) ?? 0) if (p === browser.process().pid) return true; return false; };
  const found = new Map();
  for (const pid of kids.keys()) {
    if (!inTree(pid)) continue;
    try {
      if (!(await readFile(`/proc/${pid}/cmdline`, "utf8")).includes("--type=renderer")) continue;
      const rollup = await readFile(`/proc/${pid}/smaps_rollup`, "utf8");
      found.set(pid, Number(/^Anonymous:\s+(\d+)/m.exec(rollup)?.[1] ?? 0));
    } catch { /* gone */ }
  }
  return found;
}

async function load(server, isZelmo) {
  const browser = await launch();
  try {
    const [page] = await browser.pages();
    await page.setViewport({ width: 1024, height: 768 });
    await watchFrame(page);
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    // Started: the core has shown its first window.
    if (isZelmo) await page.waitForFunction(() => document.querySelector("section.window") && !document.getElementById("status"));
    const frame = await frameTime(page);
    await new Promise((r) => setTimeout(r, 500));
    // The page's renderer (headless chromium has others, for its own
    // pages): the one that grows when the page takes 32 MiB more.
    const settled = await renderers(browser);
    await page.evaluate(() => { window.benchMarker = new Uint8Array(32 << 20).fill(1); });
    let anon = 0;
    for (const [pid, kib] of await renderers(browser))
      if (kib - (settled.get(pid) ?? 0) > 24 * 1024) anon = settled.get(pid);
    return { frame, anon: anon / 1024 };
  } finally {
    await browser.close();
  }
}

function quartiles(values) {
  const v = [...values].sort((a, b) => a - b);
  const at = (q) => { const r = q * (v.length - 1), lo = Math.floor(r), hi = Math.min(lo + 1, v.length - 1); return v[lo] + (v[hi] - v[lo]) * (r - lo); };
  return [at(0.5), at(0.25), at(0.75)];
}
const show = (values, unit, digits = 1) => { const [m, lo, hi] = quartiles(values); return `${m.toFixed(digits)}${unit} (${lo.toFixed(digits)}-${hi.toFixed(digits)})`; };

const servers = { zelmo: await serve(siteDir), floor: await serve(floorDir) };
if (process.env.ZELMO_EARLIER_SITE) servers.earlier = await serve(path.resolve(process.env.ZELMO_EARLIER_SITE));
const runs = Object.fromEntries(Object.keys(servers).map((k) => [k, []]));
try {
  for (const [which, server] of Object.entries(servers)) await load(server, which !== "floor");  // warm-up: disk caches
  for (let r = 0; r < rounds; ++r) {
    const order = Object.keys(servers);
    if (r % 2) order.reverse();
    for (const which of order) runs[which].push(await load(servers[which], which !== "floor"));
    process.stderr.write(".");
  }
} finally {
  for (const server of Object.values(servers)) server.close();
}
process.stderr.write("\n");
console.log(`${rounds} rounds, each load in a fresh headless chromium: median (inter-quartile range)`);
for (const [name, list] of Object.entries(runs))
  console.log(`  ${name.padEnd(6)} start-up window's frame ${show(list.map((x) => x.frame), " ms")}, renderer anonymous memory ${show(list.map((x) => x.anon), " MiB")}`);
const ratio = (k) => runs.zelmo.map((z, i) => z[k] / runs.floor[i][k]);
console.log(`  zelmo / floor, round by round: frame ${show(ratio("frame"), "x", 2)} (aim 2x), renderer memory ${show(ratio("anon"), "x", 2)} (aim 1.3x)`);
if (runs.earlier) {
  const toEarlier = (k) => runs.zelmo.map((z, i) => z[k] / runs.earlier[i][k]);
  const earlierToFloor = runs.earlier.map((e, i) => e.frame / runs.floor[i].frame);
  console.log(`  earlier / floor: frame ${show(earlierToFloor, "x", 2)}; zelmo / earlier: frame ${show(toEarlier("frame"), "x", 2)}, renderer memory ${show(toEarlier("anon"), "x", 2)}`);
}
