// Benchmark of the browser view (not a test): the size of the module
// (.wasm + .js, gzip -9) and the time from the start of the page load to the
// main menu taking input, in headless chromium from a local server.
//   node bench/web-startup.mjs [site folder] [runs]
// Needs the web build (./run.sh web or cmake --build --preset web) and the
// browser tests' node packages (./test.sh web, or npm ci in tests/web).
import { readFile, readdir } from "node:fs/promises";
import path from "node:path";
import { gzipSync } from "node:zlib";
import { launch, serve, siteDir } from "../tests/web/harness.mjs";

const runs = Number(process.argv[3] ?? 15);

async function gzipped(file) {
  const body = await readFile(path.join(siteDir, file));
  return { raw: body.length, gz: gzipSync(body, { level: 9 }).length };
}

const module = [await gzipped("zelmo.wasm"), await gzipped("zelmo.js")];
const pages = [];
for (const f of await readdir(siteDir)) if (/\.(html|css|js)$/.test(f) && f !== "zelmo.js") pages.push(await gzipped(f));
const sum = (list, k) => list.reduce((a, b) => a + b[k], 0);
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
console.log(`module: zelmo.wasm ${kb(module[0].raw)} (${kb(module[0].gz)} gzip -9), zelmo.js ${kb(module[1].raw)} (${kb(module[1].gz)})`);
console.log(`module compressed: ${kb(sum(module, "gz"))} (budget 400 KB)`);
console.log(`page (html, css, front-end modules) compressed: ${kb(sum(pages, "gz"))}`);

const server = await serve();
const browser = await launch();
const splash = [], menu = [];
try {
  for (let i = 0; i < runs; ++i) {
    const context = await browser.createBrowserContext();  // a cold cache every time
    const page = await context.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    // The moment each window is on the page, from the start of navigation.
    await page.evaluateOnNewDocument(() => {
      window.zelmoShown = {};
      new MutationObserver(() => {
        for (const w of document.querySelectorAll("section.window"))
          window.zelmoShown[w.dataset.window] ??= performance.now();
      }).observe(document, { childList: true, subtree: true });
    });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    // Interactive: the main menu is on the page and no event is running.
    await page.waitForFunction(() => window.zelmoShown.alap && window.zelmo && !window.zelmo.busy, { polling: "mutation" });
    const t = await page.evaluate(() => window.zelmoShown);
    splash.push(t.sobre);
    menu.push(t.alap);
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
const stats = (a) => {
  const s = [...a].sort((x, y) => x - y);
  return `median ${s[Math.floor(s.length / 2)].toFixed(0)} ms, min ${s[0].toFixed(0)}, max ${s.at(-1).toFixed(0)}`;
};
console.log(`splash on the page: ${stats(splash)} (${runs} cold loads)`);
console.log(`main menu interactive: ${stats(menu)} (budget 950 ms: the splash's 800 ms + 150 ms)`);
