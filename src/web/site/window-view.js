// One window of the program on the page: built once from the core window's
// layout, brought up to date from its state by render(), which touches only
// what differs, and forwarding every event to the core.
import { accessShortcut } from "./access-keys.js";
import { texts } from "./texts.js";

export function cssColor(c) {
  const r = c & 0xff, g = (c >> 8) & 0xff, b = (c >> 16) & 0xff;
  return `rgb(${r}, ${g}, ${b})`;
}

export function cssFont(font, size = font.Size) {
  const pixels = Math.round((size * 96) / 72);
  return `${font.Italic ? "italic " : ""}${font.Bold ? "bold " : ""}${pixels}px "${font.Family}"`;
}

// A caption with its access key: "&Next" shows N underlined; "&&" is "&".
export function parseMnemonic(caption) {
  let text = "", key = "", at = -1;
  for (let i = 0; i < caption.length; ++i) {
    if (caption[i] === "&" && i + 1 < caption.length) {
      ++i;
      if (caption[i] !== "&" && at < 0) { at = text.length; key = caption[i]; }
    }
    text += caption[i];
  }
  return { text, key, at };
}

function setMnemonic(element, caption) {
  const { text, at } = parseMnemonic(caption);
  element.replaceChildren();
  if (at < 0) { element.append(text); return; }
  const u = document.createElement("u");
  u.textContent = text[at];
  element.append(text.slice(0, at), u, text.slice(at + 1));
}

// Code points of the first `units` UTF-16 units of text, and back.
const codePoints = (text, units) => [...text.slice(0, units)].length;
function units(text, points) {
  let u = 0;
  for (const ch of text) { if (points-- <= 0) break; u += ch.length; }
  return u;
}

let uid = 0;

export class WindowView {
  // host: { core, dispatch(fn), deferTick(key, fn), pictureUrl(id), describe(id), focusing, focusMoving }
  constructor(host, id, layout) {
    this.host = host;
    this.id = id;
    this.layout = layout;
    this.controls = new Map();  // key -> { layout, el, shown: {} }
    this.menuItems = new Map(); // key -> { el, shown: {} }
    this.timers = new Map();    // key -> { interval, enabled, handle }
    this.prefix = `w${id}-${++uid}`;
    this.build();
  }

  get core() { return this.host.core; }

  build() {
    const layout = this.layout;
    const root = document.createElement("section");
    root.className = "window";
    root.dataset.window = layout.Name;
    root.setAttribute("aria-labelledby", `${this.prefix}-caption`);
    root.style.font = cssFont(layout.Font);

    const bar = document.createElement("div");
    bar.className = "titlebar";
    const icon = document.createElement("img");
    icon.src = this.host.pictureUrl(1);
    icon.alt = "";
    const caption = document.createElement("h2");
    caption.className = "caption";
    caption.id = `${this.prefix}-caption`;
    bar.append(icon, caption);
    if (layout.CloseButton) {
      const close = document.createElement("button");
      close.type = "button";
      close.className = "close";
      close.textContent = "✕";
      close.setAttribute("aria-label", texts.PageCloseWindow);
      close.tabIndex = -1;
      close.addEventListener("click", () => this.host.dispatch(() => this.core.closeRequested(this.id)));
      bar.append(close);
    }
    root.append(bar);
    this.caption = caption;

    if (layout.Menus.length) root.append(this.buildMenus(layout.Menus));

    const canvas = document.createElement("div");
    canvas.className = "canvas";
    canvas.dataset.canvas = layout.Name;
    // The client size, places in pixels, the one-line boxes and the tab
    // order are the core's (ViewRules.hpp), as the desktop view has them.
    canvas.style.width = `${layout.Client.Width}px`;
    canvas.style.height = `${layout.Client.Height}px`;
    canvas.style.background = cssColor(layout.BackColor);
    root.append(canvas);
    this.canvas = canvas;

    for (const c of layout.Controls) {
      if (c.SourceOnly) continue;
      if (c.Kind === "Timer") {
        this.timers.set(c.Key, { ref: c, interval: 0, enabled: false, handle: 0 });
        continue;
      }
      const parent = (c.Parent && this.controls.get(c.Parent)?.el) || canvas;
      const el = this.makeControl(c);
      el.classList.add("ctl");
      el.dataset.control = c.Key;
      el.id = `${this.prefix}-${c.Key}`;
      el.style.left = `${c.Pixels.Left}px`;
      el.style.top = `${c.Pixels.Top}px`;
      el.style.width = `${c.Pixels.Width}px`;
      el.style.height = `${c.Pixels.Height}px`;
      if (c.Cursor) el.style.cursor = `url(${this.host.pictureUrl(c.Cursor)}) 11 1, pointer`;
      // Drawn only; a frame around other controls still shows them (the story's current picture).
      if (c.Decoration && layout.Controls.some((o) => o.Parent === c.Key)) el.setAttribute("role", "none");
      else if (c.Decoration) el.setAttribute("aria-hidden", "true");
      else if (c.Kind !== "Label") this.describe(el, c.AccessibleDescription);
      if (c.Hungarian) el.lang = "hu";
      el.addEventListener("focus", (e) => this.focusIn(c, e));
      parent.append(el);
      this.controls.set(c.Key, { layout: c, el, shown: {} });
    }

    for (const c of layout.Controls) {
      const buddy = c.Buddy && this.controls.get(c.Buddy);
      if (buddy) this.controls.get(c.Key).el.htmlFor = buddy.el.id;
    }
    // A window of its own for a screen reader, entered and named as the focus moves in.
    root.setAttribute("role", "dialog");
    this.tabOrder = layout.TabOrder.filter((key) => this.controls.has(key)).map((key) => this.controls.get(key).layout);

    root.addEventListener("keydown", (e) => this.windowKey(e));
    root.addEventListener("pointerdown", () => this.host.raise(this));
    this.root = root;
  }

