// The page around the windows: what the program says it is in the browser,
// what a learner reads without WebAssembly or JavaScript, the leave-page
// prompt, the focus mark, and the access keys.
import { assert, inChromium, launch, pageUrl, run } from "./harness.mjs";
import { fill, texts } from "./expected-texts.mjs";

const kDrill = "zelmo08d1", kStory3 = "zelmo08d3", kStory4 = "zelmo08d4";
const kBrowserWords = "It runs in a web browser; written in C++, compiled to WebAssembly.";

// A page in a browser of its own (launched with `options`), and the
// paragraphs and windows it shows (a window by its name). wasm: false takes
// WebAssembly away before the page runs.
async function lonePage(server, options, { javaScript = true, wasm = true } = {}) {
  const browser = await launch(options);
  try {
    const page = await browser.newPage();
    if (!javaScript) await page.setJavaScriptEnabled(false);
    if (!wasm) await page.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
    await page.goto(pageUrl(server));
    await page.waitForFunction(() => document.readyState === "complete");
    await new Promise((r) => setTimeout(r, 300));
    return await page.evaluate(() => [...document.querySelectorAll("#desk p, #desk > section.window")]
      .filter((p) => getComputedStyle(p).display !== "none" && p.getClientRects().length)
      .map((p) => p.dataset.window ?? p.textContent));
  } finally {
    await browser.close();
  }
}

// Tries to reload the page: true when the browser asked first (the learner
// stays), false when the page went (and the program started again).
async function leaveAsks(s) {
  let asked = false;
  const onDialog = async (d) => {
    if (d.type() !== "beforeunload") return;
    asked = true;
    await d.dismiss();
  };
  s.page.on("dialog", onDialog);
  const reload = s.page.reload({ timeout: 4000 }).then(() => true, () => false);
  const settled = await Promise.race([reload, new Promise((r) => setTimeout(() => r(null), 4000))]);
  s.page.off("dialog", onDialog);
  if (asked) return true;
  assert.equal(settled, true, "the page reloaded");
  await s.started();
  await s.waitForWindow("alap");
  return false;
}

const key = (s, code) => s.page.keyboard.press(code);
async function accessKey(s, code) {
  await s.page.keyboard.down("Alt");
  await s.page.keyboard.down("Shift");
  await s.page.keyboard.press(code);
  await s.page.keyboard.up("Shift");
  await s.page.keyboard.up("Alt");
  await s.idle();
}

