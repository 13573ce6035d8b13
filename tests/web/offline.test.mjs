// Offline and installable: after one visit from a sub-folder host, the host
// goes away and the exercises, their pictures and a reload still work; a new
// build on the host replaces every cached file at once, and a host caught
// half way through an update leaves the old version whole.
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { cp, mkdtemp, readFile, readdir, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { assert, needsDevTools, pageUrl, run, serve, siteDir } from "./harness.mjs";

const kBase = "/school/zelmo/";
const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../src/web");
const kDrill = "zelmo08d1", kStory3 = "zelmo08d3";

const sha256 = (data) => createHash("sha256").update(data).digest("hex");

async function filesOf(dir, under = "") {
  const out = [];
  for (const e of await readdir(path.join(dir, under), { withFileTypes: true })) {
    const name = under ? `${under}/${e.name}` : e.name;
    if (e.isDirectory()) out.push(...await filesOf(dir, name));
    else out.push(name);
  }
  return out.sort();
}

// A build of the web folder in a folder of its own: the built one with
// `change` applied, its service worker written anew the way the build does
// (without the precompressed forms, which `change` would leave stale).
async function build(change = async () => {}) {
  const dir = await mkdtemp(path.join(tmpdir(), "zelmo-site-"));
  await cp(siteDir, dir, { recursive: true, filter: (file) => !/\.(gz|br)$/.test(file) });
  await change(dir);
  execFileSync(process.env.ZELMO_CMAKE ?? "cmake", [`-DSITE=${dir}`, `-DTEMPLATE=${source}/sw.js.in`,
    "-P", `${source}/OfflineFiles.cmake`]);
  return dir;
}

// What the page's service worker keeps: each cache by name, its files (paths
// under the folder) with the SHA-256 of their contents.
async function cached(s) {
  const raw = await s.page.evaluate(async () => {
    const out = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      out[name] = {};
      for (const request of await cache.keys()) {
        const body = await (await cache.match(request)).arrayBuffer();
        const hash = [...new Uint8Array(await crypto.subtle.digest("SHA-256", body))]
          .map((b) => b.toString(16).padStart(2, "0")).join("");
        out[name][new URL(request.url).pathname] = hash;
      }
    }
    return out;
  });
  const strip = (p) => p.slice(kBase.length);
  return Object.fromEntries(Object.entries(raw).map(([name, files]) =>
    [name, Object.fromEntries(Object.entries(files).map(([p, h]) => [strip(p), h]).sort())]));
}

async function expectedCache(dir) {
  const out = {};
  // As the build lists them: not the worker itself, nor the precompressed forms.
  for (const f of await filesOf(dir))
    if (f !== "sw.js" && !/\.(gz|br)$/.test(f)) out[f] = sha256(await readFile(path.join(dir, f)));
  return out;
}

// The page is controlled by an active worker that has every file.
async function untilOffline(s) {
  await s.page.waitForFunction(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return !!(r?.active && navigator.serviceWorker.controller);
  }, { polling: 100 });
}

const registration = (s) => s.page.evaluate(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  return { installing: !!r?.installing, waiting: !!r?.waiting, active: !!r?.active };
});

// Exercise 1, 2a and story 3 with their pictures drawn.
async function exercisesWithPictures(s) {
  const drawn = (window, key) => s.page.$eval(s.ctl(window, key), (img) => img.complete && img.naturalWidth > 0);
  const drawnSoon = async (window, key, what) => {
    await s.page.waitForFunction((sel) => { const i = document.querySelector(sel); return i.complete; }, {}, s.ctl(window, key));
    assert.ok(await drawn(window, key), what);
  };
  await s.click("alap", "AniButton1");
  await s.waitForWindow(kDrill);
  await s.click(kDrill, "Command1");
  await drawnSoon(kDrill, "Image7", "exercise 1: the person picture");
  await s.answerRight(kDrill);
  await drawnSoon(kDrill, "Image7", "exercise 1: the next person picture");
  await s.click(kDrill, "Command6");  // 2a
  await s.click(kDrill, "Command1");
  await drawnSoon(kDrill, "Image7", "exercise 2a: the sign");
  assert.match(await s.page.$eval(s.ctl(kDrill, "Image7"), (i) => i.alt), /^(yes|no) sign/);
  await s.answerRight(kDrill);
  await s.click(kDrill, "Command10");  // story 3
  await s.waitForWindow(kStory3);
  await s.click(kStory3, "Command1");
  // The strip: the sketches it shows (the first gap has none before it) and the arrows.
  const strip = async (when) => {
    const shown = await s.page.$$eval(["Image1", "Image2", "Image3"].map((k) => s.ctl(kStory3, k)).join(","),
      (all) => all.filter((i) => i.getAttribute("src")).map((i) => i.dataset.control));
    assert.ok(shown.length >= 2, `story 3 ${when}: sketches in the strip ${shown}`);
    for (const key of [...shown, "Image4", "Image5"]) await drawnSoon(kStory3, key, `story 3 ${when}: ${key}`);
  };
  await strip("at the first gap");
  for (let k = 0; k < 6; ++k) await s.answerRight(kStory3);
  await strip("six gaps on");
  await s.click(kStory3, "Command3");  // Close: nothing held that a reload would lose
  await s.waitForWindow("alap");
}

