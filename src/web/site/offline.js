// Offline use and installing: registers the service worker (sw.js, written
// by the build), which keeps every file of one version of the program.
// A newer version that the worker has fetched is taken here, when a page
// starts and no other page of the program is open: the page then loads again,
// whole, from the new version. Otherwise the page runs the version it has.

const kAnswerWithin = 3000;  // ms; a worker that does not answer leaves the version as it is

function askToTakeOver(worker) {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    const timer = setTimeout(() => resolve(false), kAnswerWithin);
    channel.port1.onmessage = (e) => { clearTimeout(timer); resolve(e.data === true); };
    worker.postMessage("take-new-version", [channel.port2]);
  });
}

let registered = false;

// Registers the worker (again: that looks for a newer version on the host,
// in the background). On a first visit the page calls it once its main menu
// is up: the worker's install fetches the whole folder, which would otherwise
// share the network with the start-up.
export function registerOffline() {
  const workers = navigator.serviceWorker;
  if (!workers || registered) return;
  registered = true;
  workers.register("sw.js").catch((e) => console.warn("Zelmo will not work offline:", e));
}

// Resolves to true when the page is loading again into a new version.
// holdsWork(): whether the program holds work a reload would lose.
export async function startOffline(holdsWork) {
  const workers = navigator.serviceWorker;
  if (!workers) return false;  // not a secure context, or switched off
  const waiting = (await workers.getRegistration().catch(() => null))?.waiting;
  if (waiting && workers.controller && (await askToTakeOver(waiting))) {
    location.reload();
    return true;
  }
  if (workers.controller) {
    // A page that loaded while the new version was taking over has files of
    // the old one: it loads again, whole from the new one, unless that would
    // lose work.
    workers.addEventListener("controllerchange", () => { if (!holdsWork()) location.reload(); });
    registerOffline();  // a later visit: the files are kept already
  }
  return false;
}
