// The windows around the exercises in the browser: start-up, every jump,
// Close, About, How-to, End, the key-help keypad, On&Top, the page itself.
import { assert, pageUrl, run } from "./harness.mjs";
import { kCaptions, kTitles, texts } from "./expected-texts.mjs";

const kDrill = "zelmo08d1", kStory3 = "zelmo08d3", kStory4 = "zelmo08d4";

// The windows on the page are the windows the core has loaded (the backdrop is the page).
async function inStep(s) {
  const { loaded, shown } = await s.page.evaluate(() => ({
    loaded: [...window.zelmo.core.loadedWindows()].filter((id) => window.zelmo.views.get(id) && !window.zelmo.views.get(id).backdrop)
      .map((id) => window.zelmo.views.get(id).layout.Name).sort(),
    shown: [...document.querySelectorAll("section.window")].map((w) => w.dataset.window).sort(),
  }));
  assert.deepEqual(shown, loaded);
  const coreLoaded = await s.page.evaluate(() => [...window.zelmo.core.loadedWindows()].length);
  assert.equal(coreLoaded, loaded.length + 1, "the backdrop and the windows, nothing else");
  return shown;
}

async function caption(s, window) {
  return s.page.$eval(`${s.win(window)} .caption`, (c) => c.textContent);
}

// From the main menu to a window through its button.
const kFromMenu = { AniButton1: kDrill, AniPushButton1: kDrill, AniButton3: kStory3, AniPushButton3: kStory4 };
// Jumps inside the exercises: [from, button, to].
const kJumps = [
  [kDrill, "Command10", kStory3], [kDrill, "Command11", kStory4], [kDrill, "Command3", "alap"],
  [kStory3, "Command5", kDrill], [kStory3, "Command6", kDrill], [kStory3, "Command12", kStory4],
  [kStory3, "Command3", "alap"],
  [kStory4, "Command5", kDrill], [kStory4, "Command6", kDrill], [kStory4, "Command11", kStory3],
  [kStory4, "Command3", "alap"],
];
// A page whose module is instantiated only once the test calls
// window.releaseModule(), and whose timers do nothing while window.holdTicks.
async function heldModulePage(browser, server, query, { viewport = { width: 1024, height: 768 }, heldScript = false } = {}) {
  const page = await browser.newPage();
  page.errors = [];
  page.on("pageerror", (e) => page.errors.push(e.message));
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(() => {
    let release;
    const held = new Promise((r) => { release = r; });
    window.releaseModule = release;
    for (const name of ["instantiateStreaming", "instantiate"]) {
      const real = WebAssembly[name];
      WebAssembly[name] = (...args) => held.then(() => real.apply(WebAssembly, args));
    }
    window.holdTicks = true;
    const setInterval = window.setInterval;
    window.setInterval = (fn, ...rest) => setInterval(() => { if (!window.holdTicks) fn(); }, ...rest);
  });
  // Navigation ends once the page's scripts have run: a test that holds
  // them back awaits page.loaded after letting them go.
  page.loaded = page.goto(pageUrl(server) + query);
  if (!heldScript) await page.loaded;
  else page.loaded.catch(() => {});  // awaited by the test
  return page;
}

const kOpen = { [kDrill]: "AniButton1", [kStory3]: "AniButton3", [kStory4]: "AniPushButton3" };

