// Zelmo in the browser: starts the core (WebAssembly), implements its UI port
// on the page and runs one event at a time through it.
import { showMessage } from "./message-box.js";
import { WindowView } from "./window-view.js";
import { registerOffline, startOffline } from "./offline.js";
import { guardLeaving } from "./leave-guard.js";
import { designedSize, fitAll, fitWindow, installFit } from "./fit.js";
import { installAccessKeys } from "./access-keys.js";
import { texts } from "./texts.js";
import { firstWindow } from "./first-window.js";
import { askedLesson } from "./asked-lesson.js";

const desk = document.getElementById("desk");
const views = new Map();  // window id -> WindowView
const order = [];         // views, bottom to top
let core = null;
// Until the core is up, the built-in lesson's first window is drawn from the
// copy the build took of it from the core (first-window.js); the core takes
// that view over as it shows the window. Events on it wait for the core; to
// assistive technology it is not there yet (the page says it is starting).
const copied = {
  layout: (id) => (id === firstWindow.id ? firstWindow.layout : null),
  state: (id) => (id === firstWindow.id ? firstWindow.state : null),
  pictureName: (id) => firstWindow.pictures[id].name,
  pictureDescription: (id) => firstWindow.pictures[id].description,
  holdsWork: () => false,
};
const drawnFrom = () => core ?? copied;
const waiting = [];  // events on the copied window, for the core
let copiedView = null;
let running = false;      // an event is running in the core
let openBoxes = 0;        // message boxes open: the core waits on the learner
const busy = () => running || openBoxes > 0;
const pendingEvents = [];
let pendingFocus = null;
let pendingAnnouncement = null;
let announcedAt = -Infinity;
let focusTimer = null;
const kDescriptionFirst = 100;  // ms
const pendingCarets = new Map();  // window id -> [[key, position]], placed once rendered
let startupWindow = null;
let backdropCaption = "";
let audio = null;
let z = 0;

// Where the page is, for a module of the same site that watches it (the
// tests' copy of the site has one; the served site none): the core once it
// is made, ready once the first windows are shown, ended once the program
// has ended.
export const page = {
  core: null, views, dispatch, ready: false, ended: false, startedIn: 0,
  get busy() { return busy(); },
  get focusPending() { return focusTimer !== null; },
};

// ---- the UI port the core calls --------------------------------------------

const ui = {
  beep() {
    try {
      audio ??= new AudioContext();
      const osc = audio.createOscillator(), gain = audio.createGain();
      osc.frequency.value = 880;
      gain.gain.setValueAtTime(0.2, audio.currentTime);
      gain.gain.exponentialRampToValueAtTime(0.001, audio.currentTime + 0.15);
      osc.connect(gain).connect(audio.destination);
      osc.start();
      osc.stop(audio.currentTime + 0.15);
    } catch { /* no audio: no beep */ }
  },
  render() { renderAll(); },
  // The box returns at once; once it is closed, what followed it in the core
  // runs as an event of its own.
  message(text, icon, title, id) {
    ++openBoxes;
    showMessage(core.addressPieces(text), icon, title).then(() => {
      --openBoxes;
      run(() => core.messageClosed(id));
    });
  },
  // A screen reader is to say `text` of a control (the window, for no name).
  // The control's description says it when the focus moves there, or as it
  // changes on the control that has the focus; else (the window, the same
  // text again) a live region does.
  // Controls come by their key, as in the layout.
  announce(windowId, key, text) {
    const before = descriptionOf(key ? views.get(windowId)?.element?.(key) : null);
    const focused = document.activeElement;
    announcedAt = performance.now();  // a focus move from here on waits for the description
    renderAll();  // the description in place before the handler moves the focus
    pendingAnnouncement = { windowId, key, text, focused, before };
  },
  // The focus moves when the handler has run (its announcement first).
  focus(windowId, key) {
    pendingFocus = { windowId, key };
    if (!busy()) applyFocus();
  },
  placeCaret(windowId, key, position) {
    if (!pendingCarets.has(windowId)) pendingCarets.set(windowId, []);
    pendingCarets.get(windowId).push([key, position]);
  },
  show(windowId) {
    const layout = drawnFrom().layout(windowId);
    if (!layout) return;
    if (layout.Controls.length === 0) {  // the backdrop: the page itself
      document.body.style.background = cssBackdrop(layout.BackColor);
      backdropCaption = drawnFrom().state(windowId).Props.Caption;
      views.set(windowId, { backdrop: true, id: windowId });
      showBackdropBar(windowId);
      fitAll();
      updateTitle();
      return;
    }
    let view = views.get(windowId);
    if (!view) {
      view = new WindowView(host, windowId, layout);
      views.set(windowId, view);
      desk.append(view.root);
      renderView(windowId, view);
      place(view);
      view.needsFocus = true;
    } else {
      renderView(windowId, view);
    }
    raise(view);
    if (pendingFocus?.windowId === windowId) applyFocus();
    // The first window is the start-up window; once the next one (the main
    // menu) is up, the rest of the program may be fetched for offline use.
    startupWindow ??= windowId;
    if (windowId !== startupWindow) setTimeout(registerOffline);
    offerOpening();
  },
  unload(windowId) {
    pendingCarets.delete(windowId);
    const view = views.get(windowId);
    views.delete(windowId);
    if (!view) return;
    if (view.backdrop) {
      document.body.style.background = "";
      backdropCaption = "";
      document.getElementById("backdrop-bar")?.remove();
    } else {
      view.detach();
      order.splice(order.indexOf(view), 1);
    }
    updateTitle();
    offerOpening();
  },
  end() {
    guardLeaving(false);
    for (const id of [...views.keys()]) ui.unload(id);
    const status = document.createElement("p");
    status.id = "status";
    status.setAttribute("role", "status");
    status.textContent = texts.PageEnded;
    desk.replaceChildren(status);
    document.title = texts.PageTitle;
    page.ended = true;
  },
  screen() {
    return [window.innerWidth * core.twipsPerPixel, window.innerHeight * core.twipsPerPixel];
  },
};

