// The engine in its worker: calls answered by promises, word of its
// progress handed to the page, the files it holds, and a new worker, which
// holds them again, when one failed or its work was cancelled.
import { busy, setStatus, showMessages, showProgress } from './view.js';

let worker = null;
const requests = new Map();  // number of a call -> what its answer resolves
let calls = 0;
let cancels = 0;
const held = new Map();  // the page's number of a file -> the file

function started() {
  // From file:// no worker script can be loaded by its URL: it is made from a Blob.
  const source = new Blob([self.ringmendWorkerSource], { type: 'text/javascript' });
  const made = new Worker(URL.createObjectURL(source));
  made.onmessage = ({ data }) => {
    if (data.type === 'progress') {
      showProgress(data);
      return;
    }
    const waiting = requests.get(data.request);
    requests.delete(data.request);
    if (waiting) waiting(data);
  };
  return made;
}

export const call = (type, message = {}, transfer = []) => {
  const request = ++calls;
  return new Promise((resolve) => {
    requests.set(request, resolve);
    worker.postMessage({ ...message, type, request }, transfer);
  });
};

export const startEngine = () => {
  worker = started();
  const limit = new URLSearchParams(location.search).get('copy-limit');
  if (limit !== null) call('configure', { limit: Number(limit) });
};

// The engine holds `file` as the page's number `key`, to be read by calls
// until it lets go of it.
export const hold = (key, file) => {
  held.set(key, file);
  return call('add', { key, file });
};

export const letGo = (key) => {
  held.delete(key);
  return call('remove', { key });
};

// A new worker takes over, with every file held mounted again, and every
// call still waiting answered by `answer`. The files are handed over before
// any later call can be.
function replaceWorker(answer) {
  worker.terminate();
  for (const resolve of requests.values()) resolve(answer);
  requests.clear();
  startEngine();
  return Promise.all([...held].map(([key, file]) => call('add', { key, file })));
}

// After a failure inside the engine.
export const restart = () => replaceWorker({ failure: 'the engine was restarted' });

// `reply`, or null when the engine stopped: said by `say`, and a new engine
// takes over.
export const unlessStopped = async (reply, say) => {
  if (!reply.failure) return reply;
  say(`The engine stopped: ${reply.failure}`);
  await restart();
  return null;
};

// The answer to `message`, with `text` as the status while the engine works;
// null when it stopped (said in `list`).
export const answer = async (text, message, list) => {
  const reply = await busy(text, () => call(message.type, message));
  setStatus('');
  return unlessStopped(reply, (line) => showMessages(list, [line], 'error'));
};

// Stops the work under way: what it was writing is not written. Work that
// was between two calls learns of it from the count of cancels.
export const cancel = () => {
  ++cancels;
  return replaceWorker({ cancelled: true });
};

export const cancelCount = () => cancels;