  buildMenus(menus) {
    const bar = document.createElement("div");
    bar.className = "menubar";
    bar.setAttribute("role", "menubar");
    bar.setAttribute("aria-label", texts.PageMenuBar);
    const closeAll = () => {
      for (const t of bar.querySelectorAll(".menu-title")) t.setAttribute("aria-expanded", "false");
      for (const m of bar.querySelectorAll(".menu")) m.hidden = true;
    };
    this.closeMenus = closeAll;
    menus.forEach((menu, i) => {
      const holder = document.createElement("div");
      const title = document.createElement("button");
      title.type = "button";
      title.className = "menu-title";
      title.setAttribute("role", "menuitem");
      title.setAttribute("aria-haspopup", "menu");
      title.setAttribute("aria-expanded", "false");
      title.id = `${this.prefix}-menu${i}`;
      setMnemonic(title, menu.Caption);
      title.dataset.menu = parseMnemonic(menu.Caption).text;
      title.dataset.accessKey = parseMnemonic(menu.Caption).key.toLowerCase();
      const list = document.createElement("div");
      list.className = "menu";
      list.setAttribute("role", "menu");
      list.setAttribute("aria-labelledby", title.id);
      list.hidden = true;
      const open = () => {
        closeAll();
        list.hidden = false;
        title.setAttribute("aria-expanded", "true");
        list.querySelector("button:not(:disabled)")?.focus();
      };
      title.addEventListener("click", () => (list.hidden ? open() : closeAll()));
      title.addEventListener("keydown", (e) => {
        if (e.key === "ArrowDown") { e.preventDefault(); open(); }
      });
      for (const item of menu.Items) {
        const b = document.createElement("button");
        b.type = "button";
        b.setAttribute("role", item.Checkable ? "menuitemcheckbox" : "menuitem");
        if (item.Checkable) b.setAttribute("aria-checked", "false");
        b.dataset.control = item.Key;
        b.addEventListener("click", () => {
          closeAll();
          title.focus();
          this.host.dispatch(() => this.core.click(this.id, item.Name, item.Index));
        });
        list.append(b);
        this.menuItems.set(item.Key, { el: b, shown: {} });
      }
      list.addEventListener("keydown", (e) => {
        const items = [...list.querySelectorAll("button:not(:disabled)")];
        const at = items.indexOf(document.activeElement);
        if (e.key === "ArrowDown" || e.key === "ArrowUp") {
          e.preventDefault();
          const step = e.key === "ArrowDown" ? 1 : items.length - 1;
          items[(at + step) % items.length]?.focus();
        } else if (e.key === "Escape") {
          e.preventDefault();
          e.stopPropagation();
          closeAll();
          title.focus();
        }
      });
      list.addEventListener("focusout", (e) => {
        if (!holder.contains(e.relatedTarget)) closeAll();
      });
      holder.append(title, list);
      bar.append(holder);
    });
    return bar;
  }

