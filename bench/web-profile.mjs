// Where the browser view's start-up goes: a cold load in headless chromium
// with a performance trace, and the page's main thread summed by kind of work
// from the start of navigation to the start-up window's frame (the first
// largest-contentful-paint after the window is on the page), over a few loads.
//   node bench/web-profile.mjs [site folder] [loads]   (default 5)
// Needs the web build and the browser tests' node packages.
import { launch, serve, siteDir } from "../tests/web/harness.mjs";
import { framePage, frameTime, overNetwork, settled } from "./web-frame.mjs";

const loads = Number(process.argv[3] ?? 5);

// What each trace event is counted as (the first name that matches).
const kinds = [
  ["style and layout forced by reading sizes", (e) => e.name === "Blink.ForcedStyleAndLayout.UpdateTime"],
  ["layout", (e) => e.name === "Layout"],
  ["style", (e) => e.name === "UpdateLayoutTree" || e.name === "ParseAuthorStyleSheet"],
  ["WebAssembly compilation", (e) => /wasm/i.test(e.name) && /compil/i.test(e.name)],
  ["SVG pictures (a document each)", (e) => e.name === "SVGImage::DataChanged" || e.name.startsWith("IsolatedSVGDocumentHost")],
  ["garbage collection", (e) => e.name === "MajorGC" || e.name === "MinorGC" || e.name === "V8.GCFinalizeMC"],
  ["paint", (e) => /^(Paint|PrePaint|Layerize|UpdateLayer|CompositeLayers)$/.test(e.name)],
  ["HTML parse", (e) => e.name === "ParseHTML"],
];

// The fonts' set-up, counted on their own (they happen inside layout and
// style above): a face at a size, the system's match of a family, the
// rendering settings of a web font's size; the last two ask the browser
// process.
const fontCalls = ["FontCache::GetFontPlatformData", "FontDataManager::onMatchFamilyStyle",
  "WebSandboxSupportLinux::GetWebFontRenderStyleForStrike"];

async function profile(server) {
  const browser = await launch();
  try {
    const page = await framePage(browser);
    await page.tracing.start({ categories: ["devtools.timeline", "disabled-by-default-devtools.timeline",
      "v8", "v8.wasm", "disabled-by-default-v8.wasm.detailed", "blink", "loading", "toplevel",
      "fonts", "disabled-by-default-fonts"] });
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    const frame = await frameTime(page);
    const trace = JSON.parse(new TextDecoder().decode(await page.tracing.stop()));
    return summarize(trace.traceEvents, frame);
  } finally {
    await browser.close();
  }
}

function summarize(events, frameMs) {
  // The page's renderer main thread: the one that parses the page's HTML.
  const parse = events.find((e) => e.name === "ParseHTML" && e.args?.beginData?.url?.startsWith("http://127.0.0.1"));
  // The browser's start of the navigation (performance.now()'s origin, near enough).
  const nav = events.find((e) => e.name === "LoadingPredictor::OnNavigationStarted") ??
    events.find((e) => e.name === "TracingStartedInBrowser");
  const end = nav.ts + frameMs * 1000;
  const main = events.filter((e) => e.pid === parse.pid && e.tid === parse.tid && e.ph === "X" &&
    e.ts >= nav.ts && e.ts < end && e.dur);
  const sums = new Map(kinds.map(([k]) => [k, 0]));
  // An event inside one already counted (of any kind) is not counted again.
  const counted = [];
  for (const e of main.sort((a, b) => a.ts - b.ts)) {
    const kind = kinds.find(([, test]) => test(e))?.[0];
    if (!kind) continue;
    if (counted.some((c) => c.ts <= e.ts && e.ts + e.dur <= c.ts + c.dur)) continue;
    counted.push(e);
    sums.set(kind, sums.get(kind) + e.dur / 1000);
  }
  // Script (JavaScript and WebAssembly running), less the work above done inside it.
  const inside = (c, e) => c.ts <= e.ts && e.ts + e.dur <= c.ts + c.dur;
  const scripts = [];
  for (const e of main)
    if (/^(FunctionCall|EvaluateScript|v8\.evaluateModule|v8\.callFunction|RunMicrotasks|BlinkScheduler_PerformMicrotaskCheckpoint)$/.test(e.name) &&
        !scripts.some((c) => inside(c, e))) scripts.push(e);
  let script = 0;
  for (const c of scripts) script += c.dur / 1000;
  for (const e of counted) if (scripts.some((c) => inside(c, e))) script -= e.dur / 1000;
  sums.set("script, less the above inside it", script);
  const fonts = new Map(fontCalls.map((name) => {
    const calls = main.filter((e) => e.name === name);
    return [name, { count: calls.length, ms: calls.reduce((t, e) => t + e.dur / 1000, 0) }];
  }));
  // Busy: the union of the thread's tasks (they nest).
  let busy = 0, until = 0;
  for (const e of main.filter((t) => t.name === "RunTask" || t.name === "ThreadControllerImpl::RunTask")) {
    const from = Math.max(e.ts, until), to = Math.min(e.ts + e.dur, end);
    if (to > from) busy += (to - from) / 1000;
    until = Math.max(until, to);
  }
  return { frame: frameMs, busy, sums, fonts };
}

const server = await serve(siteDir);
const runs = [];
try {
  await profile(server);  // warm-up: disk caches
  for (let i = 0; i < loads; ++i) {
    runs.push(await profile(server));
    process.stderr.write(".");
  }
} finally {
  server.close();
}
process.stderr.write("\n");
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s.length % 2 ? s[s.length >> 1] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2; };
const range = (v) => `${median(v).toFixed(1)} ms (${Math.min(...v).toFixed(1)}-${Math.max(...v).toFixed(1)})`;
console.log(`${loads} cold loads${overNetwork}${settled}, navigation to the start-up window's frame, the page's main thread: median (range)`);
console.log(`  the frame                                  ${range(runs.map((r) => r.frame))}`);
console.log(`  main thread busy                           ${range(runs.map((r) => r.busy))}`);
for (const kind of [...kinds.map(([k]) => k), "script, less the above inside it"]) console.log(`  ${kind.padEnd(42)} ${range(runs.map((r) => r.sums.get(kind)))}`);
console.log("font set-up before the frame, inside the work above: calls and time, median (range)");
for (const name of fontCalls) {
  const counts = runs.map((r) => r.fonts.get(name).count);
  console.log(`  ${name.padEnd(56)} ${median(counts)} calls (${Math.min(...counts)}-${Math.max(...counts)}), ${range(runs.map((r) => r.fonts.get(name).ms))}`);
}
