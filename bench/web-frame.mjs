// The start-up window's frame, as the browser benchmarks take it: the first
// largest-contentful-paint after a window (section.window) is on the page,
// in milliseconds from the start of navigation.

// Before page.goto: the page notes its paints and when the window came.
export async function watchFrame(page) {
  await page.evaluateOnNewDocument(() => {
    window.benchFrames = { inserted: null, paints: [], contentful: null };
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.benchFrames.paints.push(e.renderTime || e.startTime);
    }).observe({ type: "largest-contentful-paint", buffered: true });
    new PerformanceObserver((list) => {
      for (const e of list.getEntriesByName("first-contentful-paint")) window.benchFrames.contentful = e.startTime;
    }).observe({ type: "paint", buffered: true });
    new MutationObserver(() => {
      if (window.benchFrames.inserted === null && document.querySelector("section.window"))
        window.benchFrames.inserted = performance.now();
    }).observe(document, { childList: true, subtree: true });
  });
}

// After frameTime: the page's first contentful paint. Where the page's copy
// takes the served window's place before that window's frame is shown, this
// is the frame that first showed it; the largest-contentful-paint is the
// copy's, a frame later.
export const firstContentfulPaint = (page) => page.evaluate(() => window.benchFrames.contentful);

// After page.goto: waits for that frame and returns its time.
export async function frameTime(page) {
  await page.waitForFunction(() => window.benchFrames.inserted !== null &&
    window.benchFrames.paints.some((t) => t >= window.benchFrames.inserted));
  return page.evaluate(() => window.benchFrames.paints.find((t) => t >= window.benchFrames.inserted));
}

// ZELMO_NETWORK=LATENCY:MBITS: a network of that latency (ms) and throughput
// (Mbit/s each way) that the browser emulates for every load; none unset.
const [latency, mbits] = (process.env.ZELMO_NETWORK ?? "").split(":").map(Number);
export const network = latency >= 0 && mbits > 0 ? { latency, mbits } : null;
export const overNetwork = network ? `, over a network of ${latency} ms and ${mbits} Mbit/s` : "";

// A fresh Chromium loads pages of its own as it starts (its address bar's
// pop-up: about 270 files in the 300 ms after launch, through the same
// browser process that fetches the page's files); a learner's browser has
// long done so. ZELMO_SETTLE_MS (milliseconds, default 1000; 0 loads at once) is how
// long a fresh browser is left before the load.
export const settleMs = Number(process.env.ZELMO_SETTLE_MS ?? 1000);
export const settled = settleMs > 0 ? `, each browser left ${settleMs} ms after launch` : ", each page loaded as its browser starts";

// A fresh browser's page at 1024 x 768, on that network, its frame watched,
// once the browser has settled.
export async function framePage(browser) {
  if (settleMs > 0) await new Promise((r) => setTimeout(r, settleMs));
  const [page] = await browser.pages();
  await page.setViewport({ width: 1024, height: 768 });
  if (network) await page.emulateNetworkConditions({ latency, download: mbits * 125000, upload: mbits * 125000 });
  await watchFrame(page);
  return page;
}