  makeControl(c) {
    const ref = [this.id, c.Name, c.Index];
    const font = cssFont(c.Font);
    const colors = (el) => {
      if (c.ForeColor !== null) el.style.color = cssColor(c.ForeColor);
      el.style.background = c.BackColor !== null ? cssColor(c.BackColor) : "transparent";
    };
    switch (c.Kind) {
      case "TextBox": {
        if (c.StaticText) {
          const div = document.createElement("div");
          div.className = "text";
          div.style.font = font;
          div.style.textAlign = c.Alignment;
          if (!c.MultiLine) div.style.whiteSpace = "pre";
          return div;
        }
        const box = document.createElement(c.MultiLine ? "textarea" : "input");
        if (!c.MultiLine) box.type = "text";
        box.spellcheck = false;
        box.autocomplete = "off";
        box.setAttribute("autocapitalize", "off");
        box.style.font = font;
        box.style.textAlign = c.Alignment;
        if (c.Border) box.classList.add("bordered");
        if (c.VerticalScroll) box.classList.add("vscroll");
        if (c.MultiLine && c.OneLineHigh) box.classList.add("nowrap");
        if (c.MultiLine && c.OneLineHigh) box.wrap = "off";
        this.labelFor(box, c);
        // Every edit goes to the core, which says what the box now holds.
        box.addEventListener("keydown", (e) => this.boxKey(e, box, c));
        box.addEventListener("beforeinput", (e) => this.boxInsert(e, box, c));
        box.addEventListener("paste", (e) => this.boxPaste(e, box, c));
        // A composition is left alone until the input method commits it.
        box.addEventListener("input", (e) => { if (!e.isComposing) this.boxInput(box, c); });
        box.addEventListener("compositionend", () => this.boxInput(box, c));
        // A click that gives the box the focus leaves the caret where the
        // got-focus handler put it, not under the pointer.
        box.addEventListener("mousedown", () => {
          box.focusByMouse = document.activeElement !== box;
          box.coreCaret = null;
        });
        box.addEventListener("mouseup", () => {
          if (box.focusByMouse && box.coreCaret != null) box.setSelectionRange(box.coreCaret, box.coreCaret);
          box.focusByMouse = false;
        });
        for (const type of ["keyup", "mouseup", "select"])
          box.addEventListener(type, () => { this.reportCaret(box, c); this.snapToLine(box); });
        return box;
      }
      case "Label": {
        // The key help is a keypad a learner works, not a label.
        const label = document.createElement(c.ReportsClickedCharacter ? "div" : "label");
        label.style.font = font;
        label.style.textAlign = c.Alignment;
        if (c.Border) label.classList.add("bordered");
        colors(label);
        if (c.ReportsClickedCharacter) {
          label.classList.add("keypad");
          label.setAttribute("role", "group");
          label.addEventListener("click", (e) => {
            if (e.target !== label) return;
            const index = this.characterAt(label, e.clientX, e.clientY);
            this.host.dispatch(() => this.core.clickAt(...ref, index));
          });
        }
        return label;
      }
      case "Button":
      case "PictureButton": {
        const button = document.createElement("button");
        button.type = "button";
        button.style.font = font;
        if (c.AccessibleName) button.setAttribute("aria-label", c.AccessibleName);
        if (c.Kind === "PictureButton") {
          button.classList.add("picture");
          const face = document.createElement("img");
          face.src = this.host.pictureUrl(c.Picture);
          face.alt = "";
          const text = document.createElement("span");
          button.append(face, text);
          button.captionElement = text;
        } else {
          button.captionElement = button;
        }
        button.addEventListener("click", () => this.host.dispatch(() => this.core.click(...ref)));
        return button;
      }
      case "Image": {
        const img = document.createElement("img");
        img.alt = "";
        if (c.Stretch) img.classList.add("stretch");
        img.addEventListener("click", () => this.host.dispatch(() => this.core.click(...ref)));
        return img;
      }
      case "ComboBox": {
        const select = document.createElement("select");
        select.style.font = font;
        if (c.BackColor !== null) select.style.background = cssColor(c.BackColor);
        this.labelFor(select, c);
        select.addEventListener("change", () => {
          const item = select.selectedIndex;
          this.host.dispatch(() => this.core.choose(...ref, item));
        });
        return select;
      }
      case "Panel": {
        const panel = document.createElement("div");
        panel.classList.add("panel");
        panel.style.font = font;
        panel.style.justifyContent = { left: "flex-start", center: "center", right: "flex-end" }[c.Alignment];
        panel.style.textAlign = c.Alignment;
        colors(panel);
        const text = document.createElement("span");
        panel.append(text);
        panel.captionElement = text;
        return panel;
      }
    }
    return document.createElement("div");
  }