// The backdrop's own title bar, along the top of the page: its caption and
// its close button, which is how a learner leaves when no window is left.
function showBackdropBar(windowId) {
  if (document.getElementById("backdrop-bar")) return;
  const bar = document.createElement("header");
  bar.id = "backdrop-bar";
  const caption = document.createElement("span");
  caption.className = "caption";
  caption.textContent = backdropCaption;
  const close = document.createElement("button");
  close.type = "button";
  close.className = "close";
  close.textContent = "✕";
  close.setAttribute("aria-label", texts.PageCloseProgram);
  close.addEventListener("click", () => dispatch(() => core.closeRequested(windowId)));
  bar.append(caption, openControl(), close);
  document.body.prepend(bar);
  offerOpening();
}

// The bar's button that opens a lesson file from the disk in place of the
// lesson taught. It is offered while the main menu is up, where a lesson
// starts and no exercise's work would be lost.
function openControl() {
  const input = lessonFileInput();
  input.id = "open-lesson-file";
  input.hidden = true;
  input.addEventListener("change", () => {
    const file = input.files?.[0];
    input.value = "";  // the same file may be chosen again
    if (file) lessonText(file).then((text) => dispatch(() => openLesson(text, file.name)));
  });
  const button = document.createElement("button");
  button.type = "button";
  button.className = "open";
  button.textContent = texts.PageOpenLessonFile;
  button.setAttribute("aria-controls", input.id);
  button.addEventListener("click", () => { if (!busy()) input.click(); });
  const span = document.createElement("span");
  span.className = "open-lesson";
  span.append(button, input);
  return span;
}

// The button is shown while the main menu is up.
function offerOpening() {
  const control = document.querySelector("#backdrop-bar .open-lesson");
  if (!control) return;
  const menuUp = [...views.values()].some((v) => v.layout?.Name === "alap");
  control.hidden = !menuUp;
}

// Another lesson from a file: its problems in a box, the lesson taught kept;
// or the program starts again on it, from its start-up window.
function openLesson(text, name) {
  const problems = core.checkLesson(text, name);
  if (problems) {
    const exclamation = 1;  // the core's MessageIcon::Exclamation
    ++openBoxes;
    showMessage(core.addressPieces(`${filled(texts.PageLessonRefused, name)}\n${problems.trimEnd()}`),
                exclamation, "").then(() => {
      --openBoxes;
      run(() => {});  // nothing follows the box in the core: the page is brought up to date
    });
    return;
  }
  for (const id of [...views.keys()]) ui.unload(id);
  pendingFocus = null;
  pendingCarets.clear();
  pendingEvents.length = 0;  // they were for the windows of the lesson replaced
  core.startWithLesson(text, name);
}

function cssBackdrop(c) {
  return `rgb(${c & 0xff}, ${(c >> 8) & 0xff}, ${(c >> 16) & 0xff})`;
}

// ---- what the views need ----------------------------------------------------

const pictureNames = new Map();
let keypadKeys = null;
const host = {
  get core() { return core; },
  get busy() { return busy(); },
  focusing: false,
  get focusMoving() { return pendingFocus !== null || focusTimer !== null; },
  dispatch,
  raise,
  pictureUrl(id) {
    if (!pictureNames.has(id)) pictureNames.set(id, drawnFrom().pictureName(id));
    return `pictures/${pictureNames.get(id)}.svg`;
  },
  describe(id) { return drawnFrom().pictureDescription(id); },
  keypad() { return (keypadKeys ??= core.keyHelpKeypad()); },
  // A timer fires. Timers keep ticking under a message box (the logo
  // animation does), as on the desktop.
  tick(view, key, fn) {
    if (core && views.get(view.id) === view && !running) run(fn);
  },
  // An event that arrives while another runs, to be run after it.
  later(fn) { pendingEvents.push(fn); },
};

