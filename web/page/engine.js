// The engine in its worker: calls answered by promises, word of its
// progress handed to the page, and a new worker when one failed or its work
// was cancelled.
const engine = (ringmend.engine = { worker: null, requests: new Map(), next: 0, cancels: 0 });

function started() {
  // From file:// no worker script can be loaded by its URL: it is made from a Blob.
  const source = new Blob([self.ringmendWorkerSource], { type: 'text/javascript' });
  const worker = new Worker(URL.createObjectURL(source));
  worker.onmessage = ({ data }) => {
    if (data.type === 'progress') {
      ringmend.view.showProgress(data);
      return;
    }
    const waiting = engine.requests.get(data.request);
    engine.requests.delete(data.request);
    if (waiting) waiting(data);
  };
  return worker;
}

engine.call = (type, message = {}, transfer = []) => {
  const request = ++engine.next;
  return new Promise((resolve) => {
    engine.requests.set(request, resolve);
    engine.worker.postMessage({ ...message, type, request }, transfer);
  });
};

engine.start = () => {
  engine.worker = started();
  const limit = new URLSearchParams(location.search).get('copy-limit');
  if (limit !== null) engine.call('configure', { limit: Number(limit) });
};

// A new worker takes over, with every file of the page mounted again, and
// every call still waiting answered by `answer`. The files are handed over
// before any later call can be.
function replaceWorker(answer) {
  engine.worker.terminate();
  for (const resolve of engine.requests.values()) resolve(answer);
  engine.requests.clear();
  engine.start();
  return Promise.all(ringmend.files.all().map(({ key, file }) => engine.call('add', { key, file })));
}

// After a failure inside the engine.
engine.restart = () => replaceWorker({ failure: 'the engine was restarted' });

// Stops the work under way: what it was writing is not written. Work that
// was between two calls learns of it from the count of cancels.
engine.cancel = () => {
  ++engine.cancels;
  return replaceWorker({ cancelled: true });
};
