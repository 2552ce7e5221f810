// What every part of the page shares: its elements, made and found, the
// messages and the state of the engine's work, shown where it belongs, and
// files offered for download.
const view = (ringmend.view = {});

view.$ = (id) => document.getElementById(id);
const $ = view.$;

view.element = (tag, attributes = {}, text = null) => {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  if (text !== null) made.textContent = text;
  return made;
};

const messageItem = (line, className) => view.element('li', className ? { class: className } : {}, line);

view.showMessages = (list, lines, className = '') => list.replaceChildren(...lines.map((line) => messageItem(line, className)));
view.addMessage = (list, line, className = '') => list.append(messageItem(line, className));

view.sizeText = (bytes) => {
  if (bytes < 1024) return `${bytes} bytes`;
  if (bytes < 1024 * 1024) return `${(bytes / 1024).toFixed(1)} KB`;
  return `${(bytes / 1024 / 1024).toFixed(1)} MB`;
};

// A few names, and how many more, for a message.
view.listed = (names, shown = 12) => {
  const some = names.slice(0, shown).join(', ');
  return names.length > shown ? `${some} and ${names.length - shown} more` : some;
};

// Where work shows its progress and its state: the run's, or the dating's,
// which can be cancelled.
view.PLACES = {
  run: { progress: 'progress', status: 'status' },
  dating: { progress: 'dating-progress', status: 'dating-status', cancel: 'cancel-dating' },
};

// The work of the engine under way: one at a time.
view.work = { busy: false, place: view.PLACES.run, seriesShown: false };

view.setStatus = (text, place = view.work.place) => {
  $(place.status).textContent = text;
};

function showPart(part, text) {
  $(view.work.place.progress).value = part;
  view.setStatus(text);
}

// Word from the engine of the work under way: the bytes of a file read, or
// the series of a dating done, which then says more than the reading.
view.showProgress = (report) => {
  if (report.kind === 'series') {
    view.work.seriesShown = true;
    showPart(report.total > 0 ? report.done / report.total : 0, `Dating ${report.name}: ${report.done} of ${report.total} series`);
    return;
  }
  if (view.work.seriesShown) return;
  const entry = ringmend.files.all().find((file) => (file.inRun ?? file.name) === report.name);
  if (!entry || entry.file.size === 0) return;
  const part = Math.min(1, report.bytes / entry.file.size);
  showPart(part, `Reading ${report.name}: ${Math.round(part * 100)} %`);
};

// Work under way, counted on the page so that a script driving it (and the
// style) can tell when it is idle.
view.pending = async (work) => {
  const count = () => Number(document.body.dataset.pending || 0);
  document.body.dataset.pending = count() + 1;
  try {
    return await work();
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
view.busy = async (text, work, place = view.PLACES.run) => {
  Object.assign(view.work, { busy: true, place, seriesShown: false });
  holdControls(true);
  showWorking(place, true);
  $(place.progress).removeAttribute('value');
  view.setStatus(text);
  try {
    return await view.pending(work);
  } finally {
    view.work.busy = false;
    holdControls(false);
    showWorking(place, false);
  }
};

view.urlOf = (blob, urls) => {
  const url = URL.createObjectURL(blob);
  urls.push(url);
  return url;
};

view.offerDownload = (name, blob) => {
  const link = view.element('a', { href: URL.createObjectURL(blob), download: name });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
};

// Rows of large files are put in by parts, so that the page stays responsive.
view.appendRows = (body, rows) => {
  const part = 500;
  const add = (start) => {
    body.append(...rows.slice(start, start + part).map((make) => make()));
    if (start + part < rows.length) setTimeout(() => add(start + part), 0);
  };
  add(0);
};
