// What the browser tests share: a static server over the built web folder,
// Debian's chromium in headless mode through puppeteer-core, and the moves
// of a learner (clicks, real key events, the message boxes).
import { createServer } from "node:http";
import { readFile, mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import assert from "node:assert/strict";
import puppeteer from "puppeteer-core";

export { assert };

const kTypes = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".svg": "image/svg+xml", ".ttf": "font/ttf", ".woff2": "font/woff2",
  ".json": "application/json", ".png": "image/png", ".webmanifest": "application/manifest+json",
  ".toml": "text/plain; charset=utf-8" };

export const siteDir = path.resolve(process.env.ZELMO_WEB_SITE ?? process.argv[2] ?? "build/web/site");

// A static host of the folder at `base` (a sub-folder, "/school/zelmo/",
// say); server.dir may change to serve another build, server.stop() takes the
// host off the network; server.requests lists the paths asked for;
// server.hold(file) keeps the file's answers back until the function it
// returns is called; a file in server.refused is not found.
export function serve(dir = siteDir, { base = "/" } = {}) {
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, "http://localhost");
    server.requests.push(url.pathname);
    if (!url.pathname.startsWith(base)) { res.writeHead(404).end(); return; }
    const rest = url.pathname.slice(base.length);
    await server.held.get(rest);
    if (server.refused.has(rest)) { res.writeHead(404).end(); return; }
    const file = path.join(server.dir, decodeURIComponent(rest === "" ? "index.html" : rest));
    if (!file.startsWith(server.dir)) { res.writeHead(403).end(); return; }
    // As a static host serves the folder: a file's precompressed form
    // (NAME.br, NAME.gz) where the browser takes it.
    const type = kTypes[path.extname(file)] ?? "application/octet-stream";
    const accepted = req.headers["accept-encoding"] ?? "";
    for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"], [null, ""]]) {
      if (encoding && !accepted.includes(encoding)) continue;
      try {
        const body = await readFile(file + suffix);
        const headers = { "Content-Type": type, "Content-Length": body.length, Vary: "Accept-Encoding" };
        if (encoding) headers["Content-Encoding"] = encoding;
        res.writeHead(200, headers);
        res.end(body);
        return;
      } catch {
        // not there in this form
      }
    }
    res.writeHead(404).end();
  });
  server.dir = dir;
  server.base = base;
  server.requests = [];  // the paths asked for, in order
  server.held = new Map();  // file -> the promise its answers wait for
  server.refused = new Set();
  server.hold = (file) => {
    let release;
    server.held.set(file, new Promise((r) => { release = r; }));
    return () => { server.held.delete(file); release(); };
  };
  server.stop = () => new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

export const pageUrl = (server) => `http://127.0.0.1:${server.address().port}${server.base ?? "/"}`;

// The browser the tests run in: Debian's chromium (DevTools protocol) or
// firefox-esr (WebDriver BiDi), by ZELMO_BROWSER.
export const browserName = process.env.ZELMO_BROWSER ?? "chromium";
export const inChromium = browserName === "chromium";

