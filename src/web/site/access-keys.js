// Access keys: Alt+Shift and the underlined letter, handled by the page
// itself, so that they work alike in Chromium (which keeps Alt+digit for its
// tabs on Linux) and Firefox (which keeps Alt+letter for its menus). Plain
// Alt+letter works too where the browser passes it on. They act in the window
// on top only; in an open menu, the underlined letter alone chooses an item.

export const kAccessModifier = "Alt+Shift";

// The page's name of a key press: a letter or digit, from the character the
// key gives or, when Shift or the layout gives another (Shift+1 is "!"), from
// the key's place.
export function accessKeyOf(e) {
  if (e.key.length === 1 && /^[a-z0-9]$/i.test(e.key)) return e.key.toLowerCase();
  const m = /^(?:Key([A-Z])|Digit([0-9]))$/.exec(e.code ?? "");
  return m ? (m[1] ?? m[2]).toLowerCase() : "";
}

export const accessShortcut = (key) => `${kAccessModifier}+${key.toUpperCase()}`;

const usable = (el) => !el.disabled && !el.hidden && el.offsetParent !== null;

function menuItemKey(item) {
  return item.querySelector("u")?.textContent.toLowerCase() ?? "";
}

export function installAccessKeys() {
  document.addEventListener("keydown", (e) => {
    if (e.ctrlKey || e.metaKey || e.defaultPrevented) return;
    if (document.querySelector("dialog[open]")) return;  // a message box is modal
    const key = accessKeyOf(e);
    if (!key) return;
    const top = document.querySelector("section.window.active");
    if (!top) return;
    let target = null;
    const menu = document.activeElement?.closest?.(".menu:not([hidden])");
    if (!e.altKey) {
      if (!menu || !top.contains(menu)) return;
      target = [...menu.querySelectorAll("button")].find((b) => usable(b) && menuItemKey(b) === key);
    } else {
      target = [...top.querySelectorAll("[data-access-key]")].find((el) => el.dataset.accessKey === key && usable(el));
    }
    if (!target) return;
    e.preventDefault();
    e.stopPropagation();
    target.click();
  }, true);
}
