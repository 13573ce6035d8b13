// The page as a screen reader meets it: an axe-core audit of every window and
// of a message box, and the names in Chromium's accessibility tree.
import { createRequire } from "node:module";
import { assert, inChromium, needsDevTools, run } from "./harness.mjs";
import { kWrong } from "./expected-texts.mjs";

const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

async function audit(s, what) {
  if (!(await s.page.evaluate(() => typeof window.axe === "object"))) await s.page.addScriptTag({ path: axePath });
  const result = await s.page.evaluate(async () => {
    // The windows keep the colours of their design, the same as on the
    // desktop: their contrast is the design's and is not judged here.
    const rules = { "color-contrast": { enabled: false } };
    const r = await window.axe.run(document, { resultTypes: ["violations"], rules });
    return r.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  });
  assert.deepEqual(result, [], `axe finds nothing in ${what}`);
}

// Every node of the page's accessibility tree (one window is open), with its role and name.
async function tree(s) {
  const snapshot = await s.page.accessibility.snapshot({ interestingOnly: true });
  const nodes = [];
  const walk = (n) => { if (!n) return; nodes.push(n); (n.children ?? []).forEach(walk); };
  walk(snapshot);
  return nodes;
}

await run({
  async "every window and a message box pass the audit"({ open }) {
    const s = await open();
    await audit(s, "the main menu");
    await s.click("alap", "AniButton1");
    await s.waitForWindow("zelmo08d1");
    await s.click("zelmo08d1", "Command1");
    await s.click("zelmo08d1", "Command9");  // the key help
    await audit(s, "the drill");
    await s.page.click(s.ctl("zelmo08d1", "Text1"));
    await s.enter();
    assert.equal((await s.message()).text.startsWith("Sorry"), true);
    await audit(s, "a message box over the drill");
    await s.ok();
    await s.menu("zelmo08d1", "Help", "mnuAbout");
    await s.waitForWindow("sobre");
    await audit(s, "About over the drill");
    await s.click("sobre", "Command1");
    for (const [button, window] of [["Command10", "zelmo08d3"], ["Command12", "zelmo08d4"]]) {
      const from = (await s.windowNames())[0];
      await s.click(from, button);
      await s.waitForWindow(window);
      await s.click(window, "Command1");
      await audit(s, window);
    }
  },

  async "names: boxes, buttons, lists and pictures say what they are"({ open }) {
    needsDevTools();
    const s = await open();
    let nodes = await tree(s);
    const names = (role) => nodes.filter((n) => n.role === role).map((n) => n.name);
    assert.ok(names("button").includes("Exercise 1: put in the right verb form"), names("button"));
    assert.ok(names("button").includes("End the program"));
    // A label's name is the text it shows.
    assert.ok(nodes.some((n) => n.role === "StaticText" && n.name === "Put in the right verb form."),
      JSON.stringify(nodes.filter((n) => n.role === "StaticText").map((n) => n.name)));

    await s.click("alap", "AniButton1");
    await s.waitForWindow("zelmo08d1");
    await s.click("zelmo08d1", "Command1");
    nodes = await tree(s);
    const boxes = nodes.filter((n) => n.role === "textbox").map((n) => n.name);
    assert.equal(new Set(boxes).size, boxes.length, `the boxes are told apart: ${boxes}`);
    assert.ok(boxes.every((n) => n), "every box has a name");
    assert.ok(names("button").includes("Next") && names("button").includes("Solution"), names("button"));
    const picture = await s.page.$eval(s.ctl("zelmo08d1", "Image7"), (i) => i.alt);
    assert.match(picture, /^(first|second|third) person (singular|plural), /, "the person picture says what it shows");
    assert.ok(nodes.some((n) => n.role === "image" && n.name === picture));
    const focused = nodes.find((n) => n.focused);
    assert.equal(focused?.role, "textbox", "the focus the core moved is the document's focus");

    await s.click("zelmo08d1", "Command3");
    await s.click("alap", "AniButton3");
    await s.waitForWindow("zelmo08d3");
    nodes = await tree(s);
    const list = nodes.find((n) => n.role === "combobox");
    assert.ok(list?.name, "the person list has a name");
    const gaps = nodes.filter((n) => n.role === "textbox").map((n) => n.name);
    assert.equal(new Set(gaps).size, gaps.length, `gap names differ: ${gaps}`);

    // A message box is a dialog named by its title, its text inside and no
    // description (Orca reads a dialog's text and then its description; an
    // alert dialog would be read three times).
    await s.click("zelmo08d3", "Command1");
    await s.enter();
    const dialog = (await s.page.accessibility.snapshot({ interestingOnly: true })).children
      .find((n) => n.role === "dialog" && JSON.stringify(n).includes(kWrong));
    assert.ok(dialog, "a dialog with the text");
    const caption = await s.page.$eval(`${s.win("zelmo08d3")} .caption`, (c) => c.textContent);
    assert.equal(dialog.name.trim(), caption.trim().replace(/\s+/g, " "));
    assert.equal(dialog.description ?? "", "");
    await s.ok();
  },

  async "for a screen reader: the task described, no description as page text, Hungarian marked, the story picture shown"({ open }) {
    const s = await open();
    await s.click("alap", "AniButton1");
    await s.waitForWindow("zelmo08d1");
    await s.click("zelmo08d1", "Command1");
    const box = await s.page.$eval(s.ctl("zelmo08d1", "Text1"), (b) => ({
      description: document.getElementById(b.getAttribute("aria-describedby"))?.textContent,
      lang: b.lang,
    }));
    assert.match(box.description ?? "", /^Task 1 of 19\. (first|second|third) person (singular|plural), \S+\. \.\.\.\S+\.\.\. .*…/);
    assert.equal(box.lang, "hu");
    const text = await s.page.evaluate(() => document.body.innerText);
    for (const d of ["Task 1 of 19", "verb hint", "task number", "person or sign"])
      assert.ok(!text.includes(d), `"${d}" is no text of the page`);
    // The accessibility tree is Chromium's (DevTools protocol); the page's markup is checked in both.
    if (inChromium) {
      const focused = (await tree(s)).find((n) => n.focused);
      assert.equal(focused?.description, box.description, "the focused answer box is described by its task");
    }

    await s.click("zelmo08d1", "Command3");
    await s.click("alap", "AniButton3");
    await s.waitForWindow("zelmo08d3");
    await s.click("zelmo08d3", "Command1");
    const langs = await s.page.$$eval(`${s.win("zelmo08d3")} .ctl`, (els) =>
      els.map((e) => [e.dataset.control, e.lang]));
    for (const [key, lang] of langs)
      if (/^(Text1|Text2)_\d+$|^Combo1$|^Label1$/.test(key)) assert.equal(lang, "hu", `${key} is Hungarian`);
    assert.equal(langs.find(([key]) => key === "Command1")?.[1], "", "a button's English is not marked");
    const picture = await s.page.$eval(s.ctl("zelmo08d3", "Image2"), (i) => i.alt);
    assert.ok(picture, "the current picture says what it shows");
    assert.equal(await s.page.$eval(s.ctl("zelmo08d3", "Image2"), (i) => i.closest("[aria-hidden=true]")), null,
      "the current picture is not hidden from a screen reader");
    if (inChromium) {
      assert.ok((await tree(s)).some((n) => n.role === "image" && n.name === picture),
        `the current picture "${picture}" is in the accessibility tree`);
      const gap = (await tree(s)).find((n) => n.focused);
      assert.match(gap?.description ?? "", /…/, "the focused gap is described by the words around it");
    }
  },
  async "Start by the keyboard: the focus goes on to the answer box and never falls to the page"({ open }) {
    const s = await open();
    await s.click("alap", "AniButton1");
    await s.waitForWindow("zelmo08d1");
    assert.equal(await s.focusedKey(), "Command1", "Start has the focus as the window opens");
    // Every control that takes the focus, and the page whenever the focus
    // leaves for nowhere or the page holds it in a frame.
    await s.page.evaluate(() => {
      const trail = (window.focusTrail = []);
      const note = (what) => { if (trail.at(-1) !== what) trail.push(what); };
      document.addEventListener("focusin", (e) => note(e.target.dataset?.control ?? e.target.tagName), true);
      document.addEventListener("focusout", (e) => { if (!e.relatedTarget) note("page"); }, true);
      const frame = () => {
        if (document.activeElement === document.body || !document.activeElement) note("page");
        if (!window.focusTrailDone) requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    });
    await s.enter();
    const trail = await s.page.evaluate(() => { window.focusTrailDone = true; return window.focusTrail; });
    assert.deepEqual(trail, ["Text1"], "from Start straight to the answer box");
    const start = await s.page.$eval(s.ctl("zelmo08d1", "Command1"), (b) => ({
      disabled: b.disabled, ariaDisabled: b.getAttribute("aria-disabled") }));
    assert.deepEqual(start, { disabled: true, ariaDisabled: null }, "Start disabled once the focus has left it");
  },
});
