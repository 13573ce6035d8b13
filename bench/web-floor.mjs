// The browser view's start-up against a floor, in one interleaved run: the
// start-up window's frame (the first largest-contentful-paint after the
// window is on the page, from the start of navigation) and the renderer's
// anonymous memory once the page has settled, for Zelmo (its main menu
// interactive) and for a plain form page of one 392 x 450 window
// (bench/web-floor/), and for Zelmo's page as served with none of its
// scripts (the start-up window written into it, which draws the same pixels):
// what the browser takes to show that window itself. Each load in a fresh
// browser, the three taking turns; each page's first contentful paint is
// printed beside its frame.
// With ZELMO_EARLIER_SITE (other builds' site folders, separated by ":"),
// each of those takes its turn in every round too, and the ratios to it are
// printed. ZELMO_NETWORK=LATENCY:MBITS has the browser emulate a network
// of that latency (ms) and throughput (Mbit/s each way) for every load.
//   node bench/web-floor.mjs [site folder] [rounds]   (default 15)
// Needs the web build and the browser tests' node packages.
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launch, serve, siteDir } from "../tests/web/harness.mjs";
import { firstContentfulPaint, framePage, frameTime, overNetwork, settled } from "./web-frame.mjs";
import { pageRenderer } from "./web-renderer.mjs";
import { variantFolder, withoutScripts } from "./web-variant.mjs";

const rounds = Number(process.argv[3] ?? 15);
const floorDir = path.join(path.dirname(fileURLToPath(import.meta.url)), "web-floor");

async function load(server, isZelmo) {
  const browser = await launch();
  try {
    const page = await framePage(browser);
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    // Started: the core has shown its first window.
    if (isZelmo) await page.waitForFunction(() => document.querySelector("section.window") && !document.getElementById("status"));
    const frame = await frameTime(page);
    const contentful = await firstContentfulPaint(page);
    await new Promise((r) => setTimeout(r, 500));
    const anon = (await pageRenderer(browser, page))?.value ?? 0;
    return { frame, contentful, anon: anon / 1024 };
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

const variants = await variantFolder();
const windowDir = await variants.variant("window", siteDir, { "index.html": withoutScripts });
const servers = { zelmo: await serve(siteDir), floor: await serve(floorDir), window: await serve(windowDir) };
const started = (which) => which !== "floor" && which !== "window";
const earlierSites = (process.env.ZELMO_EARLIER_SITE ?? "").split(path.delimiter).filter(Boolean);
const earlierNames = earlierSites.map((_, i) => (earlierSites.length === 1 ? "earlier" : `earlier${i + 1}`));
for (const [i, dir] of earlierSites.entries()) servers[earlierNames[i]] = await serve(path.resolve(dir));
const runs = Object.fromEntries(Object.keys(servers).map((k) => [k, []]));
try {
  for (const [which, server] of Object.entries(servers)) await load(server, started(which));  // warm-up: disk caches
  for (let r = 0; r < rounds; ++r) {
    const order = Object.keys(servers);
    if (r % 2) order.reverse();
    for (const which of order) runs[which].push(await load(servers[which], started(which)));
    process.stderr.write(".");
  }
} finally {
  for (const server of Object.values(servers)) server.close();
  await variants.remove();
}
process.stderr.write("\n");
console.log(`${rounds} rounds, each load in a fresh headless chromium${overNetwork}${settled}: median (inter-quartile range)`);
for (const [name, list] of Object.entries(runs))
  console.log(`  ${name.padEnd(8)} start-up window's frame ${show(list.map((x) => x.frame), " ms")} (first contentful paint ${show(list.map((x) => x.contentful), " ms")}), renderer anonymous memory ${show(list.map((x) => x.anon), " MiB")}`);
const ratio = (k, of = "zelmo", to = "floor") => runs[of].map((z, i) => z[k] / runs[to][i][k]);
console.log(`  zelmo / floor, round by round: frame ${show(ratio("frame"), "x", 2)} (aim 2x), first contentful paint ${show(ratio("contentful"), "x", 2)}, renderer memory ${show(ratio("anon"), "x", 2)} (aim 1.3x)`);
console.log(`  window (no scripts) / floor: frame ${show(ratio("frame", "window"), "x", 2)}, renderer memory ${show(ratio("anon", "window"), "x", 2)}; zelmo / window: frame ${show(ratio("frame", "zelmo", "window"), "x", 2)}, renderer memory ${show(ratio("anon", "zelmo", "window"), "x", 2)}`);
for (const [i, name] of earlierNames.entries()) {
  const toEarlier = (k) => runs.zelmo.map((z, r) => z[k] / runs[name][r][k]);
  const earlierToFloor = runs[name].map((e, r) => e.frame / runs.floor[r].frame);
  console.log(`  ${name} (${earlierSites[i]}) / floor: frame ${show(earlierToFloor, "x", 2)}; zelmo / ${name}: frame ${show(toEarlier("frame"), "x", 2)}, renderer memory ${show(toEarlier("anon"), "x", 2)}`);
}
