// Leaving or reloading the page asks first (the browser's own prompt) while
// an exercise holds work a learner would lose; with nothing to lose it does
// not, and the page stays fit for the browser's back-forward cache.
let armed = false;

function ask(e) {
  e.preventDefault();
  e.returnValue = "";
}

export function guardLeaving(holdsWork) {
  if (holdsWork === armed) return;
  armed = holdsWork;
  if (armed) window.addEventListener("beforeunload", ask);
  else window.removeEventListener("beforeunload", ask);
}
