// What every part of the page shares: its elements, made and found, the
// messages and the state of the engine's work, shown where it belongs, and
// files offered for download.
export const $ = (id) => document.getElementById(id);

export const element = (tag, attributes = {}, text = null) => {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  if (text !== null) made.textContent = text;
  return made;
};

const messageItem = (line, className) => element('li', className ? { class: className } : {}, line);

export const showMessages = (list, lines, className = '') => list.replaceChildren(...lines.map((line) => messageItem(line, className)));
export const addMessage = (list, line, className = '') => list.append(messageItem(line, className));

export const sizeText = (bytes) => {
  if (bytes < 1024) return `${bytes} bytes`;
  if (bytes < 1024 * 1024) return `${(bytes / 1024).toFixed(1)} KB`;
  return `${(bytes / 1024 / 1024).toFixed(1)} MB`;
};

// A few names, and how many more, for a message.
export const listed = (names, shown = 12) => {
  const some = names.slice(0, shown).join(', ');
  return names.length > shown ? `${some} and ${names.length - shown} more` : some;
};

// Where work shows its progress and its state: the run's, or the dating's,
// which can be cancelled.
export const PLACES = Object.freeze({
  run: Object.freeze({ progress: 'progress', status: 'status' }),
  dating: Object.freeze({ progress: 'dating-progress', status: 'dating-status', cancel: 'cancel-dating' }),
});

// The work of the engine under way: one at a time.
const work = { busy: false, place: PLACES.run, seriesShown: false };

export const isBusy = () => work.busy;

export const setStatus = (text, place = work.place) => {
  $(place.status).textContent = text;
};

function showPart(part, text) {
  $(work.place.progress).value = part;
  setStatus(text);
}

// Word from the engine of the work under way: the bytes read of a file of
// `size` bytes, or the series of a dating done, which then says more than
// the reading.
export const showProgress = (report) => {
  if (report.kind === 'series') {
    work.seriesShown = true;
    showPart(report.total > 0 ? report.done / report.total : 0, `Dating ${report.name}: ${report.done} of ${report.total} series`);
    return;
  }
  if (work.seriesShown || !report.size) return;
  const part = Math.min(1, report.bytes / report.size);
  showPart(part, `Reading ${report.name}: ${Math.round(part * 100)} %`);
};

// Work under way, counted on the page so that a script driving it (and the
// style) can tell when it is idle.
export const pending = async (task) => {
  const count = () => Number(document.body.dataset.pending || 0);
  document.body.dataset.pending = count() + 1;
  try {
    return await task();
  } finally {
    document.body.dataset.pending = count() - 1;
  }
};

// What starts work of the engine, or changes the files it holds meanwhile.
const ENGINE_CONTROLS = ['run', 'date', 'fill-table', 'master-input', 'master-kind'];

// The control that has the focus keeps it, marked and refused instead of
// disabled: a disabled control would hand the focus back to the page.
function holdControls(held) {
  for (const id of ENGINE_CONTROLS) {
    const control = $(id);
    control.removeAttribute('aria-disabled');
    control.disabled = false;
    if (held && control === document.activeElement) control.setAttribute('aria-disabled', 'true');
    else control.disabled = held;
  }
}

function showWorking(place, on) {
  $(place.progress).hidden = !on;
  if (place.cancel) $(place.cancel).hidden = !on;
}

// Work of the engine, with its progress shown in `place`.
export const busy = async (text, task, place = PLACES.run) => {
  Object.assign(work, { busy: true, place, seriesShown: false });
  holdControls(true);
  showWorking(place, true);
  $(place.progress).removeAttribute('value');
  setStatus(text);
  try {
    return await pending(task);
  } finally {
    work.busy = false;
    holdControls(false);
    showWorking(place, false);
  }
};

export const urlOf = (blob, urls) => {
  const url = URL.createObjectURL(blob);
  urls.push(url);
  return url;
};

export const offerDownload = (name, blob) => {
  const link = element('a', { href: URL.createObjectURL(blob), download: name });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
};

// Rows of large files are put in by parts, so that the page stays responsive.
export const appendRows = (body, rows) => {
  const part = 500;
  const add = (start) => {
    body.append(...rows.slice(start, start + part).map((make) => make()));
    if (start + part < rows.length) setTimeout(() => add(start + part), 0);
  };
  add(0);
};
