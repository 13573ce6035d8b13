// The windows on small and large screens: a window larger than the viewport
// is scaled as a whole, every control of all six windows is on screen
// without panning at a phone's, a tablet's and a laptop's size and at 200 %
// zoom; story 3 done by touch on a phone, with the text a virtual keyboard
// sends; the box typed in stays visible when an on-screen keyboard opens.
import { assert, inChromium, run } from "./harness.mjs";
import { fill } from "./expected-texts.mjs";

const kDrill = "zelmo08d1", kStory3 = "zelmo08d3", kStory4 = "zelmo08d4";

// Touch is emulated through Chromium's DevTools protocol; Firefox is given the sizes.
const touch = inChromium ? { isMobile: true, hasTouch: true } : {};
const kViewports = {
  "phone 390 × 844, touch": { width: 390, height: 844, deviceScaleFactor: 2, ...touch },
  "tablet 768 × 1024, touch": { width: 768, height: 1024, ...touch },
  "laptop 1366 × 768": { width: 1366, height: 768 },
  "1280 × 1024 at 200 %": { width: 640, height: 512, deviceScaleFactor: 2 },
};

// Every control a learner can see in the window (and its title bar's
// button and menus), each inside the viewport and below the page's bar; the
// page does not scroll.
async function onScreen(s, window) {
  const result = await s.page.$eval(s.win(window), (root) => {
    const vw = document.documentElement.clientWidth, vh = window.innerHeight;
    const bar = document.getElementById("backdrop-bar")?.getBoundingClientRect().bottom ?? 0;
    const outside = [];
    const all = [...root.querySelectorAll(".ctl[data-control], .titlebar .close, .menu-title")];
    let count = 0;
    for (const el of all) {
      if (el.closest("[hidden]") || el.offsetParent === null) continue;
      const r = el.getBoundingClientRect();
      ++count;
      if (r.left < -0.5 || r.top < bar - 0.5 || r.right > vw + 0.5 || r.bottom > vh + 0.5)
        outside.push(`${el.dataset.control ?? el.className} [${[r.left, r.top, r.right, r.bottom].map(Math.round)}]`);
    }
    const doc = document.documentElement;
    const close = document.querySelector("#backdrop-bar .close")?.getBoundingClientRect();
    if (close && (close.right > vw + 0.5 || close.top < -0.5)) outside.push("the page bar's close button");
    // Centred in the room below the bar (its place is worked out from its
    // layout, not read back: a frame drawn other than the layout says is off centre).
    const w = root.getBoundingClientRect();
    const centred = Math.abs(w.left - Math.max(0, (vw - w.width) / 2)) <= 1 &&
      Math.abs(w.top - Math.max(bar, (vh - w.height) / 2)) <= 1;
    return { outside, count, scrolls: doc.scrollWidth > vw || doc.scrollHeight > vh, vw, vh, centred,
      place: [w.left, w.top, w.width, w.height].map(Math.round) };
  });
  assert.ok(result.centred, `${window} at ${result.vw} × ${result.vh}: centred, not at ${result.place}`);
  assert.deepEqual(result.outside, [], `${window} at ${result.vw} × ${result.vh}: controls off screen`);
  assert.equal(result.scrolls, false, `${window}: the page does not scroll`);
  assert.ok(result.count > 3, `${window}: controls measured`);
  return result.count;
}

// The window's scale, and whether it fits at its designed size below the page's bar.
const scaleOf = (s, window) => s.page.$eval(s.win(window), (w) => w.getBoundingClientRect().width / w.offsetWidth);
const fitsAsDesigned = (s, window) => s.page.$eval(s.win(window), (w) => {
  const bar = document.getElementById("backdrop-bar")?.offsetHeight ?? 0;
  return w.offsetWidth <= document.documentElement.clientWidth && w.offsetHeight <= window.innerHeight - bar;
});

// A tap in the middle of a control. Firefox's automation cannot touch a
// headless window (its touch synthesis fails): there it is a click.
async function tap(s, selector) {
  const r = await s.page.$eval(selector, (el) => { const b = el.getBoundingClientRect(); return [b.left + b.width / 2, b.top + b.height / 2]; });
  if (inChromium) await s.page.touchscreen.tap(r[0], r[1]);
  else await s.page.mouse.click(r[0], r[1]);
  await s.idle();
}

// Text as a virtual keyboard sends it: committed text, no key events.
async function virtualKeyboard(s, text) {
  if (inChromium) {
    const cdp = await s.page.createCDPSession();
    await cdp.send("Input.insertText", { text });
    await cdp.detach();
  } else {
    await s.page.evaluate((t) => document.execCommand("insertText", false, t), text);
  }
  await s.idle();
}

