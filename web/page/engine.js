// The engine in its worker: calls answered by promises, word of its
// progress handed to the page, the files it holds, and a new worker, which
// holds them again, when one failed or its work was cancelled.
const engine = (ringmend.engine = { worker: null, requests: new Map(), next: 0, cancels: 0 });
const held = new Map();  // the page's number of a file -> the file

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

// The engine holds `file` as the page's number `key`, to be read by calls
// until it lets go of it.
engine.hold = (key, file) => {
  held.set(key, file);
  return engine.call('add', { key, file });
};

engine.letGo = (key) => {
  held.delete(key);
  return engine.call('remove', { key });
};

// A new worker takes over, with every file held mounted again, and every
// call still waiting answered by `answer`. The files are handed over before
// any later call can be.
function replaceWorker(answer) {
  engine.worker.terminate();
  for (const resolve of engine.requests.values()) resolve(answer);
  engine.requests.clear();
  engine.start();
  return Promise.all([...held].map(([key, file]) => engine.call('add', { key, file })));
}

// After a failure inside the engine.
engine.restart = () => replaceWorker({ failure: 'the engine was restarted' });

// `reply`, or null when the engine stopped: said by `say`, and a new engine
// takes over.
engine.unlessStopped = async (reply, say) => {
  if (!reply.failure) return reply;
  say(`The engine stopped: ${reply.failure}`);
  await engine.restart();
  return null;
};

// The answer to `message`, with `text` as the status while the engine works;
// null when it stopped (said in `list`).
engine.answer = async (text, message, list) => {
  const { busy, setStatus, showMessages } = ringmend.view;
  const reply = await busy(text, () => engine.call(message.type, message));
  setStatus('');
  return engine.unlessStopped(reply, (line) => showMessages(list, [line], 'error'));
};

// Stops the work under way: what it was writing is not written. Work that
// was between two calls learns of it from the count of cancels.
engine.cancel = () => {
  ++engine.cancels;
  return replaceWorker({ cancelled: true });
};
