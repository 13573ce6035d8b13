// The core's modal message box: a <dialog role="dialog"> (an alert dialog is read three times by Orca) with the text,
// the title (the program's name when the box has none), the icon and OK.
// The promise settles when the learner has closed the box.
import { texts } from "./texts.js";

const kIcons = {
  1: { name: "Warning", svg: '<svg viewBox="0 0 32 32" aria-hidden="true"><path d="M16 2 31 29H1Z" fill="#ff0" stroke="#000" stroke-width="1.5"/><path d="M14.5 10h3l-.6 11h-1.8zM14.5 23h3v3h-3z"/></svg>' },
  2: { name: "Information", svg: '<svg viewBox="0 0 32 32" aria-hidden="true"><circle cx="16" cy="16" r="14.5" fill="#fff" stroke="#000080" stroke-width="1.5"/><path d="M14 13h4v11h-4zM14 7h4v4h-4z" fill="#000080"/></svg>' },
};

let counter = 0;

// `pieces`: the text cut at its addresses, [{ Text, Address }].
export function showMessage(pieces, icon, title) {
  const id = `message-${++counter}`;
  const dialog = document.createElement("dialog");
  dialog.className = "message";
  dialog.setAttribute("role", "dialog");
  dialog.setAttribute("aria-modal", "true");
  dialog.setAttribute("aria-labelledby", `${id}-title`);
  dialog.dataset.icon = kIcons[icon]?.name ?? "None";

  const bar = document.createElement("div");
  bar.className = "titlebar";
  const caption = document.createElement("h2");
  caption.className = "caption";
  caption.id = `${id}-title`;
  caption.textContent = title || texts.ProgramName;
  bar.append(caption);

  const body = document.createElement("div");
  body.className = "body";
  if (kIcons[icon]) {
    const picture = document.createElement("span");
    picture.className = "icon";
    picture.innerHTML = kIcons[icon].svg;
    body.append(picture);
  }
  const p = document.createElement("p");
  p.id = `${id}-text`;
  // Web and mail addresses (the core finds them) are kept on one line.
  for (const piece of pieces) {
    const part = piece.Text;
    if (!piece.Address) { p.append(part); continue; }
    const address = document.createElement("span");
    address.style.whiteSpace = "nowrap";
    address.textContent = part;
    p.append(address);
  }
  body.append(p);

  const buttons = document.createElement("div");
  buttons.className = "buttons";
  const ok = document.createElement("button");
  ok.type = "button";
  ok.textContent = texts.MessageOk;
  buttons.append(ok);
  dialog.append(bar, body, buttons);
  document.body.append(dialog);

  return new Promise((resolve) => {
    ok.addEventListener("click", () => dialog.close());
    dialog.addEventListener("close", () => {
      dialog.remove();
      resolve();
    }, { once: true });
    // The box itself has the focus, OK drawn as its default button: Enter
    // or Space closes it, Tab reaches OK. A screen reader reads a dialog
    // that gets the focus; a focus that goes to OK straight from a control
    // the box made inert goes unspoken (Orca in browse mode).
    dialog.tabIndex = -1;
    dialog.addEventListener("keydown", (e) => {
      if (e.target === dialog && (e.key === "Enter" || e.key === " ")) {
        e.preventDefault();
        dialog.close();
      }
    });
    dialog.showModal();
    dialog.focus();  // showModal focused OK
  });
}
