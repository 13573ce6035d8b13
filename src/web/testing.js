// The tests' copy of the site only: starts the page (app.js) and lets the
// tests and benchmarks watch it. window.zelmo is the page's state once the
// core is made (core, views, dispatch, busy, ready, focusPending, startedIn);
// window.zelmoEnded says the program has ended; each control of a view
// counts in `renders` the renders that changed it.
import { page } from "./app.js";
import { WindowView } from "./window-view.js";

Object.defineProperty(window, "zelmo", { get: () => (page.core ? page : undefined) });
Object.defineProperty(window, "zelmoEnded", { get: () => page.ended });

const renderControl = WindowView.prototype.renderControl;
WindowView.prototype.renderControl = function (c, s) {
  const changed = renderControl.call(this, c, s);
  if (changed) c.renders = (c.renders ?? 0) + 1;
  return changed;
};