await run({
  async "About: the information says it runs in a web browser, in the same paragraph and layout"({ open }) {
    const s = await open();
    await s.menu("alap", "Help", "mnuAbout");
    await s.waitForWindow("sobre");
    await s.click("sobre", "Image2");
    const { text } = await s.message();
    const paragraphs = text.split("\n\n");
    assert.equal(paragraphs.length, 3);
    assert.ok(paragraphs.every((p) => p.startsWith("     ")), "each paragraph starts with five spaces");
    assert.ok(paragraphs[1].endsWith(`the copy. ${kBrowserWords}`), paragraphs[1]);
    assert.ok(!/desktop|Qt/.test(text), "no desktop words");
    assert.ok(paragraphs[2].endsWith(`contact me:  \n${" ".repeat(49)}zelmo@example.org`));
    await s.ok();
  },

  async "without WebAssembly, without JavaScript: one plain sentence, no window"({ server }) {
    assert.deepEqual(await lonePage(server, {}, { wasm: false }),
      ["Zelmo cannot run in this browser: it needs WebAssembly, which this browser lacks or has turned off."]);
    // Without JavaScript the page is read through the DevTools protocol, which
    // still runs its own scripts (Firefox's automation does not).
    if (!inChromium) return;
    assert.deepEqual(await lonePage(server, {}, { javaScript: false }),
      ["Zelmo needs JavaScript, which is turned off in this browser: turn it on in the browser's settings and reload the page."]);
  },

  // The window the page as served holds would look alive.
  async "a module of the page that cannot be fetched: the page says it could not start, and shows no window"({ server }) {
    for (const file of ["app.js", "window-view.js"]) {
      server.refused.add(file);
      try {
        assert.deepEqual(await lonePage(server, {}), [texts.PageCouldNotStart], file);
      } finally {
        server.refused.delete(file);
      }
    }
  },

  async "leaving asks first while an exercise holds work, and not otherwise"({ open }) {
    const s = await open();
    assert.equal(await leaveAsks(s), false, "the main menu");
    await s.click("alap", "AniButton1");
    await s.waitForWindow(kDrill);
    assert.equal(await leaveAsks(s), false, "the drill before Start");
    await s.click("alap", "AniButton1");
    await s.waitForWindow(kDrill);
    await s.click(kDrill, "Command1");
    assert.equal(await leaveAsks(s), true, "a drill run under way");
    assert.equal((await s.state(kDrill, "Command1")).disabled, true, "the run is still there");
    await s.click(kDrill, "Command10");  // to story 3: the run is given up inside the program
    await s.waitForWindow(kStory3);
    await s.click(kStory3, "Command1");
    assert.equal(await leaveAsks(s), false, "a story started, no gap answered");
    await s.click("alap", "AniButton3");
    await s.waitForWindow(kStory3);
    await s.click(kStory3, "Command1");
    await s.answerRight(kStory3);
    assert.equal(await leaveAsks(s), true, "an answered gap");
    assert.equal((await s.state(kStory3, "Text1_0")).readOnly, true, "the gap is still answered");
    await s.click(kStory3, "Command3");  // Close
    await s.waitForWindow("alap");
    assert.equal(await leaveAsks(s), false, "back at the menu");
  },

  async "the focus mark goes round the gap, outside it: the gap's text stays in view"({ open }) {
    const s = await open();
    await s.click("alap", "AniButton3");
    await s.waitForWindow(kStory3);
    await s.click(kStory3, "Command1");
    assert.equal(await s.focusedKey(), "Text1_0");
    await s.page.addStyleTag({ content: "* { caret-color: transparent !important; }" });
    const gap = s.ctl(kStory3, "Text1_0");
    const r = await s.page.$eval(gap, (g) => { const b = g.getBoundingClientRect(); return { x: b.x, y: b.y, width: b.width, height: b.height }; });
    const inside = { x: r.x, y: r.y, width: r.width, height: r.height };
    const ring = { x: r.x - 4, y: r.y - 4, width: r.width + 8, height: r.height + 8 };
    const look = async () => [await s.page.screenshot({ clip: inside }), await s.page.screenshot({ clip: ring })];
    const focused = await look();
    const style = await s.page.$eval(gap, (g) => { const c = getComputedStyle(g); return [c.outlineStyle, parseFloat(c.outlineWidth), parseFloat(c.outlineOffset)]; });
    assert.ok(style[0] !== "none" && style[1] >= 1 && style[2] >= 0, `a mark outside the box: ${style}`);
    await s.page.focus(s.ctl(kStory3, "Text1_1"));
    await s.idle();
    const plain = await look();
    const same = (a, b) => Buffer.from(a).equals(Buffer.from(b));
    assert.ok(same(focused[0], plain[0]), "inside the box, focused and not look the same");
    assert.ok(!same(focused[1], plain[1]), "round the box the mark shows");
  },

  async "access keys: Alt+Shift and the underlined letter, in the window on top"({ open }) {
    const s = await open();
    await accessKey(s, "Digit1");
    await s.waitForWindow(kDrill);
    const table = [
      // [key, what happens, check]
      ["KeyP", "Plus", async () => assert.equal((await s.state(kDrill, "Plus")).visible, false)],
      ["KeyS", "Start", async () => {
        assert.equal((await s.state(kDrill, "Command1")).disabled, true);
        assert.equal(await s.focusedKey(), "Text1");
      }],
      ["KeyU", "Solution", async () => { assert.ok((await s.message()).text.startsWith(fill("SolutionIs", ""))); await s.ok(); }],
      ["KeyN", "Next", async () => {
        assert.match((await s.message()).text, /^Sorry/);
        await s.ok();
        assert.equal(await s.text(kDrill, "Text1"), "", "nothing typed into the box");
      }],
      ["KeyC", "Char", async () => assert.equal((await s.state(kDrill, "Label5")).visible, true)],
      ["KeyH", "the Help menu", async () => {
        assert.equal(await s.page.$eval(`${s.win(kDrill)} .menu-title[data-menu="Help"]`, (t) => t.getAttribute("aria-expanded")), "true");
        await key(s, "KeyH");  // How to, by its letter
        assert.match((await s.message()).text, /^Click the "Start" button/);
        await s.ok();
      }],
      ["KeyO", "the Options menu", async () => {
        await key(s, "KeyT");  // OnTop, by its letter
        await s.idle();
        assert.equal(await s.page.$eval(s.ctl(kDrill, "mnuOntop"), (i) => i.getAttribute("aria-checked")), "false");
      }],
      ["Digit2", "exercise 2a", async () => assert.match(await s.text(kDrill, "Label2"), /sign|question/i)],
      ["Digit3", "story 3", async () => s.waitForWindow(kStory3)],
      ["KeyS", "story 3's Start", async () => assert.equal(await s.focusedKey(), "Text1_0")],
      ["KeyN", "story 3's Next", async () => { assert.match((await s.message()).text, /^Sorry/); await s.ok(); }],
      ["Digit4", "story 4", async () => s.waitForWindow(kStory4)],
      ["KeyE", "Close", async () => s.waitForWindow("alap")],
      ["KeyH", "the main menu's Help", async () => {
        await key(s, "KeyA");  // About, by its letter
        await s.waitForWindow("sobre");
      }],
      ["KeyO", "About's OK", async () => assert.deepEqual(await s.windowNames(), ["alap"])],
      ["Digit3", "story 3 from the menu", async () => s.waitForWindow(kStory3)],
      ["KeyE", "Close", async () => s.waitForWindow("alap")],
      ["KeyE", "End", async () => s.page.waitForFunction(() => window.zelmoEnded)],
    ];
    for (const [code, what, check] of table) {
      try {
        await accessKey(s, code);
        await check();
      } catch (e) {
        e.message = `Alt+Shift+${code.slice(-1)} (${what}): ${e.message}`;
        throw e;
      }
    }
  },
});