// options: { prefs } Firefox preferences, { args } more chromium switches.
export async function launch({ prefs = {}, args: more = [] } = {}) {
  const profile = await mkdtemp(path.join(tmpdir(), `zelmo-${browserName}-`));
  let browser;
  if (inChromium) {
    const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`, ...more];
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    browser = await puppeteer.launch({ executablePath: process.env.ZELMO_CHROMIUM ?? "/usr/bin/chromium",
      headless: true, args, userDataDir: profile, ignoreDefaultArgs: ["--hide-scrollbars"] });
  } else {
    browser = await puppeteer.launch({ browser: "firefox", executablePath: process.env.ZELMO_FIREFOX ?? "/usr/bin/firefox-esr",
      headless: true, userDataDir: profile, extraPrefsFirefox: prefs });
  }
  const close = browser.close.bind(browser);
  browser.close = async () => { await close(); await rm(profile, { recursive: true, force: true }); };
  return browser;
}

// A case that needs Chromium's DevTools protocol (its accessibility tree, an
// input method's composition) calls this first; in Firefox it is skipped.
class Skip extends Error {}
export function needsDevTools() {
  if (!inChromium) throw new Skip("needs Chromium's DevTools protocol");
}

// A page of the program, started, with its main menu up.
export class Session {
  // seed: the browser's random source made to give these numbers, for pages
  // that must come out the same in every run; query: after the page's address
  // ("?lesson=...").
  static async open(browser, server, { viewport = { width: 1024, height: 768 }, toMenu = true, seed, query = "" } = {}) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    if (seed !== undefined) {
      await page.evaluateOnNewDocument((n) => {
        crypto.getRandomValues = (a) => { a.forEach((_, i) => { a[i] = n + i; }); return a; };
      }, seed);
    }
    const s = new Session(page);
    page.on("pageerror", (e) => s.errors.push(e.message));
    page.on("console", (m) => {
      if (m.type() === "error") s.errors.push(m.text());
      else if (process.env.ZELMO_WEB_LOG) console.log(m.text());
    });
    await page.goto(pageUrl(server) + query);
    await s.started();
    s.keys = new Map((await page.evaluate(() => window.zelmo.core.hungarianKeyPairs()))
      .map(([typed, letter]) => [String.fromCharCode(letter), String.fromCharCode(typed)]));
    s.typedKeys = new Set(s.keys.values());
    if (toMenu) await s.waitForWindow("alap");
    return s;
  }

  constructor(page) {
    this.page = page;
    this.errors = [];
  }

  // The program has started on the page (after a load or a reload).
  // The port's beeps are counted from then on (zelmoBeeps).
  async started() {
    await this.page.waitForFunction(() => window.zelmo?.ready);
    await this.page.evaluate(() => {
      const ui = window.zelmo.core.zelmoUi, beep = ui.beep;
      window.zelmoBeeps = 0;
      ui.beep = function (...args) {
        ++window.zelmoBeeps;
        return beep.apply(this, args);
      };
    });
  }

  win(name) { return `section.window[data-window="${name}"]`; }
  ctl(windowName, key) { return `${this.win(windowName)} [data-control="${key}"]`; }

  async waitForWindow(name) {
    await this.page.waitForSelector(this.win(name), { visible: true });
    await this.idle();
  }

  async windowNames() {
    return this.page.$$eval("section.window", (all) => all.map((w) => w.dataset.window));
  }

  // Waits until the core has finished the event and the page is drawn.
  async idle() {
    await this.page.waitForFunction(() => (!window.zelmo.busy && !window.zelmo.focusPending) ||
                                          document.querySelector("dialog[open]"));
  }

  async click(windowName, key) {
    await this.page.click(this.ctl(windowName, key));
    await this.idle();
  }

  async menu(windowName, menuText, itemKey) {
    await this.page.click(`${this.win(windowName)} .menu-title[data-menu="${menuText}"]`);
    await this.page.click(this.ctl(windowName, itemKey));
    await this.idle();
  }

  // The open message box: its title, text and icon, as the learner sees them.
  async message() {
    const handle = await this.page.waitForSelector("dialog.message[open]");
    return handle.evaluate((d) => ({
      title: d.querySelector(".caption").textContent,
      text: d.querySelector("p").textContent,
      icon: d.dataset.icon,
      // The box has the focus (Enter closes it, OK is its default button).
      focusInBox: d.contains(document.activeElement),
      modal: d.matches(":modal"),
    }));
  }

  // Closes the message box with the keyboard (Enter on its OK button).
  async ok() {
    await this.message();
    await this.page.keyboard.press("Enter");
    await this.page.waitForFunction(() => !document.querySelector("dialog[open]"));
    await this.idle();
  }

  async noMessage() {
    return this.page.evaluate(() => !document.querySelector("dialog[open]"));
  }

  async text(windowName, key) {
    return this.page.$eval(this.ctl(windowName, key), (el) => ("value" in el && el.tagName !== "BUTTON" ? el.value : el.textContent));
  }

  async focusedKey() {
    return this.page.evaluate(() => document.activeElement?.dataset?.control ?? null);
  }

  async state(windowName, key) {
    return this.page.$eval(this.ctl(windowName, key), (el) => ({
      visible: !el.hidden && el.offsetParent !== null, disabled: !!el.disabled, readOnly: !!el.readOnly }));
  }

  // Types into the focused box with real key events, as a learner on an
  // English keyboard would: a Hungarian letter by its key; a character whose
  // own key types a letter (the hyphen gives ü) comes as an input method would
  // send it.
  async type(text) {
    for (const ch of text) {
      if (this.keys.has(ch)) await this.page.keyboard.type(this.keys.get(ch));
      else if (this.typedKeys.has(ch)) await this.page.keyboard.sendCharacter(ch);
      else await this.page.keyboard.type(ch);
    }
  }

  async enter() {
    await this.page.keyboard.press("Enter");
    await this.idle();
  }

  async clearFocused() {
    await this.page.keyboard.down("Control");
    await this.page.keyboard.press("a");
    await this.page.keyboard.up("Control");
    await this.page.keyboard.press("Backspace");
    await this.idle();
  }

  async expected() {
    return this.page.evaluate(() => window.zelmo.core.expectedAnswerForTests());
  }

  // Answers the open exercise's current task right in the box that has the
  // focus: what the box already holds of the answer stays, the rest is typed;
  // then Enter.
  async answerRight(windowName) {
    const e = await this.expected();
    assert.ok(e && e.Text, "the exercise expects an answer");
    assert.equal(await this.focusedKey(), e.Box, "the answer box has the focus");
    const want = e.Text.replace(/\r\n/g, "\n");
    const has = await this.text(windowName, e.Box);
    const atEnd = await this.page.evaluate(() => document.activeElement.selectionStart === document.activeElement.value.length);
    if (has && want.startsWith(has) && atEnd) {
      await this.type(want.slice(has.length));
    } else {
      await this.clearFocused();
      await this.type(want);
    }
    assert.equal(await this.text(windowName, e.Box), want);
    await this.enter();
    return e;
  }

  async beeps() {
    return this.page.evaluate(() => window.zelmoBeeps ?? 0);
  }
}

// Runs the named cases one after another, each in a fresh page; prints a line
// per case and exits non-zero if any failed.
export async function run(cases, { only = process.env.ZELMO_WEB_CASE } = {}) {
  const server = await serve();
  const browser = await launch();
  let failed = 0;
  try {
    for (const [name, body] of Object.entries(cases)) {
      if (only && !name.includes(only)) continue;
      const started = Date.now();
      const sessions = [];
      // o: Session.open's options; o.server another host than the shared one.
      const open = async (o = {}) => {
        const s = await Session.open(browser, o.server ?? server, o);
        sessions.push(s);
        return s;
      };
      try {
        await body({ browser, server, open });
        for (const s of sessions) assert.deepEqual(s.errors, [], "no errors on the page");
        console.log(`ok   ${name} (${Date.now() - started} ms)`);
      } catch (e) {
        if (e instanceof Skip) {
          console.log(`skip ${name} (${e.message})`);
          for (const s of sessions) await s.page.close();
          continue;
        }
        ++failed;
        console.log(`FAIL ${name}\n${e.stack ?? e}`);
      }
      for (const s of sessions) await s.page.close();
    }
  } finally {
    await browser.close();
    server.close();
  }
  if (failed) {
    console.log(`${failed} case(s) failed`);
    process.exit(1);
  }
}
