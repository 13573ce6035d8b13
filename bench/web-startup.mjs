// Benchmark of the browser view (not a test): the size of the module
// (.wasm + .js, gzip -9) and the time from the start of the page load to the
// main menu taking input, in headless chromium from a local server.
//   node bench/web-startup.mjs [site folder] [runs]
// Needs the web build (./run.sh web or cmake --build --preset web) and the
// browser tests' node packages (./test.sh web, or npm ci in tests/web).
import { readFile, readdir, stat } from "node:fs/promises";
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
console.log(`module compressed: ${kb(sum(module, "gz"))}`);
console.log(`page (html, css, front-end modules) compressed: ${kb(sum(pages, "gz"))}`);

// The size of a fetched file as a static host sends it: as it is, gzip or
// brotli (its NAME.gz, NAME.br beside it; a font is compressed already).
async function sizes(url) {
  const file = path.join(siteDir, decodeURIComponent(new URL(url).pathname === "/" ? "/index.html" : new URL(url).pathname));
  const size = async (f) => { try { return (await stat(f)).size; } catch { return null; } };
  const raw = await size(file);
  return { raw, gz: (await size(file + ".gz")) ?? raw, br: (await size(file + ".br")) ?? raw };
}

const server = await serve();
// Every response the host sends, whoever asked (the page or its service
// worker): its path, bytes and when it was sent.
const sent = [];
server.on("request", (req, res) => {
  let bytes = 0;
  const end = res.end.bind(res);
  res.end = (body, ...rest) => { bytes += body?.length ?? 0; return end(body, ...rest); };
  res.on("finish", () => sent.push({ path: new URL(req.url, "http://localhost").pathname, bytes, at: Date.now() }));
});
const browser = await launch();
const splash = [], menu = [];
let firstVisit = null, hostSent = null;
try {
  for (let i = 0; i < runs; ++i) {
    const context = await browser.createBrowserContext();  // a cold cache every time
    const page = await context.newPage();
    await page.setViewport({ width: 1024, height: 768 });
    // Every response until the menu is interactive: its URL and the bytes on the wire.
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    const urls = new Map(), wire = new Map();
    cdp.on("Network.responseReceived", (e) => urls.set(e.requestId, [e.response.url, e.response.headers["content-encoding"] ?? e.response.headers["Content-Encoding"] ?? ""]));
    cdp.on("Network.loadingFinished", (e) => wire.set(e.requestId, e.encodedDataLength));
    // The moment each window is on the page, from the start of navigation.
    await page.evaluateOnNewDocument(() => {
      window.zelmoShown = {};
      new MutationObserver(() => {
        for (const w of document.querySelectorAll("section.window"))
          window.zelmoShown[w.dataset.window] ??= performance.now();
      }).observe(document, { childList: true, subtree: true });
    });
    sent.length = 0;
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    // Interactive: the main menu is on the page and the start-up window,
    // which the same event closes, is gone.
    await page.waitForFunction(() => window.zelmoShown.alap && !document.querySelector('section.window[data-window="sobre"]'),
      { polling: "mutation" });
    const interactive = Date.now();
    hostSent ??= sent.filter((r) => r.at <= interactive);
    const t = await page.evaluate(() => window.zelmoShown);
    splash.push(t.sobre);
    menu.push(t.alap);
    if (!firstVisit) {
      firstVisit = [];
      for (const [id, [url, encoding]] of urls) firstVisit.push({ url, encoding, wire: wire.get(id) ?? 0, ...(await sizes(url)) });
    }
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
const total = (k) => firstVisit.reduce((a, f) => a + (f[k] ?? 0), 0);
console.log(`first visit, until the main menu is interactive: ${firstVisit.length} files`);
for (const f of firstVisit.sort((a, b) => b.raw - a.raw))
  console.log(`  ${new URL(f.url).pathname.padEnd(36)} ${kb(f.raw).padStart(9)}  gzip ${kb(f.gz).padStart(9)}  brotli ${kb(f.br).padStart(9)}  on the wire ${kb(f.wire)} ${f.encoding}`);
console.log(`  in all: ${kb(total("raw"))} as files, ${kb(total("gz"))} served gzip, ${kb(total("br"))} served brotli (budget 400 KB); this server sent ${kb(total("wire"))}`);
console.log(`  the host sent until then, to the page and its service worker: ${hostSent.length} responses, ` +
  `${kb(hostSent.reduce((a, r) => a + r.bytes, 0))}`);
console.log(`splash on the page: ${stats(splash)} (${runs} cold loads)`);
console.log(`main menu interactive: ${stats(menu)} (budget 950 ms: the splash's 800 ms + 150 ms)`);
