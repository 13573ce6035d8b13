// When each file of the page arrives against the start-up window's frame:
// a few cold loads in headless chromium, each printing the frame (the first
// largest-contentful-paint after the window is on the page) and every
// response's end, in milliseconds from the start of navigation.
// ZELMO_NETWORK=LATENCY:MBITS emulates a network as in web-floor.mjs.
//   node bench/web-arrivals.mjs [site folder] [loads]   (default 3)
// Needs the web build and the browser tests' node packages.
import { launch, serve, siteDir } from "../tests/web/harness.mjs";
import { framePage, frameTime, overNetwork, settled } from "./web-frame.mjs";

const loads = Number(process.argv[3] ?? 3);
const server = await serve(siteDir);
try {
  console.log(`${siteDir}${overNetwork}${settled}`);
  for (let i = 0; i < loads; ++i) {
    const browser = await launch();
    try {
      const page = await framePage(browser);
      await page.goto(`http://127.0.0.1:${server.address().port}/`, { timeout: 60000 });
      const frame = await frameTime(page);
      const arrivals = await page.evaluate(() => performance.getEntriesByType("resource")
        .map((e) => [e.name.split("/").pop(), Math.round(e.responseEnd)]));
      const page0 = Math.round(await page.evaluate(() => performance.getEntriesByType("navigation")[0].responseEnd));
      console.log(`load ${i + 1}: frame ${Math.round(frame)} ms; the page ${page0}; ` +
        arrivals.filter(([, end]) => end > 0).map(([name, end]) => `${name} ${end}`).join(", "));
    } finally {
      await browser.close();
    }
  }
} finally {
  server.close();
}
