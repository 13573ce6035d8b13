// The lesson the page's address asks for: open (one from the disk), address
// (?lesson=URL), or neither (the built-in lesson). It uses nothing from
// outside itself: the build writes it into the page as served too, which
// shows the built-in lesson's first window only when that lesson is asked for.
export function askedLesson(search) {
  const asked = new URLSearchParams(search);
  return { open: asked.has("open"), address: asked.get("lesson") };
}
