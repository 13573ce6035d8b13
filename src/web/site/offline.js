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

// Resolves to true when the page is loading again into a new version.
export async function startOffline() {
  const workers = navigator.serviceWorker;
  if (!workers) return false;  // not a secure context, or switched off
  const waiting = (await workers.getRegistration().catch(() => null))?.waiting;
  // Registering again looks for a newer version on the host, in the background.
  workers.register("sw.js").catch((e) => console.warn("Zelmo will not work offline:", e));
  if (!waiting || !workers.controller) return false;
  const changed = new Promise((resolve) => workers.addEventListener("controllerchange", resolve, { once: true }));
  if (!(await askToTakeOver(waiting))) return false;
  await changed;
  location.reload();
  return true;
}