const withHost = async (dir, body) => {
  const server = await serve(dir, { base: kBase });
  try { return await body(server); } finally { await server.stop(); }
};

await run({
  async "one visit, then no host: exercises 1, 2a and story 3 with their pictures, and a reload"({ open }) {
    await withHost(siteDir, async (server) => {
      const s = await open({ server });
      await untilOffline(s);
      const kept = await cached(s);
      assert.equal(Object.keys(kept).length, 1, "one version");
      assert.deepEqual(Object.values(kept)[0], await expectedCache(siteDir), "every file of the folder, as built");
      await server.stop();
      await exercisesWithPictures(s);
      await s.page.reload();
      await s.started();
      await s.waitForWindow("alap");
      await exercisesWithPictures(s);
      s.errors = s.errors.filter((e) => !/sw\.js|Failed to (load|fetch|register|update)|ServiceWorker|NetworkError/i.test(e));
    });
  },

  async "a second build replaces every cached file; a host half way through an update leaves the old whole"({ open }) {
    const first = await build();
    const second = await build(async (dir) => {
      await writeFile(path.join(dir, "style.css"), `${await readFile(path.join(dir, "style.css"), "utf8")}\n/* second */\n`);
      const sketch = path.join(dir, "pictures/sketch00.svg");
      await writeFile(sketch, (await readFile(sketch, "utf8")).replace("</svg>", "<!-- second --></svg>"));
    });
    // The second build's list, with the first build's sketch still on the host.
    const halfway = await build();
    for (const f of ["sw.js", "style.css"]) await cp(path.join(second, f), path.join(halfway, f));
    try {
      await withHost(first, async (server) => {
        const s = await open({ server });
        await untilOffline(s);
        const one = await cached(s);
        assert.deepEqual(Object.values(one), [await expectedCache(first)]);

        server.dir = halfway;
        server.requests.length = 0;
        await s.page.reload();
        await s.started();
        await s.page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update().catch(() => {}));
        await s.page.waitForFunction(async () => !(await navigator.serviceWorker.getRegistration()).installing, { polling: 100 });
        assert.ok(server.requests.includes(`${kBase}pictures/sketch00.svg`), "the new version was fetched");
        assert.deepEqual(await registration(s), { installing: false, waiting: false, active: true },
          "the half-way update is not taken");
        assert.deepEqual(await cached(s), one, "the first version is kept whole");

        server.dir = second;
        await s.page.reload();
        await s.started();
        await s.page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration())?.waiting, { polling: 100 });
        // This page goes on with the first version.
        const style = () => s.page.evaluate(async () => (await (await fetch("style.css")).text()).includes("/* second */"));
        assert.equal(await style(), false);
        // The next start takes the second version, whole.
        await s.page.reload();
        await s.page.waitForFunction(async () => {
          const r = await navigator.serviceWorker.getRegistration();
          return window.zelmo?.ready && r?.active?.state === "activated" && !r.waiting
            && navigator.serviceWorker.controller === r.active;
        }, { polling: 100 });
        await s.waitForWindow("alap");
        const two = await cached(s);
        assert.equal(Object.keys(two).length, 1, "the old version is gone");
        assert.notDeepEqual(Object.keys(two), Object.keys(one));
        assert.deepEqual(Object.values(two), [await expectedCache(second)], "every file of the second build");
        assert.equal(await style(), true);
        // Firefox reports a request of the page that the reload into the new
        // version cut off (its icon, say) as an error of the worker.
        s.errors = s.errors.filter((e) => !/A ServiceWorker intercepted the request and encountered an unexpected error/.test(e));
      });
    } finally {
      for (const dir of [first, second, halfway]) await rm(dir, { recursive: true, force: true });
    }
  },

  async "Chromium finds it installable: the manifest and the worker, no installability errors"({ open }) {
    needsDevTools();
    await withHost(siteDir, async (server) => {
      const s = await open({ server });
      await untilOffline(s);
      const cdp = await s.page.createCDPSession();
      const manifest = await cdp.send("Page.getAppManifest");
      assert.deepEqual(manifest.errors, [], "the manifest parses");
      assert.equal(new URL(manifest.url).pathname, `${kBase}manifest.webmanifest`);
      const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
      assert.deepEqual(installabilityErrors, []);
      const parsed = JSON.parse(manifest.data);
      assert.deepEqual([parsed.start_url, parsed.scope], ["./", "./"], "it works from any sub-folder");
      assert.equal(pageUrl(server).endsWith(kBase), true);
    });
  },
});
