// What the browser view's renderer holds: for Zelmo at its start-up window
// and at its main menu, and for the plain form page (bench/web-floor/), the
// page renderer's anonymous memory (as web-floor.mjs takes it) beside
// chromium's own counts (documents, including every SVG picture parsed as a
// document of its own, DOM nodes, JavaScript heap in use). Each load in a
// fresh headless chromium, the builds taking turns; medians. With
// ZELMO_EARLIER_SITE=<another site folder>, an earlier build takes its turn too.
//   node bench/web-memory.mjs [site folder] [rounds]   (default 5)
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launch, serve, siteDir } from "../tests/web/harness.mjs";
import { pageRenderer } from "./web-renderer.mjs";

const rounds = Number(process.argv[3] ?? 5);
const floorDir = path.join(path.dirname(fileURLToPath(import.meta.url)), "web-floor");

async function measure(browser, page) {
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const { metrics } = await session.send("Performance.getMetrics");
  const metric = (name) => metrics.find((m) => m.name === name)?.value ?? 0;
  const anon = (await pageRenderer(browser, page))?.value ?? 0;
  return { anon: anon / 1024, documents: metric("Documents"), nodes: metric("Nodes"), heap: metric("JSHeapUsedSize") / 1048576 };
}

// At `where`: "startup" (the start-up window on the page, 500 ms after), "menu" or the form page.
async function load(server, where) {
  const browser = await launch();
  try {
    const [page] = await browser.pages();
    await page.setViewport({ width: 1024, height: 768 });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    if (where === "startup") await page.waitForFunction(() => document.querySelector("section.window") && !document.getElementById("status"));
    if (where === "menu") await page.waitForFunction(() => document.querySelector('section.window[data-window="alap"]'), { timeout: 10000 });
    await new Promise((r) => setTimeout(r, 500));
    return await measure(browser, page);
  } finally {
    await browser.close();
  }
}

const servers = { zelmo: await serve(siteDir), floor: await serve(floorDir) };
if (process.env.ZELMO_EARLIER_SITE) servers.earlier = await serve(path.resolve(process.env.ZELMO_EARLIER_SITE));
const loads = Object.keys(servers).flatMap((name) => (name === "floor" ? [[name, "form"]] : [[name, "startup"], [name, "menu"]]));
const runs = new Map(loads.map(([name, where]) => [`${name} ${where}`, []]));
try {
  for (let r = 0; r < rounds; ++r) {
    for (let i = 0; i < loads.length; ++i) {
      const [name, where] = loads[(i + r) % loads.length];
      runs.get(`${name} ${where}`).push(await load(servers[name], where));
    }
    process.stderr.write(".");
  }
} finally {
  for (const server of Object.values(servers)) server.close();
}
process.stderr.write("\n");
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
console.log(`${rounds} rounds, each load in a fresh headless chromium, the page's renderer: medians`);
for (const [key, list] of runs)
  console.log(`  ${key.padEnd(15)} anonymous ${median(list.map((x) => x.anon)).toFixed(1)} MiB, documents ${median(list.map((x) => x.documents))}, ` +
    `DOM nodes ${median(list.map((x) => x.nodes))}, JavaScript heap in use ${median(list.map((x) => x.heap)).toFixed(1)} MiB`);
