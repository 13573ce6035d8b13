// The shared table of learner input with real key events and real pastes
// from the clipboard: the box shows what the core holds, and the answer is
// judged as in the core and on the desktop.
import { assert, needsDevTools, run } from "./harness.mjs";
import { kWrong } from "./expected-texts.mjs";
import { readInputTable, expand, expectedBox } from "./input-table.mjs";

const kDrill = "zelmo08d1";

// A key whose text is this character: the key the keyboard has for it, or
// a key event carrying the character as its text.
async function typeKey(s, cdp, ch) {
  if (s.keys.has(ch)) { await s.page.keyboard.type(s.keys.get(ch)); return; }
  if (ch.length === 1 && ch >= " " && ch <= "~" && !s.typedKeys.has(ch)) { await s.page.keyboard.type(ch); return; }
  for (const type of ["keyDown", "keyUp"])
    await cdp.send("Input.dispatchKeyEvent", { type, key: ch, text: type === "keyDown" ? ch : undefined,
      unmodifiedText: type === "keyDown" ? ch : undefined });
}

// The clipboard's text, then the Paste command as Ctrl+V gives it.
async function paste(s, text) {
  await s.page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await s.page.keyboard.down("Control");
  await s.page.keyboard.press("KeyV", { commands: ["Paste"] });
  await s.page.keyboard.up("Control");
  await s.idle();
}

// A page with exercise 1 started, the answer box focused; with the
// clipboard open to the page when the browser and server are given (through
// Chromium's DevTools protocol, which the keys without a key of their own
// need too).
async function startDrill(open, { browser, server } = {}) {
  if (browser) {
    needsDevTools();
    await browser.defaultBrowserContext().overridePermissions(`http://127.0.0.1:${server.address().port}`,
      ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  }
  const s = await open();
  await s.click("alap", "AniButton1");
  await s.waitForWindow(kDrill);
  await s.click(kDrill, "Command1");
  return s;
}

const cases = {};
for (const row of readInputTable()) {
  cases[`${row.typed ? "typed" : "pasted"}: ${row.name}`] = async ({ browser, server, open }) => {
    const s = await startDrill(open, { browser, server });
    const answer = (await s.expected()).Text;
    const input = expand(row.input, answer);
    if (row.typed) {
      const cdp = await s.page.createCDPSession();
      for (const ch of input) await typeKey(s, cdp, ch);
      await s.idle();
    } else {
      await paste(s, input);
    }
    const box = await s.text(kDrill, "Text1");
    assert.equal(box, expectedBox(row, answer));
    await s.enter();
    if (row.right) {
      assert.ok(await s.noMessage(), "a right answer brings no box");
      assert.ok((await s.text(kDrill, "Text4")).includes(answer), "the answer goes into the record");
    } else {
      assert.equal((await s.message()).text, kWrong);
      await s.ok();
    }
  };
}

// A box a line high holding a line break shows the line with the word from
// its top, not scrolled half a line down to the empty line.
cases["a pasted line break leaves the word whole in view"] = async ({ browser, server, open }) => {
  const s = await startDrill(open, { browser, server });
  await paste(s, "bemegyek\n");
  assert.equal(await s.text(kDrill, "Text1"), "bemegyek\n");
  const view = await s.page.$eval(s.ctl(kDrill, "Text1"), (el) => ({ top: el.scrollTop, caret: el.selectionStart }));
  assert.deepEqual(view, { top: 0, caret: 9 });
  await s.page.screenshot({ path: process.env.ZELMO_SHOT_DIR ? `${process.env.ZELMO_SHOT_DIR}/web-line-break.png` : undefined,
    clip: await (await s.page.$(s.win(kDrill))).boundingBox() });
};

// One key press is one call into the core, and the view renders the
// controls whose state it changed, each once, and no other.
async function countOneKey(s, windowName, key) {
  await s.page.evaluate((name) => {
    const { core, views } = window.zelmo;
    const view = [...views.values()].find((v) => v.layout?.Name === name);
    // Every entry the page has into the core for a learner's event.
    const events = ["click", "gotFocus", "focusReturned", "keyTyped", "textInserted", "textEdited",
      "enterPressed", "clickAt", "caretMoved", "choose", "closeRequested"];
    const count = { entries: 0, restore: [] };
    for (const fn of events) {
      const impl = core[fn];
      core[fn] = (...args) => { ++count.entries; return impl(...args); };
      count.restore.push(() => { core[fn] = impl; });
    }
    count.looks = () => Object.fromEntries(Object.entries(core.state(view.id).Controls)
      .map(([k, c]) => [k, JSON.stringify({ ...c, Caret: 0 })]));
    count.renders = () => Object.fromEntries([...view.controls].map(([k, c]) => [k, c.renders ?? 0]));
    count.before = count.looks();
    count.rendered = count.renders();
    window.keyCount = count;
  }, windowName);
  await s.page.keyboard.press(key);  // keydown, keypress, keyup
  await s.idle();
  return s.page.evaluate(() => {
    const count = window.keyCount;
    count.restore.forEach((f) => f());
    const { before, rendered } = count, after = count.looks(), now = count.renders();
    const wrong = Object.keys(now).filter((k) => now[k] - rendered[k] !== (before[k] !== after[k] ? 1 : 0));
    return { entries: count.entries, changed: Object.keys(after).filter((k) => before[k] !== after[k]), wrong };
  });
}

cases["a key press is one call into the core and one render of what changed"] = async ({ open }) => {
  const s = await startDrill(open);
  assert.deepEqual(await countOneKey(s, kDrill, "b"), { entries: 1, changed: ["Text1"], wrong: [] });
  assert.equal(await s.text(kDrill, "Text1"), "b");
  await s.click(kDrill, "Command3");  // back to the menu
  await s.click("alap", "AniButton3");
  await s.waitForWindow("zelmo08d3");
  await s.click("zelmo08d3", "Command1");
  assert.equal(await s.focusedKey(), "Text1_0");
  assert.deepEqual(await countOneKey(s, "zelmo08d3", "k"), { entries: 1, changed: ["Text1_0"], wrong: [] });
  assert.equal(await s.text("zelmo08d3", "Text1_0"), "Kilenck");
};

await run(cases);
