// Stories 3 and 4 in the browser, for every person, played with real key events.
import { assert, run } from "./harness.mjs";
import { kDone, kIkHint, kWrong } from "./expected-texts.mjs";

const kStories = { 3: { window: "zelmo08d3", button: "AniButton3" }, 4: { window: "zelmo08d4", button: "AniPushButton3" } };

async function openStory(s, story) {
  const { window, button } = kStories[story];
  await s.click("alap", button);
  await s.waitForWindow(window);
  return window;
}

async function gapCount(s, window) {
  return s.page.$$eval(`${s.win(window)} [data-control^="Text1_"]`, (all) => all.length);
}

// The person list is a real <select>: picked with the keyboard.
async function choosePerson(s, window, label) {
  const select = s.ctl(window, "Combo1");
  const options = await s.page.$$eval(`${select} option`, (o) => o.map((x) => x.value));
  const at = options.indexOf(label);
  assert.ok(at >= 0, `person ${label} in ${options}`);
  await s.page.focus(select);
  await s.idle();
  const from = options.indexOf(await s.page.$eval(select, (e) => e.value));
  for (let k = from; k < at; ++k) await s.page.keyboard.press("ArrowDown");
  for (let k = from; k > at; --k) await s.page.keyboard.press("ArrowUp");
  await s.idle();
  assert.equal(await s.page.$eval(select, (e) => e.value), label);
}

// Answers every gap right, in the order the focus takes them, to the done box.
async function playStory(s, window) {
  const gaps = await gapCount(s, window);
  const answered = new Set(), forms = [];
  for (let k = 0; k < gaps; ++k) {
    const e = await s.answerRight(window);
    answered.add(e.Box);
    forms.push(e.Text);
    assert.equal((await s.state(window, e.Box)).readOnly, true, `${e.Box} is locked once answered`);
    if (k < gaps - 1) assert.ok(await s.noMessage(), `no box after ${e.Box}`);
  }
  assert.equal(answered.size, gaps, "every gap answered once");
  const done = await s.message();
  assert.equal(done.text, kDone);
  await s.ok();
  assert.equal(await s.text(window, "Command1"), "Restart");
  assert.equal((await s.state(window, "Command2")).disabled, true);
  return forms.join("|");
}

const cases = {};
for (const story of [3, 4]) {
  cases[`story ${story}: every person to the end, then Restart`] = async ({ open }) => {
    const s = await open();
    const window = await openStory(s, story);
    const persons = await s.page.$$eval(`${s.ctl(window, "Combo1")} option`, (o) => o.map((x) => x.value));
    assert.equal(persons.length, 3);
    const seenForms = new Set();
    for (const [i, person] of persons.entries()) {
      await choosePerson(s, window, person);
      await s.click(window, "Command1");  // Start or Restart
      assert.equal(await s.focusedKey(), "Text1_0");
      if (i > 0) {
        // Restart opened every gap again.
        const locked = await s.page.$$eval(`${s.win(window)} [data-control^="Text1_"]`,
          (all) => all.filter((g) => g.readOnly).length);
        assert.equal(locked, 0);
      }
      seenForms.add(await playStory(s, window));
    }
    assert.equal(seenForms.size, 3, "each person has their own forms");
  };
}

cases["story 3: a wrong answer beeps and keeps the gap"] = async ({ open }) => {
  const s = await open();
  const window = await openStory(s, 3);
  await s.click(window, "Command1");
  const beeps = await s.beeps();
  const before = await s.text(window, "Text1_0");
  await s.type("xyz");
  await s.enter();
  const box = await s.message();
  assert.equal(box.text, kWrong);
  assert.equal(box.title, await s.page.$eval(`${s.win(window)} .caption`, (c) => c.textContent));
  await s.ok();
  assert.equal(await s.beeps(), beeps + 1);
  assert.equal(await s.focusedKey(), "Text1_0");
  assert.equal(await s.text(window, "Text1_0"), `${before}xyz`, "typed at the end of the gap; it stays");
};

cases["story 4: an -ik verb ending in -ok in the first person gets the hint"] = async ({ open }) => {
  const s = await open();
  const window = await openStory(s, 4);
  const persons = await s.page.$$eval(`${s.ctl(window, "Combo1")} option`, (o) => o.map((x) => x.value));
  await choosePerson(s, window, persons[1]);
  await s.click(window, "Command1");
  await s.answerRight(window);  // gap 0
  await s.answerRight(window);  // gap 1
  const e = await s.expected();
  assert.equal(e.Box, "Text1_2");
  assert.equal(e.Text, "dolgozom");
  const beeps = await s.beeps();
  await s.clearFocused();
  await s.type("dolgozok");
  await s.enter();
  const hint = await s.message();
  assert.equal(hint.text, kIkHint);
  assert.equal(hint.icon, "Warning");
  await s.ok();
  assert.equal(await s.beeps(), beeps, "the hint does not beep");
  assert.equal(await s.focusedKey(), "Text1_2");
  assert.equal((await s.state(window, "Text1_2")).readOnly, false, "the gap stays open");
  await s.answerRight(window);
  assert.equal((await s.state(window, "Text1_2")).readOnly, true);
  assert.ok(await s.noMessage());
};

await run(cases);