const cases = {};
for (const [name, viewport] of Object.entries(kViewports)) {
  cases[`${name}: every control of all six windows on screen`] = async ({ open }) => {
    const s = await open({ viewport, toMenu: false });
    const counts = {}, scales = {};
    await s.waitForWindow("sobre");
    counts.sobre = await onScreen(s, "sobre");
    await s.waitForWindow("alap");
    counts.alap = await onScreen(s, "alap");  // and the backdrop, the page's bar
    await s.menu("alap", "Help", "mnuAbout");
    await s.waitForWindow("sobre");
    counts.about = await onScreen(s, "sobre");
    await s.click("sobre", "Command1");
    for (const [button, window] of [["AniButton1", kDrill], ["AniButton3", kStory3], ["AniPushButton3", kStory4]]) {
      await s.click("alap", button);
      await s.waitForWindow(window);
      await s.click(window, "Command1");  // Start
      await s.click(window, window === kDrill ? "Command9" : "Command10");  // the key help
      counts[window] = await onScreen(s, window);
      const scale = await scaleOf(s, window);
      if (await fitsAsDesigned(s, window)) assert.equal(scale, 1, `${window} at its designed size`);
      else assert.ok(scale < 1, `${window} scaled down to fit (${scale})`);
      scales[window] = Math.round(scale * 100) / 100;
      await s.click(window, "Command3");
      await s.waitForWindow("alap");
    }
    console.log(`     ${name}: controls on screen ${JSON.stringify(counts)}, scales ${JSON.stringify(scales)}`);
  };
}

cases[`phone: a stretch of story 3 by ${inChromium ? "touch" : "clicks"}, with a virtual keyboard's text`] = async ({ open }) => {
  const s = await open({ viewport: kViewports["phone 390 × 844, touch"] });
  await tap(s, s.ctl("alap", "AniButton3"));
  await s.waitForWindow(kStory3);
  assert.ok((await scaleOf(s, kStory3)) < 0.7, "the window is scaled to the phone");
  await tap(s, s.ctl(kStory3, "Command1"));  // Start
  assert.equal(await s.focusedKey(), "Text1_0");
  const strip = () => s.page.$eval(s.ctl(kStory3, "Image2"), (i) => i.getAttribute("src"));
  for (let k = 0; k < 4; ++k) {
    const e = await s.expected();
    // The focus moves on by itself; a tap into the gap would put the caret under the finger.
    if ((await s.focusedKey()) !== e.Box) await tap(s, s.ctl(kStory3, e.Box));
    const has = await s.text(kStory3, e.Box);
    assert.ok(e.Text.startsWith(has), `${e.Box} holds the start of its answer`);
    await virtualKeyboard(s, e.Text.slice(has.length));
    assert.equal(await s.text(kStory3, e.Box), e.Text, "accepted as typed");
    await tap(s, s.ctl(kStory3, "Command2"));  // Next
    assert.equal((await s.state(kStory3, e.Box)).readOnly, true, `${e.Box} is locked`);
  }
  // Accented letters straight from the keyboard, as typed.
  const e = await s.expected();
  const before = await s.text(kStory3, e.Box);
  await virtualKeyboard(s, "éőű");
  assert.equal(await s.text(kStory3, e.Box), `${before}éőű`);
  // The key help's keys under a scaled window: a tap on é types é.
  await tap(s, s.ctl(kStory3, "Command10"));
  await tap(s, `${s.ctl(kStory3, "Label3")} .keypad-key[data-key^="á"]`);
  assert.equal(await s.text(kStory3, e.Box), `${before}éőűá`);
  assert.equal(await s.focusedKey(), e.Box);
  // The arrows leaf through the sketches; Solution's box is closed by a tap.
  const seen = new Set([await strip()]);
  for (let k = 0; k < 3; ++k) {
    await tap(s, s.ctl(kStory3, "Image5"));
    seen.add(await strip());
  }
  assert.ok(seen.size >= 3, `the right arrow leafs on through the sketches: ${[...seen]}`);
  await tap(s, s.ctl(kStory3, "Command4"));
  assert.ok((await s.message()).text.startsWith(fill("SolutionIs", "")));
  await tap(s, 'dialog[open] button');
  assert.ok(await s.noMessage());
  await tap(s, s.ctl(kStory3, "Command3"));  // Close
  await s.waitForWindow("alap");
};

cases["phone: the box typed in stays in view when an on-screen keyboard opens"] = async ({ open }) => {
  const viewport = kViewports["phone 390 × 844, touch"];
  const s = await open({ viewport });
  await s.click("alap", "AniButton3");
  await s.waitForWindow(kStory3);
  await s.click(kStory3, "Command1");
  const last = await s.page.$$eval(`${s.win(kStory3)} [data-control^="Text1_"]`, (all) => all.at(-1).dataset.control);
  await s.page.focus(s.ctl(kStory3, last));
  await s.idle();
  const box = () => s.page.$eval(s.ctl(kStory3, last), (g) => { const r = g.getBoundingClientRect(); return [r.top, r.bottom, window.innerHeight]; });
  const scale = await scaleOf(s, kStory3);
  // The keyboard takes the lower 400 pixels.
  await s.page.setViewport({ ...viewport, height: 444 });
  await s.page.waitForFunction(() => window.innerHeight === 444);
  await s.idle();
  // The page moves the window on the resize event, which may come after the
  // new height is seen: up to two seconds for it.
  await s.page.waitForFunction((sel) => document.querySelector(sel).getBoundingClientRect().bottom <= innerHeight,
    { timeout: 2000 }, s.ctl(kStory3, last)).catch(() => {});
  const [top, bottom, height] = await box();
  assert.ok(top >= 0 && bottom <= height, `the last gap is in view above the keyboard: ${top}–${bottom} of ${height}`);
  assert.equal(await scaleOf(s, kStory3), scale, "the window keeps its scale");
  assert.equal(await s.focusedKey(), last);
  // The keyboard closes: the window is whole on the screen again.
  await s.page.setViewport(viewport);
  await s.page.waitForFunction(() => window.innerHeight === 844);
  await s.idle();
  await onScreen(s, kStory3);
};

await run(cases);
