// Where the browser view's renderer memory at its start-up window goes, by
// taking the page apart: each step below is the page before it with one part
// taken away, and the difference between two steps is that part's cost.
//   zelmo            the site as it is (also read at the main menu)
//   no start         the module instantiated, the core not started (the
//                    start-up window is the page's copy of it)
//   compile only     the module compiled and kept, not instantiated
//   no module        neither the module nor its glue script
//   no scripts       the page's copy of the start-up window as static HTML
//   no pictures      ... without its pictures
//   no web fonts     ... and in the browser's own faces
//   form page        bench/web-floor/
// The page renderer's anonymous memory 100 and 500 ms after the window is on
// the page, for zelmo also 0.5, 2 and 5 s after the main menu: whether any of
// it is passing. Each load in a fresh headless chromium, the pages taking
// turns; medians.
//   node bench/web-memory-parts.mjs [site folder] [rounds]   (default 7)
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launch, serve, siteDir } from "../tests/web/harness.mjs";
import { anonymous, pageRenderer, renderers } from "./web-renderer.mjs";
import { variantFolder, withoutLinks } from "./web-variant.mjs";

const rounds = Number(process.argv[3] ?? 7);
const floorDir = path.join(path.dirname(fileURLToPath(import.meta.url)), "web-floor");
const { variant, remove } = await variantFolder();

const kImport = 'import("./zelmo.js").then(({ default: createZelmo }) => createZelmo({ zelmoUi: ui }))';
const kStarted = '  document.getElementById("status")?.remove();\n';

// The page's copy of the start-up window, as the browser has drawn it.
async function staticCopy(dir) {
  const server = await serve(dir);
  const browser = await launch();
  try {
    const [page] = await browser.pages();
    await page.setViewport({ width: 1024, height: 768 });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForFunction(() => document.querySelector("section.window"));
    return (await page.evaluate(() => `<!doctype html>\n${document.documentElement.outerHTML}`))
      .replace(/<script[^>]*>[^]*?<\/script>/g, "").replace(/<link rel="modulepreload"[^>]*>/g, "");
  } finally {
    await browser.close();
    server.close();
  }
}

const noStart = await variant("no-start", siteDir, { "app.js": (js) => js.replace(kStarted, `${kStarted}  return;\n`) });
const compileOnly = await variant("compile-only", siteDir, {
  "app.js": (js) => js.replace(kImport, 'new Promise(() => { window.kept = WebAssembly.compileStreaming(fetch("zelmo.wasm")); })'),
  "index.html": withoutLinks("zelmo\\.js"),
});
const noModule = await variant("no-module", compileOnly, {
  "app.js": (js) => js.replace(/window\.kept = [^;]*;/, ""),
  "index.html": withoutLinks("zelmo\\.wasm"),
});
const html = await staticCopy(noModule);
const noScripts = await variant("no-scripts", noModule, { "index.html": () => html });
const noPictures = await variant("no-pictures", noScripts, {
  "index.html": (page) => withoutLinks("pictures/")(page).replace(/ src="pictures\/[^"]*"/g, ""),
});
const noFonts = await variant("no-fonts", noPictures, {
  "index.html": withoutLinks("fonts/"),
  "style.css": (css) => css.replace(/\/\* fonts: begin \*\/[^]*?\/\* fonts: end \*\//, ""),
});

// arrived: the page's start-up window is up (started: the core's own).
const pages = [
  ["zelmo", siteDir, true, true], ["no start", noStart, true], ["compile only", compileOnly], ["no module", noModule],
  ["no scripts", noScripts], ["no pictures", noPictures], ["no web fonts", noFonts], ["form page", floorDir],
];
const startupAt = [100, 500], menuAt = [500, 2000, 5000];
const labels = (menu) => [...startupAt.map((t) => `+${t} ms`), ...(menu ? menuAt.map((t) => `menu +${t / 1000} s`) : [])];

async function load(server, started, menu) {
  const browser = await launch();
  try {
    const [page] = await browser.pages();
    await page.setViewport({ width: 1024, height: 768 });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForFunction((s) => document.querySelector("section.window") && !(s && document.getElementById("status")), { polling: 10 }, started);
    // Every renderer read at each time; the page's is known only at the end
    // (finding it takes memory).
    const series = new Map(), pids = [...(await renderers(browser, async () => 0)).keys()];
    const readAll = async () => { for (const pid of pids) series.set(pid, [...(series.get(pid) ?? []), await anonymous(pid).catch(() => 0)]); };
    const wait = (from, ms) => new Promise((r) => setTimeout(r, Math.max(0, from + ms - performance.now())));
    const shown = performance.now();
    for (const t of startupAt) {
      await wait(shown, t);
      await readAll();
    }
    const late = menu && (await page.evaluate(() => !!document.querySelector('section.window[data-window="alap"]')));
    if (menu) {
      await page.waitForFunction(() => document.querySelector('section.window[data-window="alap"]'), { polling: 10, timeout: 10000 });
      const up = performance.now();
      for (const t of menuAt) {
        await wait(up, t);
        await readAll();
      }
    }
    const found = await pageRenderer(browser, page, async (pid) => series.get(pid) ?? []);
    return { kib: found?.value ?? [], late };
  } finally {
    await browser.close();
  }
}

const servers = await Promise.all(pages.map(([, dir]) => serve(dir)));
const runs = pages.map(() => []);
try {
  for (let r = 0; r < rounds; ++r) {
    for (let i = 0; i < pages.length; ++i) {
      const k = (i + r) % pages.length;
      runs[k].push(await load(servers[k], pages[k][2], pages[k][3]));
    }
    process.stderr.write(".");
  }
} finally {
  for (const server of servers) server.close();
  await remove();
}
process.stderr.write("\n");
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
const late = runs[0].filter((m) => m.late).length;
console.log(`${rounds} rounds, each load in a fresh headless chromium: the page renderer's anonymous memory, MiB (medians)` +
  (late ? `\n(in ${late} zelmo loads the main menu was up by the last start-up reading)` : ""));
const at500 = runs.map((list) => median(list.map((m) => m.kib[startupAt.indexOf(500)] / 1024)));
for (const [i, [name, , , menu]] of pages.entries()) {
  const figures = labels(menu).map((label, j) => `${label} ${median(runs[i].map((m) => m.kib[j] / 1024)).toFixed(2)}`);
  const part = i + 1 < pages.length ? `; ${(at500[i] - at500[i + 1] >= 0 ? "+" : "")}${(at500[i] - at500[i + 1]).toFixed(2)} over the next` : "";
  console.log(`  ${name.padEnd(13)} ${figures.join(", ")}${part}`);
}
console.log(`  zelmo / form page at +500 ms: ${(at500[0] / at500[pages.length - 1]).toFixed(2)}x (aim 1.3x)`);
