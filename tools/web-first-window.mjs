// Writes first-window.js into a built web folder: the first window the
// folder's own module shows for the built-in lesson (its id, layout and
// state, with the names and descriptions of the pictures it uses), taken by
// running that module under node. The page draws it from there while the
// module is still on its way; the core then takes the window over. The
// folder's index.html gets the pictures it shows as preloads, and the window
// itself as markup, so that its first frame waits for no script.
//   node tools/web-first-window.mjs SITE_DIR
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { markupDocument } from "./web-markup.mjs";

const site = path.resolve(process.argv[2] ?? "");
if (!fs.existsSync(path.join(site, "zelmo.js"))) {
  console.error(`usage: node web-first-window.mjs SITE_DIR (with zelmo.js and zelmo.wasm)`);
  process.exit(2);
}

const { default: createZelmo } = await import(pathToFileURL(path.join(site, "zelmo.js")).href);
const shown = [];
const ui = {
  show: (id) => shown.push(id),
  screen: () => [1024 * 15, 768 * 15],  // the page draws no window from its place on the screen
};
const unexpected = (name) => () => { throw new Error(`the core called ${name} before its first window`); };
for (const name of ["beep", "render", "message", "announce", "focus", "placeCaret", "unload", "end"])
  ui[name] = unexpected(name);

const core = await createZelmo({
  zelmoUi: ui,
  instantiateWasm(imports, done) {
    WebAssembly.instantiate(fs.readFileSync(path.join(site, "zelmo.wasm")), imports)
      .then((r) => done(r.instance, r.module));
    return {};
  },
});
core.start();
if (shown.length !== 1) throw new Error(`the core showed ${shown.length} windows at start, not one`);

const id = shown[0];
const layout = core.layout(id), state = core.state(id);
// Every picture the window may ask for: the title bar's icon (1), pointers, pictures shown.
const ids = new Set([1]);
for (const c of layout.Controls) if (c.Cursor) ids.add(c.Cursor);
for (const s of Object.values(state.Controls)) if (s.Picture) ids.add(s.Picture);
const pictures = Object.fromEntries([...ids].sort((a, b) => a - b)
  .map((p) => [p, { name: core.pictureName(p), description: core.pictureDescription(p) }]));

const text = `// Written by the build (tools/web-first-window.mjs) from this folder's module:
// the built-in lesson's first window as the core shows it.
export const firstWindow = ${JSON.stringify({ id, layout, state, pictures })};
`;
const writeChanged = (file, content) => {
  if (!fs.existsSync(file) || fs.readFileSync(file, "utf8") !== content) fs.writeFileSync(file, content);
};
writeChanged(path.join(site, "first-window.js"), text);

// The page fetches the window's pictures with its scripts, and shows the
// window as served: the lines after each of the page's markers, written
// again on every run.
const page = path.join(site, "index.html");
let html = fs.readFileSync(page, "utf8");
const replaceAfter = (marker, old, lines) => {
  const at = html.indexOf(marker);
  if (at < 0) throw new Error(`${page} has no line ${marker}`);
  const rest = html.slice(at + marker.length).replace(old, "");
  html = html.slice(0, at + marker.length) + lines + rest;
};
const drawn = new Set([1]);  // the title bar's icon
for (const s of Object.values(state.Controls)) if (s.Picture && s.Visible) drawn.add(s.Picture);
const pictureUrl = (p) => `pictures/${pictures[p].name}.svg`;
replaceAfter("<!-- The first window's pictures. -->", /^(\n<link rel="preload" href="pictures\/[^"]*" as="image" fetchpriority="high">)*/,
             [...drawn].map((p) => `\n<link rel="preload" href="${pictureUrl(p)}" as="image" fetchpriority="high">`).join(""));
replaceAfter("<!-- The first window. -->", /^[^]*?(?=\n<\/main>)/, `\n${await servedWindow()}`);
writeChanged(page, html);

// The window as the page's own view draws it (window-view.js, in a document
// of the build's, tools/web-markup.mjs), hidden from assistive technology
// as the page's copy is, placed in the viewport by style.css (from its
// designed size, as fit.js places windows), with the script that leaves it
// out when another lesson is asked for and else keeps the starting line for
// a screen reader only. The page's scripts put their own copy in its place.
async function servedWindow() {
  globalThis.document = markupDocument();
  const { WindowView } = await import(pathToFileURL(path.join(site, "window-view.js")).href);
  const { designedSize } = await import(pathToFileURL(path.join(site, "fit.js")).href);
  const { askedLesson } = await import(pathToFileURL(path.join(site, "asked-lesson.js")).href);
  const host = {
    core: null, busy: false, focusing: false, focusMoving: false,
    dispatch() {}, raise() {}, later() {}, tick() {},
    pictureUrl,
    describe: (p) => pictures[p].description,
  };
  const view = new WindowView(host, id, layout);
  view.render(state);
  view.stack(0);
  view.setActive(true);
  view.root.setAttribute("aria-hidden", "true");
  const [w, h] = designedSize(layout);
  view.root.dataset.served = "";
  view.root.style["--served-width"] = `${w}px`;
  view.root.style["--served-height"] = `${h}px`;
  const script = `{
    const root = document.currentScript.previousElementSibling, asked = (${askedLesson})(location.search);
    if (asked.open || asked.address) root.remove();
    else document.getElementById("status").classList.add("visually-hidden");
  }`;
  const markup = view.root.outerHTML;
  view.detach();  // its timers
  delete globalThis.document;
  // On one line: the functions written in must hold no comment.
  if (script.includes("//")) throw new Error("a function written into the page holds a comment");
  return `${markup}\n<script>${script.replace(/\n\s*/g, " ")}</script>`;
}