  // A control's description (its role in the window, or the task), read
  // after its name. The text is hidden: it is no content of the page.
  describe(el, text) {
    let d = document.getElementById(`${el.id}-description`);
    if (!text) { d?.remove(); el.removeAttribute("aria-describedby"); return; }
    if (!d) {
      d = document.createElement("span");
      d.hidden = true;
      d.id = `${el.id}-description`;
      this.canvas.append(d);
    }
    d.textContent = text;
    el.setAttribute("aria-describedby", d.id);
  }

  // A form field's accessible name, as a real <label for>: the label that
  // names it in the window (its buddy) does, else a hidden one with its name.
  labelFor(field, c) {
    if (!c.AccessibleName || this.layout.Controls.some((o) => o.Buddy === c.Key)) return;
    const label = document.createElement("label");
    label.className = "visually-hidden";
    label.htmlFor = `${this.prefix}-${c.Key}`;
    label.textContent = c.AccessibleName;
    this.canvas.append(label);
  }

  // ---- events -------------------------------------------------------------

  // A focus move the learner made; focus that comes back from a message box
  // or from outside the window runs the got-focus handler again.
  focusIn(c, e) {
    if (c.Kind === "TextBox" && !e.target.readOnly) this.lastBox = e.target;
    if (this.host.focusing) return;  // the core moved it and has run its handler
    const returned = !e.relatedTarget || !this.root.contains(e.relatedTarget);
    const el = e.target;
    const event = () => {
      if (document.activeElement !== el) return;
      return returned ? this.core.focusReturned(this.id, c.Name, c.Index)
                      : this.core.gotFocus(this.id, c.Name, c.Index);
    };
    if (this.host.busy) this.host.later(event);
    else this.host.dispatch(event);
  }

  // The selection, or the caret, in characters as shown.
  selection(box) {
    return [codePoints(box.value, box.selectionStart ?? 0), codePoints(box.value, box.selectionEnd ?? 0)];
  }

  // A key with a character goes to the core as typed.
  boxKey(e, box, c) {
    if (e.key === "Enter") {
      e.preventDefault();
      this.host.dispatch(() => this.core.enterPressed(this.id));
      return;
    }
    if (e.isComposing || e.ctrlKey || e.metaKey || e.altKey || box.readOnly) return;
    const chars = [...e.key];
    if (chars.length !== 1 || e.key.codePointAt(0) < 0x20 || e.key === "\u007f") return;
    e.preventDefault();
    if (this.host.busy) return;
    const [from, to] = this.selection(box);
    const code = e.key.codePointAt(0);
    this.host.dispatch(() => this.core.keyTyped(this.id, c.Name, c.Index, code, from, to));
  }

  // Text inserted other than by a key (an input method's commit outside a
  // composition, a screen reader, a replacement) goes to the core as it is.
  boxInsert(e, box, c) {
    if (e.isComposing || box.readOnly) return;
    if (e.inputType !== "insertText" && e.inputType !== "insertReplacementText") return;
    const text = e.data ?? e.dataTransfer?.getData("text/plain");
    if (text == null) return;
    e.preventDefault();
    if (this.host.busy) return;
    const [from, to] = this.selection(box);
    this.host.dispatch(() => this.core.textInserted(this.id, c.Name, c.Index, text, from, to));
  }

  boxPaste(e, box, c) {
    if (box.readOnly || !e.clipboardData) return;
    e.preventDefault();
    if (this.host.busy) return;
    const text = e.clipboardData.getData("text/plain");
    const [from, to] = this.selection(box);
    this.host.dispatch(() => this.core.textInserted(this.id, c.Name, c.Index, text, from, to));
  }

