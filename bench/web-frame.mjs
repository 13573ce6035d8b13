// The start-up window's frame, as the browser benchmarks take it: the first
// largest-contentful-paint after a window (section.window) is on the page,
// in milliseconds from the start of navigation.

// Before page.goto: the page notes its paints and when the window came.
export async function watchFrame(page) {
  await page.evaluateOnNewDocument(() => {
    window.benchFrames = { inserted: null, paints: [] };
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.benchFrames.paints.push(e.renderTime || e.startTime);
    }).observe({ type: "largest-contentful-paint", buffered: true });
    new MutationObserver(() => {
      if (window.benchFrames.inserted === null && document.querySelector("section.window"))
        window.benchFrames.inserted = performance.now();
    }).observe(document, { childList: true, subtree: true });
  });
}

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

// A fresh browser's page at 1024 x 768, on that network, its frame watched.
export async function framePage(browser) {
  const [page] = await browser.pages();
  await page.setViewport({ width: 1024, height: 768 });
  if (network) await page.emulateNetworkConditions({ latency, download: mbits * 125000, upload: mbits * 125000 });
  await watchFrame(page);
  return page;
}
