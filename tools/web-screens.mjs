// Screenshots of the browser view: each window in the states the desktop
// screenshots show (docs/screens, tools/screens.sh), and the two side by side.
//   node tools/web-screens.mjs [site folder] [output folder]
// The site folder is the tests' copy (build/web/site-testing): the exercises
// are answered with the answer the core expects.
// Needs the web build and the browser tests' node packages; ImageMagick's
// convert for the side-by-side pictures.
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync } from "node:fs";
import path from "node:path";
import { launch, serve, Session } from "../tests/web/harness.mjs";

const out = path.resolve(process.argv[3] ?? "docs/screens");
mkdirSync(path.join(out, "web"), { recursive: true });
mkdirSync(path.join(out, "side-by-side"), { recursive: true });

async function answer(s, window, count) {
  for (let k = 0; k < count; ++k) await s.answerRight(window);
}

// [file, window, what the learner does first]
const shots = [
  ["startup.png", "sobre", null],
  ["menu.png", "alap", async () => {}],
  ["drill-ready.png", "zelmo08d1", async (s) => {
    await s.click("alap", "AniButton1"); await s.waitForWindow("zelmo08d1"); await s.click("zelmo08d1", "Command9");
  }],
  ["drill-basic.png", "zelmo08d1", async (s) => {
    await s.click("alap", "AniButton1"); await s.waitForWindow("zelmo08d1"); await s.click("zelmo08d1", "Command1");
    await answer(s, "zelmo08d1", 2);
  }],
  ["drill-2a-yes.png", "zelmo08d1", async (s) => {
    await s.click("alap", "AniPushButton1"); await s.waitForWindow("zelmo08d1"); await s.click("zelmo08d1", "Command1");
    while ((await s.text("zelmo08d1", "Text2")) !== "Igen,") await answer(s, "zelmo08d1", 1);
  }],
  ["story3.png", "zelmo08d3", async (s) => {
    await s.click("alap", "AniButton3"); await s.waitForWindow("zelmo08d3"); await s.click("zelmo08d3", "Command1");
    await answer(s, "zelmo08d3", 7); await s.click("zelmo08d3", "Command10");
  }],
  ["story4.png", "zelmo08d4", async (s) => {
    await s.click("alap", "AniPushButton3"); await s.waitForWindow("zelmo08d4"); await s.click("zelmo08d4", "Command1");
    await answer(s, "zelmo08d4", 5);
  }],
  ["about.png", "sobre", async (s) => { await s.menu("alap", "Help", "mnuAbout"); await s.waitForWindow("sobre"); }],
];

// ZELMO_SEED: the same tasks in every run, for pictures compared pixel by pixel.
const seed = process.env.ZELMO_SEED === undefined ? undefined : Number(process.env.ZELMO_SEED);

const server = await serve(process.argv[2] ? undefined : path.resolve("build/web/site-testing"));
const browser = await launch();
const haveConvert = (() => { try { execFileSync("convert", ["-version"]); return true; } catch { return false; } })();
try {
  for (const [file, window, drive] of shots) {
    const s = await Session.open(browser, server, { toMenu: drive !== null, seed });
    if (drive) await drive(s);
    else await s.waitForWindow(window);
    await s.page.evaluate(() => document.activeElement?.blur?.());
    const web = path.join(out, "web", file);
    await (await s.page.$(s.win(window))).screenshot({ path: web });
    console.log(web);
    const desktop = path.join(out, file);
    if (haveConvert && existsSync(desktop)) {
      const both = path.join(out, "side-by-side", file);
      execFileSync("convert", ["-background", "#e0e0e0", "-gravity", "north", desktop,
        "-size", "16x1", "xc:#e0e0e0", web, "+append", both]);
      console.log(both);
    }
    if (file === "drill-basic.png") await s.page.screenshot({ path: path.join(out, "web", "page.png") });
    await s.page.close();
  }
} finally {
  await browser.close();
  server.close();
}