  // What the box holds after an edit of its own (deleting, undo, a drop, a
  // composition ended), as it is.
  boxInput(box, c) {
    if (this.host.busy) return;
    const text = box.value, caret = codePoints(text, box.selectionStart ?? 0);
    this.host.dispatch(() => this.core.textEdited(this.id, c.Name, c.Index, text, caret));
  }

  // A box a line high is scrolled by whole lines: it shows the caret's line
  // from its top or, when that line is empty, the line above with the word
  // on it; never a line cut in half.
  snapToLine(box) {
    if (!box.classList.contains("nowrap")) return;
    const lines = box.value.split("\n");
    let line = box.value.slice(0, box.selectionStart ?? 0).split("\n").length - 1;
    if (line > 0 && lines[line] === "") --line;
    box.style.paddingBottom = "";
    const height = box.scrollHeight / lines.length;
    // Room below the last line, so that every line can be scrolled to the top.
    if (lines.length > 1) box.style.paddingBottom = `${box.clientHeight}px`;
    box.scrollTop = Math.round(line * height);
  }

  // The caret the learner moved, unless the core has it there already; the
  // caret is not drawn from the core's state, so nothing is rendered for it.
  reportCaret(box, c) {
    if (this.host.busy) return;
    const shown = this.controls.get(c.Key).shown;
    const caret = codePoints(box.value, box.selectionStart ?? 0);
    if (shown.caret === caret) return;
    shown.caret = caret;
    this.core.caretMoved(this.id, c.Name, c.Index, caret);
  }

  // What Tab moves through now, in the window's tab order. The keypad's keys
  // come right after the box the learner last worked in, which is where they
  // type, so that no other box takes the focus on the way to them.
  tabTargets() {
    const targets = [];
    let keys = [];
    for (const c of this.tabOrder) {
      const el = this.controls.get(c.Key).el;
      if (el.hidden || el.disabled || el.offsetParent === null) continue;
      if (c.ReportsClickedCharacter) keys = [...el.querySelectorAll(".keypad-key")];
      else targets.push(el);
    }
    const box = targets.indexOf(this.lastBox);
    targets.splice(box < 0 ? targets.length : box + 1, 0, ...keys);
    return targets;
  }

  // Tab follows the window's tab order. Enter that no text box took: on a
  // button it presses the button (the browser does that), elsewhere the
  // default button.
  windowKey(e) {
    if (e.defaultPrevented) return;
    const t = e.target;
    if (e.key === "Tab" && !e.altKey && !e.ctrlKey && !e.metaKey && this.canvas.contains(t)) {
      const targets = this.tabTargets();
      if (!targets.length) return;
      e.preventDefault();
      const at = targets.indexOf(t);
      const next = at < 0 ? (e.shiftKey ? targets.length - 1 : 0)
                          : (at + (e.shiftKey ? targets.length - 1 : 1)) % targets.length;
      targets[next].focus();
      return;
    }
    if (e.key !== "Enter") return;
    if (t.tagName === "BUTTON" || t.tagName === "INPUT" || t.tagName === "TEXTAREA") return;
    e.preventDefault();
    this.host.dispatch(() => this.core.enterPressed(this.id));
  }

  // Which character of a one-line label's text lies under the point; -1 when none does.
  characterAt(label, x, y) {
    const node = label.firstChild;
    if (!node || node.nodeType !== Node.TEXT_NODE) return -1;
    const text = node.data, range = document.createRange();
    let index = 0;
    for (let i = 0; i < text.length; ++index) {
      const n = text.codePointAt(i) > 0xffff ? 2 : 1;
      range.setStart(node, i);
      range.setEnd(node, i + n);
      const r = range.getBoundingClientRect();
      if (x >= r.left && x < r.right && y >= r.top - 2 && y < r.bottom + 2) return index;
      i += n;
    }
    return -1;
  }