// Runs one event of the learner's in the core. While a message box is open,
// no other input reaches the core.
function dispatch(fn) {
  if (!core) { if (views.size) waiting.push(fn); return; }
  if (!busy()) run(fn);
}

// Runs one event in the core, then brings every window up to date; the
// events that came meanwhile run after it, once no box is open.
function run(fn) {
  running = true;
  try {
    fn();
  } catch (e) {
    console.error(e);
  } finally {
    running = false;
  }
  renderAll();
  while (!busy() && pendingEvents.length) run(pendingEvents.shift());
}

// Renders a view from the core's state, then places the carets the core asked for.
function renderView(id, view) {
  view.render(drawnFrom().state(id));
  const carets = pendingCarets.get(id);
  pendingCarets.delete(id);
  for (const [key, position] of carets ?? []) view.placeCaret(key, position);
}

function renderAll() {
  for (const [id, view] of views) if (!view.backdrop) renderView(id, view);
  restack();
  updateTitle();
  applyFocus();
  guardLeaving(drawnFrom().holdsWork());
  focusOpened();
  sayAnnouncement();
}

// A window just opened takes the focus, on its first control, unless the
// core put it somewhere in the window already.
function focusOpened() {
  for (const view of order) {
    if (!view.needsFocus || busy()) continue;
    view.needsFocus = false;
    if (view !== order.at(-1) || view.root.contains(document.activeElement)) continue;
    view.tabTargets()[0]?.focus();
  }
}

function sayAnnouncement() {
  const a = pendingAnnouncement;
  if (!a) return;
  pendingAnnouncement = null;
  const el = a.key ? views.get(a.windowId)?.element?.(a.key) : null;
  if (a.key && !(el && document.activeElement === el && a.focused === el)) return;
  // The focused control's description that now says it is read as it
  // changes; the live region would say it a second time.
  if (descriptionOf(el) === a.text && a.before !== a.text) return;
  // A list says its new entry itself.
  if (el?.tagName === "SELECT" && el.selectedOptions[0]?.textContent === a.text) return;
  const p = document.createElement("p");
  p.textContent = a.text;
  announcer().replaceChildren(p);
}

function descriptionOf(el) {
  const id = el?.getAttribute("aria-describedby");
  return id ? document.getElementById(id)?.textContent : undefined;
}

// The live region: there before anything is said in it, so that screen
// readers watch it.
function announcer() {
  let live = document.getElementById("announcer");
  if (!live) {
    live = document.createElement("div");
    live.id = "announcer";
    live.className = "visually-hidden";
    live.setAttribute("aria-live", "polite");
    document.body.append(live);
  }
  return live;
}

function applyFocus() {
  if (!pendingFocus) return;
  const view = views.get(pendingFocus.windowId);
  const el = view?.element?.(pendingFocus.key);
  if (!el || el.hidden || el.disabled) return;
  pendingFocus = null;
  if (document.activeElement === el) return;
  // A control whose description just took a task gets the focus a moment
  // later: a screen reader that had the focus before the description would
  // read the task twice (with the focus, then as the description changes).
  if (performance.now() - announcedAt < kDescriptionFirst) {
    clearTimeout(focusTimer);
    focusTimer = setTimeout(() => {
      focusTimer = null;
      if (!busy() && el.isConnected && !el.hidden && !el.disabled) focusNow(el);
    }, kDescriptionFirst);
    return;
  }
  focusNow(el);
}

function focusNow(el) {
  host.focusing = true;
  try { el.focus(); } finally { host.focusing = false; }
}

// Windows are centred in the viewport, scaled down where it is too small (fit.js).
function place(view) {
  fitWindow(view.root, designedSize(view.layout));
}

function raise(view) {
  const at = order.indexOf(view);
  if (at >= 0) order.splice(at, 1);
  order.push(view);
  restack();
}

// Stacking: the last raised on top, windows that stay on top above all others.
function restack() {
  order.forEach((v, i) => v.stack(i));
  const top = [...order].sort((a, b) => a.root.style.zIndex - b.root.style.zIndex).at(-1);
  for (const v of order) v.setActive(v === top);
  z = order.length;
}

// The tab's title follows the caption of the window on top.
function updateTitle() {
  const top = [...order].sort((a, b) => a.root.style.zIndex - b.root.style.zIndex).at(-1);
  const caption = top ? top.caption.textContent : backdropCaption;
  if (caption && document.title !== caption) document.title = caption;
}

installFit();
installAccessKeys();

