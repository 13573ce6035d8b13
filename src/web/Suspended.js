// Runs `f` (calls into the module) while an event waits on a message box,
// as the desktop's nested event loop lets timers tick under a modal box.
// Asyncify keeps the waiting event's stack aside; a plain call in between is
// sound as long as it does not wait itself (the port shows a box without
// waiting then). Embind would otherwise take the call for the waiting one.
Module["suspendedDepth"] = 0;
Module["whileSuspended"] = function (f) {
  var data = Asyncify.currData, handlers = Asyncify.asyncPromiseHandlers;
  Asyncify.currData = null;
  ++Module["suspendedDepth"];
  try {
    return f();
  } finally {
    --Module["suspendedDepth"];
    Asyncify.currData = data;
    Asyncify.asyncPromiseHandlers = handlers;
  }
};
