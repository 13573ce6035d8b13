// The place and size of every control of every window on the page, to the
// pixel, against the desktop view's widgets (measured by tools/zelmo_geometry).
import { readFile } from "node:fs/promises";
import { assert, run } from "./harness.mjs";

const file = process.env.ZELMO_DESKTOP_GEOMETRY;
assert.ok(file, "ZELMO_DESKTOP_GEOMETRY names the desktop view's geometry (./test.sh web writes it)");
const desktop = JSON.parse(await readFile(file, "utf8"));

// Every control of a window on the page, relative to its client area; hidden
// controls are shown for the measurement.
async function measure(s, window) {
  return s.page.$eval(s.win(window), (root) => {
    const canvas = root.querySelector(".canvas");
    const hidden = [...canvas.querySelectorAll(".ctl[hidden]")];
    hidden.forEach((el) => { el.hidden = false; });
    const c = canvas.getBoundingClientRect();
    const controls = {};
    for (const el of canvas.querySelectorAll(".ctl[data-control]")) {
      const r = el.getBoundingClientRect();
      controls[el.dataset.control] = [r.left - c.left, r.top - c.top, r.width, r.height];
    }
    hidden.forEach((el) => { el.hidden = true; });
    return { client: [0, 0, c.width, c.height], controls };
  });
}

function compare(window, page, want) {
  const problems = [];
  const names = new Set([...Object.keys(want.controls), ...Object.keys(page.controls)]);
  for (const name of [...names].sort()) {
    const a = page.controls[name], b = want.controls[name];
    if (!a || !b) problems.push(`${name}: ${a ? "only on the page" : "missing on the page"}`);
    else if (a.some((v, i) => v !== b[i])) problems.push(`${name}: page ${a}, desktop ${b}`);
  }
  if (page.client.some((v, i) => v !== want.client[i])) problems.push(`client area: page ${page.client}, desktop ${want.client}`);
  assert.deepEqual(problems, [], `${window} differs from the desktop view`);
  return names.size;
}

await run({
  async "all six windows: every control where the desktop view puts it"({ open }) {
    assert.deepEqual(Object.keys(desktop).sort(), ["alap", "hatter", "sobre", "zelmo08d1", "zelmo08d3", "zelmo08d4"]);
    const counts = {};
    const s = await open({ toMenu: false });
    await s.waitForWindow("sobre");
    counts.sobre = compare("sobre", await measure(s, "sobre"), desktop.sobre);
    await s.waitForWindow("alap");
    counts.alap = compare("alap", await measure(s, "alap"), desktop.alap);
    // The backdrop is the page: the whole viewport in its colour.
    assert.equal(desktop.hatter.maximised, true);
    const page = await s.page.evaluate(() => {
      const r = document.documentElement.getBoundingClientRect();
      return [r.width, r.height, getComputedStyle(document.body).backgroundColor];
    });
    assert.deepEqual(page, [1024, 768, "rgb(224, 224, 224)"]);
    for (const [button, window] of [["AniButton1", "zelmo08d1"], ["AniButton3", "zelmo08d3"], ["AniPushButton3", "zelmo08d4"]]) {
      await s.click("alap", button);
      await s.waitForWindow(window);
      counts[window] = compare(window, await measure(s, window), desktop[window]);
      await s.click(window, "Command3");
      await s.waitForWindow("alap");
    }
    console.log(`     controls compared: ${JSON.stringify(counts)}`);
  },
});
