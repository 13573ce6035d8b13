// Just enough of a document for the page's window view (window-view.js) to
// build a window and draw its state under node, and for the build to write
// that window as markup (outerHTML) into the page as served. Only what the
// view does to a window at start is here; anything else it asks for throws,
// so that a change of the first window that needs more fails the build
// rather than writing a window the browser would draw otherwise.

const kVoid = new Set(["img", "input", "br", "hr", "meta", "link"]);
const kFormFields = new Set(["button", "input", "select", "textarea"]);
// Properties the view sets that stand for attributes, and booleans among them.
const kReflected = { id: "id", className: "class", src: "src", alt: "alt", type: "type", lang: "lang",
  htmlFor: "for", tabIndex: "tabindex", title: "title", wrap: "wrap", autocomplete: "autocomplete" };
const kBoolean = { hidden: "hidden", disabled: "disabled", readOnly: "readonly" };
const kBooleanAttributes = new Set(Object.values(kBoolean));
// Properties the view keeps on its elements for itself.
const kOwn = new Set(["captionElement", "keypadText", "focusByMouse", "coreCaret"]);

const escapeText = (t) => t.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/\u00a0/g, "&nbsp;");
const escapeAttribute = (t) => t.replace(/&/g, "&amp;").replace(/"/g, "&quot;").replace(/\u00a0/g, "&nbsp;");
const kebab = (name) => name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`);

class Text {
  constructor(data) { this.data = String(data); this.parentNode = null; }
  get textContent() { return this.data; }
  get outerHTML() { return escapeText(this.data); }
}

class Element {
  constructor(document, tag) {
    this.ownerDocument = document;
    this.localName = tag;
    this.attributes = new Map();
    this.childNodes = [];
    this.parentNode = null;
    this.style = styleOf(this);
    this.classList = classListOf(this);
    this.dataset = datasetOf(this);
  }

  get tagName() { return this.localName.toUpperCase(); }
  getAttribute(name) { return this.attributes.get(name) ?? null; }
  setAttribute(name, value) { this.attributes.set(name, String(value)); }
  removeAttribute(name) { this.attributes.delete(name); }
  hasAttribute(name) { return this.attributes.has(name); }

  get firstChild() { return this.childNodes[0] ?? null; }
  append(...nodes) {
    for (const node of nodes) {
      const child = typeof node === "string" ? new Text(node) : node;
      child.parentNode?.removeChild(child);
      child.parentNode = this;
      this.childNodes.push(child);
    }
  }
  replaceChildren(...nodes) {
    for (const child of this.childNodes) child.parentNode = null;
    this.childNodes = [];
    this.append(...nodes);
  }
  removeChild(child) {
    this.childNodes.splice(this.childNodes.indexOf(child), 1);
    child.parentNode = null;
  }
  remove() { this.parentNode?.removeChild(this); }
  get textContent() { return this.childNodes.map((c) => c.textContent).join(""); }
  set textContent(text) { this.replaceChildren(...(text === "" ? [] : [String(text)])); }

  * descendants() {
    for (const c of this.childNodes) if (c instanceof Element) { yield c; yield* c.descendants(); }
  }
  // Selectors of one attribute's presence only ("[data-access-key]").
  querySelectorAll(selector) {
    const m = /^\[([a-z-]+)\]$/.exec(selector);
    if (!m) throw new Error(`the build's document has no selector ${selector}`);
    return [...this.descendants()].filter((e) => e.hasAttribute(m[1]));
  }

  addEventListener() {}  // the markup takes no events: the page's own copy does

  get outerHTML() {
    let html = `<${this.localName}`;
    for (const [name, value] of this.attributes) html += value === "" && kBooleanAttributes.has(name) ? ` ${name}` : ` ${name}="${escapeAttribute(value)}"`;
    html += ">";
    if (kVoid.has(this.localName)) return html;
    return `${html}${this.childNodes.map((c) => c.outerHTML).join("")}</${this.localName}>`;
  }
}

for (const [property, attribute] of Object.entries(kReflected)) {
  Object.defineProperty(Element.prototype, property, {
    get() { return this.getAttribute(attribute) ?? ""; },
    set(value) { this.setAttribute(attribute, value); },
  });
}
for (const [property, attribute] of Object.entries(kBoolean)) {
  if (property === "disabled") continue;
  Object.defineProperty(Element.prototype, property, {
    get() { return this.hasAttribute(attribute); },
    set(value) { if (value) this.setAttribute(attribute, ""); else this.removeAttribute(attribute); },
  });
}
// Only form fields can be disabled: the view tells them from the rest by
// `"disabled" in element`.
class FormField extends Element {
  get disabled() { return this.hasAttribute("disabled"); }
  set disabled(value) { if (value) this.setAttribute("disabled", ""); else this.removeAttribute("disabled"); }
}

// style: camel-case properties, written as the style attribute in the order set.
function styleOf(element) {
  const declarations = new Map();
  const write = () => {
    if (declarations.size) element.setAttribute("style", [...declarations].map(([k, v]) => `${k}: ${v};`).join(" "));
    else element.removeAttribute("style");
  };
  return new Proxy({}, {
    get: (_, name) => (typeof name === "string" ? declarations.get(kebab(name)) ?? "" : undefined),
    set: (_, name, value) => {
      const property = kebab(String(name));
      if (value === "" || value === null) declarations.delete(property);
      else declarations.set(property, String(value));
      write();
      return true;
    },
  });
}

function classListOf(element) {
  const names = () => (element.getAttribute("class") ?? "").split(/\s+/).filter(Boolean);
  const write = (list) => { if (list.length) element.setAttribute("class", list.join(" ")); else element.removeAttribute("class"); };
  const classList = {
    contains: (name) => names().includes(name),
    add: (...more) => write([...new Set([...names(), ...more])]),
    remove: (...less) => write(names().filter((n) => !less.includes(n))),
    toggle: (name, force = !classList.contains(name)) => {
      if (force) classList.add(name); else classList.remove(name);
      return force;
    },
  };
  return classList;
}

function datasetOf(element) {
  return new Proxy({}, {
    get: (_, name) => (typeof name === "string" ? element.getAttribute(`data-${kebab(name)}`) ?? undefined : undefined),
    set: (_, name, value) => { element.setAttribute(`data-${kebab(String(name))}`, value); return true; },
  });
}

// An element whose properties are the ones above, the view's own, or an error.
function guarded(element) {
  return new Proxy(element, {
    set(target, name, value) {
      if (!(name in target) && !kOwn.has(name))
        throw new Error(`the build's document cannot set ${String(name)} on <${target.localName}>`);
      target[name] = value;
      return true;
    },
    get(target, name) {
      const value = target[name];
      if (value === undefined && typeof name === "string" && !kOwn.has(name) && name !== "then")
        throw new Error(`the build's document has no ${name} on <${target.localName}>`);
      return typeof value === "function" ? value.bind(target) : value;
    },
  });
}

// The document: globalThis.document while a window is built.
export function markupDocument() {
  const made = [];
  const document = {
    activeElement: null,
    createElement(tag) {
      const name = tag.toLowerCase();
      const element = guarded(kFormFields.has(name) ? new FormField(document, name) : new Element(document, name));
      made.push(element);
      return element;
    },
    // The elements made so far, attached or not (the view looks up its own by id).
    getElementById: (id) => made.find((e) => e.getAttribute("id") === id) ?? null,
  };
  return document;
}
