// Whole runs of the drill window in the browser, played with real key events.
import { assert, inChromium, run } from "./harness.mjs";
import { fill, kCaptions, kWrong, kDone } from "./expected-texts.mjs";

const kDrill = "zelmo08d1";

const lines = (record) => record.split("\n").filter((l) => l !== "").length;

// Answers `count` tasks right; each one goes into the record, no box comes up
// until the last, which brings the done box.
async function playRun(s, count) {
  const seen = new Set();
  for (let k = 0; k < count; ++k) {
    const hint = await s.text(kDrill, "Label3");
    const e = await s.answerRight(kDrill);
    seen.add(`${hint}|${e.Text}`);
    if (k < count - 1) {
      assert.ok(await s.noMessage(), `no box after right answer ${k + 1}: ${e.Text}`);
      assert.equal(lines(await s.text(kDrill, "Text4")), k + 1);
    }
  }
  const done = await s.message();
  assert.equal(done.text, kDone);
  assert.equal(done.icon, "Warning");
  assert.ok(done.modal && done.focusInBox, "the box is modal and has the focus");
  await s.ok();
  return seen;
}

await run({
  async "exercise 1 basic: a wrong answer, 19 tasks, the done box, Restart"({ open }) {
    const s = await open();
    await s.click("alap", "AniButton1");
    await s.waitForWindow(kDrill);
    assert.deepEqual(await s.windowNames(), [kDrill]);
    const caption = await s.page.$eval(`${s.win(kDrill)} .caption`, (c) => c.textContent);
    assert.equal(caption, kCaptions.exercise1);
    assert.equal(await s.page.title(), caption.trim().replace(/\s+/g, " "));
    assert.equal((await s.state(kDrill, "Command2")).disabled, true, "Next waits for Start");

    await s.click(kDrill, "Command1");  // Start
    assert.equal(await s.focusedKey(), "Text1");
    const beeps = await s.beeps();
    await s.type("xyz");
    await s.enter();
    const wrong = await s.message();
    assert.deepEqual([wrong.title, wrong.text, wrong.icon], [caption, kWrong, "Warning"]);
    assert.equal(await s.beeps(), beeps + 1, "a wrong answer beeps");
    await s.ok();
    assert.equal(await s.text(kDrill, "Text1"), "xyz", "the wrong answer stays in the box");
    assert.equal(lines(await s.text(kDrill, "Text4")), 0);

    const seen = await playRun(s, 19);
    assert.equal(seen.size, 19, "19 different tasks");
    assert.equal(lines(await s.text(kDrill, "Text4")), 19);
    assert.equal(await s.text(kDrill, "Command1"), "Restart");
    assert.equal((await s.state(kDrill, "Command2")).disabled, true);

    await s.click(kDrill, "Command1");  // Restart
    assert.equal(await s.text(kDrill, "Text4"), "");
    assert.equal((await s.state(kDrill, "Command2")).disabled, false);
    await s.answerRight(kDrill);
    assert.equal(lines(await s.text(kDrill, "Text4")), 1);
  },

  async "exercise 1 Plus: 50 tasks to the done box"({ open }) {
    const s = await open();
    await s.click("alap", "AniButton1");
    await s.waitForWindow(kDrill);
    await s.click(kDrill, "Plus");
    assert.equal((await s.state(kDrill, "Plus")).visible, false);
    await s.click(kDrill, "Command1");
    await playRun(s, 50);
    assert.equal(await s.text(kDrill, "Command1"), "Restart");
  },

  async "exercise 2a: 31 questions answered by the sign"({ open }) {
    const s = await open();
    await s.click("alap", "AniPushButton1");
    await s.waitForWindow(kDrill);
    await s.click(kDrill, "Command1");
    const signs = new Set();
    const record = [];
    for (let k = 0; k < 31; ++k) {
      const yes = await s.text(kDrill, "Text2");
      const alt = await s.page.$eval(s.ctl(kDrill, "Image7"), (i) => i.alt);
      assert.ok(yes === "Igen," ? alt.startsWith("yes sign") : alt.startsWith("no sign"), `${yes} under ${alt}`);
      signs.add(yes);
      record.push(yes);
      await s.answerRight(kDrill);
      if (k < 30) assert.ok(await s.noMessage());
    }
    assert.deepEqual([...signs].sort(), ["Igen,", "Nem,"]);
    assert.equal((await s.message()).text, kDone);
    await s.ok();
    const rows = (await s.text(kDrill, "Text4")).split("\n").filter(Boolean);
    assert.equal(rows.length, 31);
    rows.forEach((row, i) => assert.ok(row.startsWith(record[i]), row));
  },

  async "typing: the key handler maps keys, Enter presses the default button, paste comes in NFC"({ open }) {
    const s = await open();
    await s.click("alap", "AniButton1");
    await s.waitForWindow(kDrill);
    await s.click(kDrill, "Command1");
    await s.page.keyboard.type(";0-='[]\\`");
    assert.equal(await s.text(kDrill, "Text1"), "éöüóáőúűí");
    // Rendering after each key leaves the caret where it is: typing in the middle stays there.
    await s.page.keyboard.press("Home");
    await s.page.keyboard.press("ArrowRight");
    await s.page.keyboard.type("x;");
    await s.idle();
    assert.equal(await s.text(kDrill, "Text1"), "éxéöüóáőúűí");
    assert.equal(await s.page.evaluate(() => document.activeElement.selectionStart), 3);
    await s.clearFocused();
    // Pasted text: decomposed letters become one, õ û Õ Û become ő ű Ő Ű.
    await s.page.evaluate(() => document.execCommand("insertText", false, "o\u030B u\u030B õ û Õ Û "));
    await s.idle();
    assert.equal(await s.text(kDrill, "Text1"), "ő ű ő ű Ő Ű ");
    // An input method (composed through Chromium's DevTools protocol): the
    // composition is left alone, its commit arrives folded.
    if (inChromium) {
      const ime = await s.page.createCDPSession();
      await ime.send("Input.imeSetComposition", { text: "u\u030B", selectionStart: 2, selectionEnd: 2 });
      assert.ok((await s.text(kDrill, "Text1")).endsWith("u\u030B"), "nothing is changed while composing");
      await ime.send("Input.insertText", { text: "o\u030Bû" });
      await s.idle();
      const box = await s.text(kDrill, "Text1");
      assert.ok(box.endsWith("őű"), `composed text arrives folded: ${JSON.stringify(box)}`);
    }
    await s.clearFocused();
    // Enter in the answer box presses Next; it adds no line break.
    const e = await s.expected();
    await s.type(e.Text);
    await s.enter();
    assert.equal(await s.text(kDrill, "Text1"), "");
    assert.ok((await s.text(kDrill, "Text4")).includes(e.Text));
    // Solution shows the expected form and changes nothing.
    const next = await s.expected();
    await s.click(kDrill, "Command8");
    const solution = await s.message();
    assert.equal(solution.text, fill("SolutionIs", next.Text));
    assert.equal(solution.icon, "Information");
    await s.ok();
    assert.equal(await s.focusedKey(), "Text1");
  },
});
