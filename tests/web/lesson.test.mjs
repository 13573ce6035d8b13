// Another lesson than the built-in one in the browser: the example lesson of
// docs/examples from the site (?lesson=URL) and from the disk (?open), run
// end to end; a lesson of another site and a lesson with mistakes refused.
import { writeFile, mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { assert, run, pageUrl, siteDir, Session } from "./harness.mjs";
import { kDone } from "./expected-texts.mjs";

const kDrill = "zelmo09d1", kStory = "zelmo09d3";
const kQuery = "?lesson=lessons/lesson09.toml";

async function playRun(s, window, count) {
  for (let k = 0; k < count; ++k) {
    await s.answerRight(window);
    if (k < count - 1) assert.ok(await s.noMessage(), `no box after right answer ${k + 1}`);
  }
  assert.equal((await s.message()).text, kDone);
  await s.ok();
}

async function caption(s, window) {
  return s.page.$eval(`${s.win(window)} .caption`, (c) => c.textContent);
}

// What the page says in its own line, once it says something.
async function statusText(page) {
  await page.waitForFunction(() => document.getElementById("status")?.textContent.length > 0 &&
                                   !document.getElementById("status").textContent.startsWith("Zelmo is starting"));
  return page.$eval("#status", (e) => e.textContent);
}

// The menu, the drill's three runs and the story, to their ends.
async function playLesson9(s) {
  assert.equal(await caption(s, "alap"), "  Zelmo!   ---   9. lecke");
  assert.equal((await s.state("alap", "AniPushButton3")).disabled, true, "the lesson has no story 4");
  assert.equal((await s.state("alap", "AniButton3")).disabled, false);

  await s.click("alap", "AniButton1");
  await s.waitForWindow(kDrill);
  assert.equal(await caption(s, kDrill), "  Zelmo!   ---   9. lecke: 1.");
  await s.click(kDrill, "Command1");
  await playRun(s, kDrill, 4);
  await s.click(kDrill, "Plus");
  await s.click(kDrill, "Command1");
  await playRun(s, kDrill, 5);
  await s.click(kDrill, "Command6");  // 2a
  await s.click(kDrill, "Command1");
  await playRun(s, kDrill, 3);

  await s.click(kDrill, "Command10");  // exercise 3
  await s.waitForWindow(kStory);
  assert.equal(await caption(s, kStory), "  Zelmo!   ---   9. lecke: 3.");
  assert.equal((await s.state(kStory, "Command12")).disabled, true, "no exercise 4 to go to");
  const gaps = await s.page.$$eval(`${s.win(kStory)} [data-control^="Text1_"]`, (all) => all.length);
  assert.equal(gaps, 7);
  await s.click(kStory, "Command1");
  await playRun(s, kStory, gaps);
}

await run({
  async "?lesson=URL: the example lesson, its drill and its story to their ends"({ open }) {
    await playLesson9(await open({ query: kQuery }));
  },

  async "?open: the example lesson from the disk"({ browser, server }) {
    const page = await browser.newPage();
    try {
      await page.goto(pageUrl(server) + "?open");
      const input = await page.waitForSelector("#status input[type=file]");
      await input.uploadFile(path.join(siteDir, "lessons", "lesson09.toml"));
      const s = new Session(page);
      await s.started();
      s.keys = new Map((await page.evaluate(() => window.zelmo.core.hungarianKeyPairs()))
        .map(([typed, letter]) => [String.fromCharCode(letter), String.fromCharCode(typed)]));
      s.typedKeys = new Set(s.keys.values());
      await s.waitForWindow("alap");
      await playLesson9(s);
    } finally {
      await page.close();
    }
  },

  async "a lesson with mistakes is refused with its problems, and nothing starts"({ browser, server }) {
    const work = await mkdtemp(path.join(tmpdir(), "zelmo-lesson-"));
    const page = await browser.newPage();
    try {
      const bad = path.join(work, "bad.toml");
      await writeFile(bad, 'format = 1\n[lesson]\nnumber = 9\ncaption = "9. lecke"\n[basic]\ntasks = [\n' +
        '  { answer = "bemegyek", place = "a boltba", person = 1, picture = "person99", hint = "megy" },\n]\n');
      await page.goto(pageUrl(server) + "?open");
      const input = await page.waitForSelector("#status input[type=file]");
      await input.uploadFile(bad);
      const said = await statusText(page);
      assert.match(said, /^The lesson bad\.toml has mistakes, and Zelmo cannot teach it:/);
      assert.match(said, /bad\.toml:7:3: the task names the picture "person99", which the program does not have/);
      assert.equal(await page.$$eval("section.window", (w) => w.length), 0, "no window opened");
    } finally {
      await page.close();
      await rm(work, { recursive: true, force: true });
    }
  },

  async "a lesson of another site is not fetched"({ browser, server }) {
    const page = await browser.newPage();
    try {
      await page.goto(pageUrl(server) + "?lesson=" + encodeURIComponent("http://example.org/lesson.toml"));
      assert.equal(await statusText(page),
        "Zelmo opens lessons only from its own site. This lesson is elsewhere: http://example.org/lesson.toml");
      assert.ok(!server.requests.some((r) => r.includes("lesson.toml")));
      assert.equal(await page.$$eval("section.window", (w) => w.length), 0);
    } finally {
      await page.close();
    }
  },
});