await run({
  async "start-up: the splash, then the main menu over the backdrop, centred, the tab titled"({ open }) {
    const s = await open({ toMenu: false });
    await s.waitForWindow("sobre");
    assert.equal(await caption(s, "sobre"), kCaptions.sobre);
    assert.ok(await s.page.$eval(s.win("sobre"), (w) => w.classList.contains("hourglass")));
    await s.waitForWindow("alap");
    assert.deepEqual(await inStep(s), ["alap"]);
    assert.equal(await s.page.evaluate(() => getComputedStyle(document.body).backgroundColor), "rgb(224, 224, 224)");
    const title = await caption(s, "alap");
    assert.equal(title, kCaptions.alap);
    assert.equal(await s.page.title(), title.trim().replace(/\s+/g, " "));
    const r = await s.page.$eval(s.win("alap"), (w) => { const b = w.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; });
    assert.ok(Math.abs(r[0] + r[2] / 2 - 512) <= 1 && Math.abs(r[1] + r[3] / 2 - 384) <= 1, `centred: ${r}`);
  },

  async "the information box opened during the splash outlives it; OK leaves the main menu usable"({ open }) {
    const s = await open({ toMenu: false });
    await s.click("sobre", "Image2");
    await s.message();
    // The splash's timer goes on under the box: the menu comes, the splash goes.
    await s.page.waitForSelector(s.win("alap"), { visible: true });
    assert.deepEqual(await inStep(s), ["alap"]);
    assert.ok(!(await s.noMessage()), "the box is still open");
    await s.ok();
    assert.equal(await s.focusedKey(), "AniButton1");
    await s.click("alap", "AniButton1");
    await s.waitForWindow(kDrill);
  },

  // To assistive technology the page is starting until the core is up, as
  // without the copy: one heading, the starting line, the page's title.
  async "the start-up window comes before the module and is the one the core runs; a click on it waits for the core"({ browser, server }) {
    // Another lesson starts as it did: its own start-up window once the core is up.
    for (const query of ["?lesson=lessons/lesson09.toml", "?open"]) {
      const page = await heldModulePage(browser, server, query);
      await new Promise((r) => setTimeout(r, 500));
      assert.deepEqual(await page.evaluate(() => [!!document.querySelector("section.window"), !!document.getElementById("status")]),
                       [false, true], query);
      assert.deepEqual(page.errors, [], "no errors on the page");
      await page.close();
    }
    const page = await heldModulePage(browser, server, "");
    try {
      const win = 'section.window[data-window="sobre"]';
      await page.waitForSelector(win, { visible: true });
      await new Promise((r) => setTimeout(r, 300));
      const before = await page.evaluate((w) => {
        window.firstDrawn = [...document.querySelectorAll(`${w}, ${w} *`)];
        const status = document.getElementById("status");
        return {
          core: window.zelmo !== undefined, status: status?.textContent,
          statusShown: status?.getClientRects()[0]?.width > 1,
          hidden: document.querySelector(w).getAttribute("aria-hidden"),
          caption: document.querySelector(`${w} .caption`).textContent, title: document.title,
          hourglass: document.querySelector(w).classList.contains("hourglass"),
          focused: document.activeElement?.dataset?.control ?? null,
          html: document.querySelector(w).outerHTML,
          pictures: [...document.querySelectorAll(`${w} img`)].map((i) => [i.complete && i.naturalWidth > 0, i.alt]),
        };
      }, win);
      assert.equal(before.core, false, "the core is not up yet");
      assert.equal(before.status, texts.PageStarting, "the starting line for a screen reader");
      assert.equal(before.statusShown, false, "the window drawn in its place");
      assert.equal(before.hidden, "true");
      assert.equal(before.title, texts.PageTitle);
      assert.equal(before.caption, kCaptions.sobre);
      assert.ok(before.hourglass);
      assert.equal(before.focused, null, "the focus not moved yet");
      assert.ok(before.pictures.length && before.pictures.every(([drawn]) => drawn), "its pictures drawn");
      // The notepad opens the information box once the core is up.
      await page.click(`${win} [data-control="Image2"]`);
      assert.equal(await page.$("dialog[open]"), null, "no box without the core");
      await page.evaluate(() => window.releaseModule());
      await page.waitForFunction(() => window.zelmo?.ready);
      const after = await page.evaluate((w) => {
        const now = [...document.querySelectorAll(`${w}, ${w} *`)];
        return {
          same: now.length === window.firstDrawn.length && now.every((el, i) => el === window.firstDrawn[i]),
          html: document.querySelector(w)?.outerHTML, status: !!document.getElementById("status"),
          hidden: document.querySelector(w)?.getAttribute("aria-hidden"), title: document.title,
        };
      }, win);
      assert.ok(after.same, "the core took over the elements drawn, none replaced");
      assert.deepEqual([after.status, after.hidden, after.title], [false, null, kCaptions.sobre.trim().replace(/\s+/g, " ")]);
      // The same, but for the window now there for a screen reader.
      assert.equal(after.html, before.html.replace(/ aria-hidden="true"/, ""));
      await page.evaluate(() => { window.holdTicks = false; });
      await page.waitForSelector("dialog.message[open]");
      assert.equal(await page.$eval("dialog.message .caption", (c) => c.textContent), kTitles.information);
      assert.deepEqual(page.errors, [], "no errors on the page");
    } finally {
      await page.close();
    }
  },

  // The page as served holds the window (the build wrote it): its first
  // frame waits for no script.
  async "before any script has run the page shows the start-up window, as the page's copy draws it, at a desk's and a phone's size"({ browser: shared, server }) {
    // A browser context of its own: the pages before may have left the page's scripts in its cache.
    const browser = await shared.createBrowserContext();
    const win = 'section.window[data-window="sobre"]';
    // Its faces and pictures in (Firefox resolves document.fonts.ready only
    // once the page has loaded, which the held script keeps back).
    const drawn = async (page) => {
      await page.waitForFunction(() => [...document.fonts].some((f) => f.status === "loaded") &&
        [...document.fonts].every((f) => f.status !== "loading") && [...document.images].every((i) => i.complete));
      return page.evaluate(() => [...document.images].every((i) => i.naturalWidth > 0));
    };
    // Another lesson asked for: no window until the core shows its own.
    for (const query of ["?lesson=lessons/lesson09.toml", "?open"]) {
      const release = server.hold("app.js");
      const page = await heldModulePage(browser, server, query, { heldScript: true });
      try {
        await page.waitForFunction(() => document.readyState === "interactive");
        assert.deepEqual(await page.evaluate(() => [document.querySelector("section.window"), document.getElementById("status").className]),
                         [null, ""], query);
      } finally {
        release();
        await page.loaded;
        await page.close();
      }
    }
    // A desk, a phone, and a small phone the window is scaled down for.
    for (const viewport of [{ width: 1024, height: 768 }, { width: 390, height: 844, deviceScaleFactor: 3 },
                            { width: 320, height: 568, deviceScaleFactor: 2 }]) {
      const release = server.hold("app.js");
      const page = await heldModulePage(browser, server, "", { viewport, heldScript: true });
      try {
        await page.waitForSelector(win, { visible: true });
        assert.ok(await drawn(page), "its pictures drawn");
        const served = await page.evaluate((w) => {
          window.served = document.querySelector(w);
          const r = window.served.getBoundingClientRect(), status = document.getElementById("status");
          return { page: window.zelmo === undefined, hidden: window.served.getAttribute("aria-hidden"),
                   // The style sheet alone places it: no layout before its first frame.
                   placedBy: window.served.style.left ? "script" : "style",
                   status: status.textContent, statusShown: status.getClientRects()[0]?.width > 1,
                   inside: r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight };
        }, win);
        assert.deepEqual(served, { page: true, hidden: "true", placedBy: "style",
                                   status: texts.PageStarting, statusShown: false, inside: true },
                         `${viewport.width} x ${viewport.height}`);
        const before = await page.screenshot();
        release();
        await page.loaded;
        await page.waitForFunction((w) => !window.served.isConnected && document.querySelector(w), {}, win);
        assert.ok(await drawn(page));
        const after = await page.screenshot();
        assert.ok(Buffer.from(before).equals(Buffer.from(after)), `the page's copy drawn as served, ${viewport.width} x ${viewport.height}`);
        assert.deepEqual(page.errors, [], "no errors on the page");
      } finally {
        release();
        await page.close();
      }
    }
    await browser.close();
  },

  // A page in the background draws no frame: the window as served must not
  // outlive the page's start or stand beside the core's.
  async "a page that draws no frame before the core is up starts all the same, the served window gone"({ browser, server }) {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    try {
      await page.evaluateOnNewDocument(() => { window.requestAnimationFrame = () => 0; });
      await page.goto(pageUrl(server));
      await page.waitForFunction(() => !document.getElementById("status") && document.querySelector("section.window"));
      // One window, the core's (the start-up window, or the menu once it has gone).
      const windows = await page.evaluate(() => [...document.querySelectorAll("section.window")].map((w) =>
        [w.hasAttribute("data-served"), w.getAttribute("aria-hidden"), w.dataset.window]));
      assert.equal(windows.length, 1, JSON.stringify(windows));
      assert.deepEqual(windows[0].slice(0, 2), [false, null]);
      assert.ok(["sobre", "alap"].includes(windows[0][2]));
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  },

  async "every jump: from the menu and between the exercises, Close back to the menu"({ open }) {
    const s = await open();
    for (const [button, target] of Object.entries(kFromMenu)) {
      await s.click("alap", button);
      await s.waitForWindow(target);
      assert.deepEqual(await inStep(s), [target], `menu ${button}`);
      await s.click(target, "Command3");  // Close
      await s.waitForWindow("alap");
      assert.deepEqual(await inStep(s), ["alap"]);
    }
    for (const [from, button, to] of kJumps) {
      await s.click("alap", kOpen[from]);
      await s.waitForWindow(from);
      await s.click(from, button);
      await s.waitForWindow(to);
      assert.deepEqual(await inStep(s), [to], `${from} ${button}`);
      assert.equal(await s.page.title(), (await caption(s, to)).trim().replace(/\s+/g, " "));
      if (to !== "alap") {
        await s.click(to, "Command3");
        await s.waitForWindow("alap");
      }
    }
    // A window's own exercise button is off.
    await s.click("alap", "AniButton3");
    await s.waitForWindow(kStory3);
    assert.equal((await s.state(kStory3, "Command11")).disabled, true);
  },

  async "About from the menus: the information box, OK closes it"({ open }) {
    const s = await open();
    for (const from of ["alap", kDrill]) {
      if (from !== "alap") {
        await s.click("alap", kOpen[from]);
        await s.waitForWindow(from);
      }
      await s.menu(from, "Help", "mnuAbout");
      await s.waitForWindow("sobre");
      assert.ok((await s.state("sobre", "Command1")).visible, "the About look has its OK button");
      const logo = () => s.page.$eval(s.ctl("sobre", "Image1"), (i) => i.getAttribute("src"));
      await s.click("sobre", "Image2");
      // Under the box the logo goes on turning, as under the desktop's modal box.
      const frames = new Set([await logo()]);
      for (let k = 0; k < 12 && frames.size < 3; ++k) {
        await new Promise((r) => setTimeout(r, 250));
        frames.add(await logo());
      }
      assert.equal(frames.size, 3, `the logo's three frames under the box: ${[...frames]}`);
      const info = await s.message();
      assert.equal(info.title, kTitles.information);
      assert.equal(info.icon, "Information");
      assert.ok(info.text.startsWith("     Zelmo is the first (trial) version"), info.text);
      assert.ok(info.text.endsWith(`${" ".repeat(49)}zelmo@example.org`));
      // Each address stays on one line, whole.
      const kept = await s.page.$$eval('dialog[open] p span', (spans) =>
        spans.filter((e) => getComputedStyle(e).whiteSpace === "nowrap").map((e) => e.textContent));
      assert.deepEqual(kept, ["https://zelmo.example.org", "zelmo@example.org"]);
      await s.ok();
      await s.click("sobre", "Command1");
      assert.deepEqual(await inStep(s), [from]);
      if (from !== "alap") await s.click(from, "Command3");
    }
  },

  async "How-to from the menus; in the drill the answer box takes the focus after it"({ open }) {
    const s = await open();
    await s.menu("alap", "Help", "mnuHow");
    const how = await s.message();
    assert.equal(how.title, kTitles.howTo);
    assert.equal(how.icon, "Information");
    assert.ok(how.text.includes(`\n${" ".repeat(20)}á  = '`) && how.text.includes(`\n${" ".repeat(20)}ű = \\`), how.text);
    await s.ok();
    await s.click("alap", "AniButton1");
    await s.waitForWindow(kDrill);
    await s.menu(kDrill, "Help", "mnuHow");
    const drillHow = await s.message();
    assert.equal(drillHow.title, await caption(s, kDrill));
    assert.ok(drillHow.text.startsWith("Click the \"Start\" button and put your solution in the gap."));
    await s.ok();
    assert.equal(await s.focusedKey(), "Text1");
  },

  async "On&Top: the check mark follows, the window stays above the others"({ open }) {
    const s = await open();
    await s.click("alap", "AniButton1");
    await s.waitForWindow(kDrill);
    const item = s.ctl(kDrill, "mnuOntop");
    const look = () => s.page.evaluate((sel, win) => ({
      checked: document.querySelector(sel).getAttribute("aria-checked"),
      z: +document.querySelector(win).style.zIndex,
      mark: getComputedStyle(document.querySelector(sel), "::before").content,
      text: document.querySelector(sel).textContent,
    }), item, s.win(kDrill));
    let l = await look();
    assert.deepEqual([l.checked, l.z >= 1000, l.mark, l.text], ["true", true, '"✓"', "OnTop"]);
    await s.menu(kDrill, "Options", "mnuOntop");
    l = await look();
    assert.deepEqual([l.checked, l.z >= 1000, l.mark], ["false", false, "none"]);
    await s.menu(kDrill, "Options", "mnuOntop");
    assert.equal((await look()).checked, "true");
    // Opening About puts sobre above; the topmost drill stays above it.
    await s.menu(kDrill, "Help", "mnuAbout");
    await s.waitForWindow("sobre");
    const zs = await s.page.evaluate(() => Object.fromEntries([...document.querySelectorAll("section.window")]
      .map((w) => [w.dataset.window, +w.style.zIndex])));
    assert.ok(zs.sobre >= 1000 && zs[kDrill] >= 1000, JSON.stringify(zs));
  },

  async "the key-help keypad with the mouse and with the keyboard"({ open }) {
    const s = await open();
    await s.click("alap", "AniButton1");
    await s.waitForWindow(kDrill);
    await s.click(kDrill, "Command1");
    assert.equal((await s.state(kDrill, "Label5")).visible, false);
    await s.click(kDrill, "Command9");
    assert.equal((await s.state(kDrill, "Label5")).visible, true);
    await s.page.click(s.ctl(kDrill, "Text1"));
    await s.type("b");
    // A click on the é of the key help types é at the caret; the box has the focus again.
    const point = await s.page.$eval(s.ctl(kDrill, "Label5"), (label) => {
      const node = label.firstChild, at = node.data.indexOf("é"), range = document.createRange();
      range.setStart(node, at);
      range.setEnd(node, at + 1);
      const r = range.getBoundingClientRect();
      return [r.left + r.width / 2, r.top + r.height / 2];
    });
    await s.page.mouse.click(point[0], point[1]);
    await s.idle();
    assert.equal(await s.text(kDrill, "Text1"), "bé");
    assert.equal(await s.focusedKey(), "Text1");
    // From the keyboard: Tab reaches the keypad's keys, real buttons named by letter and key.
    const keys = await s.page.$$eval(`${s.ctl(kDrill, "Label5")} .keypad-key`, (all) => all.map((b) => b.getAttribute("aria-label")));
    assert.deepEqual(keys, ["á, key apostrophe", "é, key semicolon", "í, key grave accent", "ó, key equals sign",
      "ö, key zero", "ő, key left bracket", "ú, key right bracket", "ü, key hyphen", "ű, key backslash"]);
    let focused = null;
    for (let k = 0; k < 40 && focused !== "ö, key zero"; ++k) {
      await s.page.keyboard.press("Tab");
      focused = await s.page.evaluate(() => document.activeElement.getAttribute("aria-label"));
    }
    assert.equal(focused, "ö, key zero");
    await s.page.keyboard.press("Enter");
    await s.idle();
    assert.equal(await s.text(kDrill, "Text1"), "béö");
    assert.equal(await s.focusedKey(), "Text1");
    await s.click(kDrill, "Command9");
    assert.equal((await s.state(kDrill, "Label5")).visible, false);
  },

  async "the title bar's close and End: the program ends on the page"({ open }) {
    const s = await open();
    await s.click("alap", "AniButton3");
    await s.waitForWindow(kStory3);
    await s.page.click(`${s.win(kStory3)} .titlebar .close`);
    await s.idle();
    // Only the backdrop is left: the page is it, and its bar closes it.
    assert.deepEqual(await inStep(s), []);
    assert.equal(await s.page.$eval("#backdrop-bar .caption", (c) => c.textContent), kCaptions.hatter);
    await s.page.click("#backdrop-bar .close");
    await s.page.waitForFunction(() => window.zelmoEnded);
    assert.equal(await s.page.$("#backdrop-bar"), null);

    const again = await open();
    await again.click("alap", "Command1");  // End
    await again.page.waitForFunction(() => window.zelmoEnded);
    assert.deepEqual(await again.windowNames(), []);
    assert.match(await again.page.$eval("#status", (p) => p.textContent), /ended/);
  },
});
