// Benchmark of the browser view (not a test): a ten-megabyte paste into the
// drill's answer box, from the Ctrl+V key press to the box holding its first
// thousand characters with no event running, in headless chromium.
//   node bench/web-paste.mjs [site folder] [runs]
// Needs the web build and the browser tests' node packages (./test.sh web).
// The site folder is the tests' copy (build/web/site-testing), whose page
// says when no event is running.
import path from "node:path";
import { launch, serve, Session } from "../tests/web/harness.mjs";

const runs = Number(process.argv[3] ?? 7);
const server = await serve(process.argv[2] ? undefined : path.resolve("build/web/site-testing"));
const browser = await launch();
const times = [];
try {
  await browser.defaultBrowserContext().overridePermissions(`http://127.0.0.1:${server.address().port}`,
    ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  for (let i = 0; i < runs; ++i) {
    const s = await Session.open(browser, server);
    await s.click("alap", "AniButton1");
    await s.waitForWindow("zelmo08d1");
    await s.click("zelmo08d1", "Command1");
    await s.page.evaluate(() => navigator.clipboard.writeText("bemegyek" + "a".repeat(10 * 1024 * 1024)));
    await s.page.evaluate(() => document.addEventListener("keydown", (e) => {
      if (e.key === "v") window.pasteStarted = performance.now();
    }, { capture: true }));
    await s.page.keyboard.down("Control");
    await s.page.keyboard.press("KeyV", { commands: ["Paste"] });
    await s.page.keyboard.up("Control");
    const done = await s.page.waitForFunction(() => {
      const box = document.querySelector('[data-control="Text1"]');
      return box.value.length >= 1000 && !window.zelmo.busy && performance.now() - window.pasteStarted;
    }, { polling: 1 });
    times.push(await done.jsonValue());
    await s.page.close();
  }
} finally {
  await browser.close();
  server.close();
}
const sorted = [...times].sort((a, b) => a - b);
console.log(`10 MB paste, key press to the box cut and shown: median ${sorted[runs >> 1].toFixed(0)} ms ` +
  `(${sorted[0].toFixed(0)}-${sorted.at(-1).toFixed(0)}), ${runs} runs`);
