// Another lesson than the built-in one in the browser: the example lesson of
// docs/examples from the site (?lesson=URL), from the disk (?open) and by the
// page's own button, run end to end; a lesson of another site and a lesson
// with mistakes refused.
import { writeFile, mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { assert, run, pageUrl, serve, siteDir, Session } from "./harness.mjs";
import { kDone, texts } from "./expected-texts.mjs";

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

const kLesson9File = path.join(siteDir, "lessons", "lesson09.toml");
const kOpen = "#backdrop-bar button.open";

// A lesson file with a picture the program does not have (line 7, column 3).
async function writeBadLesson(dir) {
  const bad = path.join(dir, "bad.toml");
  await writeFile(bad, 'format = 1\n[lesson]\nnumber = 9\ncaption = "9. lecke"\n[basic]\ntasks = [\n' +
    '  { answer = "bemegyek", place = "a boltba", person = 1, picture = "person99", hint = "megy" },\n]\n');
  return bad;
}

// The page's button to open a lesson file, as a person meets it: shown in the
// page's bar, inside the viewport, clear of the bar's caption and close
// button, named by its text.
async function openButton(s) {
  const seen = await s.page.$eval(kOpen, (b) => {
    const box = (el) => el.getBoundingClientRect();
    const r = box(b), caption = box(document.querySelector("#backdrop-bar .caption"));
    const close = box(document.querySelector("#backdrop-bar .close"));
    const shown = b.offsetParent !== null && r.width > 0 && r.height > 0;
    const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return { text: b.textContent, label: b.getAttribute("aria-label"), shown, onTop: at === b,
             inside: r.left >= 0 && r.right <= innerWidth && r.top >= 0 && r.bottom <= innerHeight,
             clear: r.right <= close.left && r.left >= caption.left && !b.disabled };
  });
  assert.deepEqual(seen, { text: texts.PageOpenLessonFile, label: null, shown: true, onTop: true,
                           inside: true, clear: true });
}

// The person comes into the page from the browser's own bar (a focus before
// everything on the page) and presses Tab: the button is the first stop.
async function tabToOpenButton(s) {
  await s.page.evaluate(() => {
    const start = document.createElement("span");
    start.tabIndex = -1;
    document.body.prepend(start);
    start.focus();
    start.addEventListener("blur", () => start.remove());
  });
  await s.page.keyboard.press("Tab");
  assert.equal(await s.page.evaluate(() => document.activeElement?.matches("#backdrop-bar button.open")), true,
    "Tab from the page's start reaches the button");
}

// Chooses `file` with the button from the keyboard: Enter opens the file
// chooser (Chromium's, which the test answers). The chooser is caught from
// before the key press: puppeteer's waitForFileChooser alone may switch the
// catching on only after the press (puppeteer issue 6040). Firefox's chooser
// cannot be answered from a test: there the file goes into the input the
// button opens.
async function chooseByButton(s, file) {
  await tabToOpenButton(s);
  if (s.page.browser().protocol === "cdp") {
    await s.page._client().send("Page.setInterceptFileChooserDialog", { enabled: true });
    const [chooser] = await Promise.all([s.page.waitForFileChooser({ timeout: 5000 }), s.page.keyboard.press("Enter")]);
    await chooser.accept([file]);
  } else {
    const input = await s.page.$eval(kOpen, (b) => b.getAttribute("aria-controls"));
    await (await s.page.$(`#${input}`)).uploadFile(file);
  }
}

async function menuCaptionIs(s, caption) {
  await s.page.waitForFunction((sel, c) => document.querySelector(sel)?.textContent === c,
    {}, `${s.win("alap")} .caption`, caption);
  await s.waitForWindow("alap");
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
      await input.uploadFile(kLesson9File);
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

  async "the page's button opens the example lesson from the disk in place of lesson 8, from the menu only"({ open }) {
    const s = await open();
    await openButton(s);
    await chooseByButton(s, kLesson9File);
    await menuCaptionIs(s, "  Zelmo!   ---   9. lecke");
    await openButton(s);
    await playLesson9(s);
    assert.equal(await s.page.$eval(kOpen, (b) => b.offsetParent === null), true,
      "not offered while an exercise window is open");
    assert.deepEqual(await s.windowNames(), [kStory]);
  },

  async "the page's button: a lesson with mistakes is refused in a box, and lesson 8 stays"({ open }) {
    const work = await mkdtemp(path.join(tmpdir(), "zelmo-lesson-"));
    try {
      const s = await open();
      await chooseByButton(s, await writeBadLesson(work));
      const box = await s.message();
      assert.match(box.text, /^The lesson bad\.toml has mistakes, and Zelmo cannot teach it:\s*bad\.toml:7:3: the task names the picture "person99"/);
      await s.ok();
      // A file larger than a lesson may be is refused too (the page reads only
      // enough of it for the core to say so).
      const large = path.join(work, "large.toml");
      await writeFile(large, "# " + "x".repeat(5 * 1024 * 1024) + "\n");
      await chooseByButton(s, large);
      assert.match((await s.message()).text, /large\.toml: is larger than a lesson file may be \(4096 KiB\)/);
      await s.ok();
      assert.equal(await caption(s, "alap"), "  Zelmo!   ---   8. lecke");
      await s.click("alap", "AniButton1");
      await s.waitForWindow("zelmo08d1");
    } finally {
      await rm(work, { recursive: true, force: true });
    }
  },

  async "the page's button at a phone's size, with the host gone (the offline copy)"({ open }) {
    const server = await serve();
    try {
      const s = await open({ server, viewport: { width: 390, height: 844, isMobile: true, hasTouch: true } });
      await s.page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration())?.active &&
                                               !!navigator.serviceWorker.controller, { polling: 100 });
      await server.stop();
      await s.page.reload();
      await s.started();
      await s.waitForWindow("alap");
      await openButton(s);
      if (process.env.ZELMO_WEB_SHOTS) await s.page.screenshot({ path: path.join(process.env.ZELMO_WEB_SHOTS, `phone-menu-${s.page.browser().protocol}.png`) });
      await chooseByButton(s, kLesson9File);
      await menuCaptionIs(s, "  Zelmo!   ---   9. lecke");
      if (process.env.ZELMO_WEB_SHOTS) await s.page.screenshot({ path: path.join(process.env.ZELMO_WEB_SHOTS, `phone-lesson9-${s.page.browser().protocol}.png`) });
      await s.click("alap", "AniButton1");
      await s.waitForWindow(kDrill);
      await s.click(kDrill, "Command1");
      await playRun(s, kDrill, 4);
      s.errors = s.errors.filter((e) => !/sw\.js|Failed to (load|fetch|register|update)|ServiceWorker|NetworkError/i.test(e));
    } finally {
      await server.stop().catch(() => {});
    }
  },

  async "a lesson with mistakes is refused with its problems, and nothing starts"({ browser, server }) {
    const work = await mkdtemp(path.join(tmpdir(), "zelmo-lesson-"));
    const page = await browser.newPage();
    try {
      const bad = await writeBadLesson(work);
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