// The page's one line of its own, made again where it was taken away.
function statusLine() {
  let status = document.getElementById("status");
  if (!status) {
    status = document.createElement("p");
    status.id = "status";
    status.setAttribute("role", "status");
    document.getElementById("desk").append(status);
  }
  return status;
}

function say(sentence) {
  statusLine().textContent = sentence;
}

async function main() {
  const startedAt = performance.now();
  if (typeof WebAssembly !== "object") {
    dropServedWindow();
    say(texts.PageNoWebAssembly);
    return;
  }
  // The module is compiled and instantiated while the service worker is
  // asked about a newer version (the core calls the page only once started);
  // the first window needs none of it.
  const starting = import("./zelmo.js").then(({ default: createZelmo }) => createZelmo({ zelmoUi: ui }));
  starting.catch(() => {});  // awaited below, after the worker's answer
  const asked = askedLesson(location.search);
  // The copy takes the served window's place in this same task: the page's
  // first frame is then the copy's, laid out once (waiting for a frame
  // first drew it later; see the README).
  if (!asked.open && !asked.address) showCopiedWindow();
  else dropServedWindow();
  if (await startOffline(() => !!core?.holdsWork())) return;
  announcer();
  core = await starting;
  document.getElementById("status")?.remove();
  copiedView?.root.removeAttribute("aria-hidden");
  page.startedIn = performance.now() - startedAt;
  page.core = core;
  const lesson = await chosenLesson();
  if (lesson === null) return;
  running = true;
  let refused = "";
  try {
    if (lesson) refused = core.startWithLesson(lesson.text, lesson.name);
    else core.start();
  } finally { running = false; }
  if (refused) {
    refuse(filled(texts.PageLessonRefused, lesson.name), refused);
    return;
  }
  renderAll();
  page.ready = true;
  for (const fn of waiting.splice(0)) dispatch(fn);
}

// The page as served holds the first window (the build wrote it in), and
// keeps the starting line for a screen reader only; the page's own copy
// takes its place in one task, or the page says why it shows none.
const servedWindow = () => document.querySelector("#desk > section.window[data-served]");

function dropServedWindow() {
  servedWindow()?.remove();
  document.getElementById("status")?.classList.remove("visually-hidden");
}

function showCopiedWindow() {
  const served = servedWindow();
  if (!served) return;  // taken over already, or the page could not start
  served.remove();
  ui.show(firstWindow.id);
  copiedView = views.get(firstWindow.id);
  copiedView.root.setAttribute("aria-hidden", "true");
  document.getElementById("status")?.classList.add("visually-hidden");
}

// The lesson the page asks for: ?lesson=URL (of this site only), ?open (a
// file chosen from the disk), or none (undefined: the built-in lesson 8).
// null when there is none to start, and the page says why.
async function chosenLesson() {
  const { open, address } = askedLesson(location.search);
  if (open) return pickedLesson();
  if (!address) return undefined;
  let url;
  try { url = new URL(address, location.href); } catch { url = null; }
  if (!url || url.origin !== location.origin) {
    say(filled(texts.PageLessonElsewhere, address));
    return null;
  }
  try {
    const response = await fetch(url);
    if (!response.ok) throw new Error(String(response.status));
    return { text: await response.text(), name: url.pathname.split("/").at(-1) || address };
  } catch {
    say(filled(texts.PageLessonNotFetched, address));
    return null;
  }
}

// A lesson file from the disk, chosen with the page's file chooser.
function pickedLesson() {
  const status = statusLine();
  status.textContent = "";
  const label = document.createElement("label");
  label.textContent = texts.PageOpenLesson;
  const input = lessonFileInput();
  label.append(input);
  status.append(label);
  input.focus();
  return new Promise((resolve) => {
    input.addEventListener("change", async () => {
      const file = input.files?.[0];
      if (!file) return;
      status.remove();
      resolve({ text: await lessonText(file), name: file.name });
    });
  });
}

function lessonFileInput() {
  const input = document.createElement("input");
  input.type = "file";
  input.accept = ".toml,text/plain";
  return input;
}

// A lesson file's text; of a file larger than a lesson may be, only enough
// for the core to say so.
function lessonText(file) {
  return file.slice(0, core.largestLessonFile + 1).text();
}

// A text of the catalogue with its {1}, {2}... filled in.
function filled(text, ...values) {
  return text.replace(/\{(\d+)\}/g, (whole, n) => values[n - 1] ?? whole);
}

function refuse(sentence, problems) {
  const status = statusLine();
  status.textContent = sentence;
  const list = document.createElement("pre");
  list.textContent = problems;
  status.append(list);
}

main().catch((e) => {
  for (const id of [...views.keys()]) ui.unload(id);  // a window that would never answer
  dropServedWindow();
  statusLine().classList.remove("visually-hidden");
  say(texts.PageCouldNotStart);
  console.error(e);
});