  // The keys of the on-screen keypad: a real button over each letter's
  // stretch of the key-help line, placed once the line's text is laid out.
  layoutKeypad(label, ref) {
    const node = label.firstChild;
    if (!node || node.nodeType !== Node.TEXT_NODE || label.hidden) return;
    for (const old of label.querySelectorAll(".keypad-key")) old.remove();
    const box = label.getBoundingClientRect(), range = document.createRange();
    const scale = box.width / label.offsetWidth || 1;  // the window may be scaled to fit
    for (const key of this.host.keypad()) {
      range.setStart(node, units(node.data, key.First));
      range.setEnd(node, units(node.data, key.End));
      const r = range.getBoundingClientRect();
      const b = document.createElement("button");
      b.type = "button";
      b.className = "keypad-key";
      b.setAttribute("aria-label", key.Name);
      b.dataset.key = key.Name;
      Object.assign(b.style, { left: `${(r.left - box.left) / scale - label.clientLeft}px`, width: `${r.width / scale}px` });
      b.addEventListener("click", () => this.host.dispatch(() => this.core.clickAt(...ref, key.First)));
      label.append(b);
    }
    label.keypadText = node.data;
  }

  // ---- rendering ------------------------------------------------------------

  render(state) {
    if (!state) return;
    const p = state.Props;
    if (this.caption.textContent !== p.Caption) this.caption.textContent = p.Caption;
    this.root.classList.toggle("hourglass", p.Pointer === "Hourglass");
    this.topmost = p.Topmost;
    for (const [key, s] of Object.entries(state.Controls)) {
      if (s.Kind === "MenuItem") this.renderMenuItem(key, s);
      else if (s.Kind === "Timer") this.renderTimer(key, s);
      else {
        const c = this.controls.get(key);
        if (c) this.renderControl(c, s);
      }
    }
  }

  // Brings one control up to date; says whether anything changed.
  renderControl(c, s) {
    const { shown } = c;
    let changed = false;
    const set = (name, value, apply) => {
      if (shown[name] !== value) { shown[name] = value; apply(value); changed = true; }
    };
    this.applyControl(c, s, set, () => { changed = true; });
    return changed;
  }

  // A button disabled while it has the focus, with the focus about to move
  // on, keeps the focus until then (shown and told as disabled; the core
  // takes no click of a disabled button): else the focus falls to the page in
  // between, and a screen reader says the page and the window again before
  // the control that takes it. A box is disabled at once: it must take no
  // typing.
  setEnabled(el, enabled) {
    el.removeAttribute("aria-disabled");
    if (enabled || el.tagName !== "BUTTON" || document.activeElement !== el || !this.host.focusMoving) {
      el.disabled = !enabled;
      return;
    }
    el.setAttribute("aria-disabled", "true");
    el.addEventListener("blur", () => {
      if (el.getAttribute("aria-disabled") !== "true") return;
      el.removeAttribute("aria-disabled");
      el.disabled = true;
    }, { once: true });
  }

  applyControl(c, s, set, touched) {
    const { el, shown, layout } = c;
    set("visible", s.Visible, (v) => { el.hidden = !v; });
    if ("disabled" in el) set("enabled", s.Enabled, (v) => this.setEnabled(el, v));
    else set("enabled", s.Enabled, (v) => { el.style.opacity = v ? "" : "0.55"; });
    switch (s.Kind) {
      case "TextBox": {
        const text = s.Text;
        set("colors", `${s.ForeColor}/${s.BackColor}`, () => {
          el.style.color = cssColor(s.ForeColor);
          el.style.background = cssColor(s.BackColor);
        });
        set("font", s.FontSize, (size) => { el.style.font = cssFont(layout.Font, size); });
        if (layout.StaticText) {
          set("text", text, (t) => { el.textContent = t; });
          break;
        }
        set("description", s.Description || layout.AccessibleDescription, (d) => this.describe(el, d));
        set("locked", s.Locked, (v) => { el.readOnly = v; });
        // Never set it when it matches: that moves the caret.
        if (el.value !== text) { el.value = text; touched(); }
        shown.caret = s.Caret;  // where the core has it
        break;
      }
      case "Button":
        set("caption", s.Caption, (v) => {
          setMnemonic(el.captionElement, v);
          el.dataset.accessKey = parseMnemonic(v).key.toLowerCase();
          this.applyAccessKey(el);
          if (!layout.AccessibleName) el.setAttribute("aria-label", parseMnemonic(v).text);
        });
        set("default", s.Default, (v) => el.classList.toggle("default", v));
        break;
      case "Label":
        set("caption", s.Caption, (v) => {
          if (el.captionElement) el.captionElement.textContent = v;
          else el.textContent = v;
        });
        set("description", s.Description || layout.AccessibleDescription, (d) => this.describe(el, d));
        if (layout.ReportsClickedCharacter && s.Visible && el.keypadText !== el.firstChild?.data) {
          const ref = [this.id, layout.Name, layout.Index];
          this.layoutKeypad(el, ref);
          document.fonts.ready.then(() => { el.keypadText = null; this.layoutKeypad(el, ref); });
        }
        break;
      case "Image":
        set("picture", s.Picture, (id) => {
          if (id) el.src = this.host.pictureUrl(id);
          else el.removeAttribute("src");
          el.alt = id ? this.host.describe(id) : "";
          el.style.visibility = id ? "" : "hidden";
        });
        set("border", s.Border, (v) => el.classList.toggle("bordered", v));
        break;
      case "ComboBox": {
        const items = s.Items.join("\n");
        set("items", items, () => {
          el.replaceChildren(...s.Items.map((t) => new Option(t, t)));
        });
        if (s.ListIndex >= 0 && el.selectedIndex !== s.ListIndex) { el.selectedIndex = s.ListIndex; touched(); }
        break;
      }
    }
  }

