// Windows fit the viewport: a window larger than the room below the page's
// bar is scaled as a whole (its designed layout and proportions kept), one
// that fits is shown at its designed size, centred. When an on-screen
// keyboard takes part of the viewport, the scale stays and the window moves
// so that the box being typed in stays visible.

// Nothing here reads a laid-out size: a window's size comes from its layout
// (the client size the core works out, ClientSize in ViewRules.hpp) and the
// frame style.css draws round it, so placing a window before the first frame
// costs no layout of its own.
const kFrame = 2 * (1 + 3);  // .window: its border and padding, each side
const kTitleBar = 22;        // .titlebar
const kMenuBar = 20;         // .menubar
const kBackdropBar = 22;     // #backdrop-bar

const scales = new WeakMap();  // window root -> its scale
const sizes = new WeakMap();   // window root -> its designed size [width, height]
let width = 0, height = 0;     // the viewport the windows were fitted to

const barHeight = () => (document.getElementById("backdrop-bar") ? kBackdropBar : 0);
// The page never scrolls (#desk clips the windows), so the viewport has no scroll bars.
const viewport = () => [window.innerWidth, window.innerHeight];

export const scaleOf = (root) => scales.get(root) ?? 1;

// A window's designed size, frame included, from its layout.
export function designedSize(layout) {
  return [layout.Client.Width + kFrame, layout.Client.Height + kFrame + kTitleBar + (layout.Menus.length ? kMenuBar : 0)];
}

// Places a window of designed size w x h in a viewport vw x vh below a bar
// `bar` high; returns its scale. style.css places the first window as
// served in the same way, before any script has run.
function placeWindow(root, w, h, vw, vh, bar) {
  const scale = Math.min(1, vw / w, (vh - bar) / h);
  root.style.transformOrigin = "0 0";
  root.style.transform = scale < 1 ? `scale(${scale})` : "";
  root.style.left = `${Math.max(0, Math.floor((vw - w * scale) / 2))}px`;
  root.style.top = `${Math.max(bar, Math.floor((vh - h * scale) / 2))}px`;
  return scale;
}

export function fitWindow(root, size = sizes.get(root)) {
  if (!size) return;
  sizes.set(root, size);
  const [vw, vh] = viewport();
  scales.set(root, placeWindow(root, ...size, vw, vh, barHeight()));
}

export function fitAll() {
  [width, height] = viewport();
  for (const root of document.querySelectorAll("section.window")) fitWindow(root);
}

const typingIn = () => {
  const el = document.activeElement;
  return el?.matches?.("input, textarea") && !el.readOnly && el.closest("section.window") ? el : null;
};

// Moves the window of the box so that the box is inside the visible part of
// the viewport.
function keepInView(box) {
  const root = box.closest("section.window");
  const view = window.visualViewport;
  const top = (view?.offsetTop ?? 0) + barHeight(), bottom = (view?.offsetTop ?? 0) + (view?.height ?? window.innerHeight);
  const r = box.getBoundingClientRect();
  let shift = 0;
  if (r.bottom > bottom - 4) shift = bottom - 4 - r.bottom;
  if (r.top + shift < top) shift = top - r.top;
  if (shift) root.style.top = `${parseFloat(root.style.top) + shift}px`;
}

function resized() {
  const [vw, vh] = viewport();
  const box = typingIn();
  // Only the height went down while a box is typed in: an on-screen keyboard.
  if (box && vw === width && vh < height) { keepInView(box); return; }
  fitAll();
  if (box) keepInView(box);
}

export function installFit() {
  window.addEventListener("resize", resized);
  window.visualViewport?.addEventListener("resize", () => { const box = typingIn(); if (box) keepInView(box); });
  document.addEventListener("focusin", () => {
    const box = typingIn();
    const view = window.visualViewport;
    if (box && (window.innerHeight < height || (view && view.height < window.innerHeight - 1))) keepInView(box);
  });
}