  // The caret the core put in a box (characters as shown, -1 the end with
  // the last line in view), once the box shows its text. The core knows it.
  placeCaret(key, position) {
    const el = this.controls.get(key)?.el;
    if (!el || !("setSelectionRange" in el)) return;
    const end = position === -1;
    const at = end ? el.value.length : units(el.value, position);
    el.setSelectionRange(at, at);
    el.coreCaret = at;
    if (end && el.scrollHeight > el.clientHeight) el.scrollTop = el.scrollHeight;
    this.snapToLine(el);
  }

  renderMenuItem(key, s) {
    const item = this.menuItems.get(key);
    if (!item) return;
    const { el, shown } = item;
    if (shown.caption !== s.Caption) { shown.caption = s.Caption; setMnemonic(el, s.Caption); }
    if (el.getAttribute("role") === "menuitemcheckbox" && el.getAttribute("aria-checked") !== String(s.Checked))
      el.setAttribute("aria-checked", String(s.Checked));
    if (el.disabled !== !s.Enabled) el.disabled = !s.Enabled;
  }

  renderTimer(key, s) {
    const t = this.timers.get(key);
    if (!t || (t.interval === s.Interval && t.enabled === s.Enabled)) return;
    clearInterval(t.handle);
    t.interval = s.Interval;
    t.enabled = s.Enabled;
    if (s.Enabled && s.Interval > 0) {
      const { Name, Index } = t.ref;
      t.handle = setInterval(() => this.host.tick(this, key, () => this.core.tick(this.id, Name, Index)),
                             s.Interval);
    }
  }

  // Its place in the stack (0 the lowest), above every window that does not
  // stay on top if it does.
  stack(place) {
    const zIndex = String((this.topmost ? 1000 : 0) + place + 1);
    if (this.root.style.zIndex !== zIndex) this.root.style.zIndex = zIndex;
  }

  // The window on top shows as active. Access keys (access-keys.js) work in
  // it only: two windows on the page may use the same letter. The page
  // handles them; the control tells assistive technology its key.
  setActive(active) {
    this.root.classList.toggle("active", active);
    if (this.active === active) return;
    this.active = active;
    for (const el of this.root.querySelectorAll("[data-access-key]")) this.applyAccessKey(el);
  }

  applyAccessKey(el) {
    const shortcut = this.active && el.dataset.accessKey ? accessShortcut(el.dataset.accessKey) : "";
    if (shortcut) { if (el.getAttribute("aria-keyshortcuts") !== shortcut) el.setAttribute("aria-keyshortcuts", shortcut); }
    else if (el.hasAttribute("aria-keyshortcuts")) el.removeAttribute("aria-keyshortcuts");
  }

  element(key) { return this.controls.get(key)?.el ?? null; }

  // The core unloaded the window: no more events, no timers.
  detach() {
    for (const t of this.timers.values()) clearInterval(t.handle);
    this.root.remove();
  }
}
