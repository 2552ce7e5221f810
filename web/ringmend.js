// The page of Ringmend in the browser. Everything about the files themselves
// is the engine's: the page hands the chosen files and answers to the same
// run as the command line, in a worker, and shows what it gives back.
'use strict';

const $ = (id) => document.getElementById(id);

// ---- The engine in its worker -------------------------------------------

const engine = {
  worker: null,
  requests: new Map(),
  next: 0,
  onProgress: null,

  // The worker is made from a Blob: from file:// no worker script can be
  // loaded by its URL.
  start() {
    const source = new Blob([self.ringmendWorkerSource], { type: 'text/javascript' });
    this.worker = new Worker(URL.createObjectURL(source));
    const limit = new URLSearchParams(location.search).get('copy-limit');
    if (limit !== null) this.call('configure', { limit: Number(limit) });
    this.worker.onmessage = ({ data }) => {
      if (data.type === 'progress') {
        if (this.onProgress) this.onProgress(data.name, data.bytes);
        return;
      }
      const waiting = this.requests.get(data.request);
      this.requests.delete(data.request);
      if (waiting) waiting(data);
    };
  },

  call(type, message = {}, transfer = []) {
    const request = ++this.next;
    return new Promise((resolve) => {
      this.requests.set(request, resolve);
      this.worker.postMessage({ ...message, type, request }, transfer);
    });
  },

  // After a failure inside the engine a new worker takes over, with the
  // chosen files mounted again.
  async restart() {
    this.worker.terminate();
    for (const resolve of this.requests.values()) resolve({ failure: 'the engine was restarted' });
    this.requests.clear();
    this.start();
    for (const entry of chosenFiles()) await this.call('add', { key: entry.key, file: entry.file });
  },
};

// ---- What the page holds --------------------------------------------------

// Where work shows its progress and its state: the run's, or the dating's.
const PLACES = {
  run: { progress: 'progress', status: 'status' },
  dating: { progress: 'dating-progress', status: 'dating-status' },
};

const state = {
  files: [],          // {key, file, name, kind, nameKind, series, element}
  master: null,       // the master of dating: {key, file, name, kind, nameKind}
  table: new Map(),   // identifier (trimmed) -> new last year as typed
  tableSource: null,  // {name, bytes} of the loaded table while the form holds just it
  tableName: 'years.txt',
  written: [],        // every file the last run wrote: {name, bytes}
  nextKey: 0,
  busy: false,
  place: PLACES.run,  // where the work under way shows its progress
  urls: [],
};

const KIND_NAMES = { 1: 'rrw', 2: 'crn' };
const PLOT_SHOWN_LIMIT = 1 << 20;  // bytes of a span plot shown inline

// Blanks around an identifier do not count, as in a years table.
function trimBlanks(text) {
  return text.replace(/^[ \t\r\v\f]+|[ \t\r\v\f]+$/g, '');
}

function yearsFrom() {
  return document.querySelector('input[name="years-from"]:checked').value;
}

// A name for a new file of the run: its own, or in a folder of its own when
// another file of the run has that name already.
function uniqueName(name, taken) {
  if (!taken.has(name)) return name;
  for (let folder = 2; ; ++folder) {
    const candidate = `${folder}/${name}`;
    if (!taken.has(candidate)) return candidate;
  }
}

// Every file the engine holds: the chosen ones and the master.
function chosenFiles() {
  return state.master ? [...state.files, state.master] : state.files;
}

function takenNames() {
  return new Set(chosenFiles().map((entry) => entry.name));
}

function element(tag, attributes = {}, text = null) {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  if (text !== null) made.textContent = text;
  return made;
}

function showMessages(list, lines, className = '') {
  list.replaceChildren(...lines.map((line) => element('li', className ? { class: className } : {}, line)));
}

function setStatus(text, place = state.place) {
  $(place.status).textContent = text;
}

// ---- Progress ---------------------------------------------------------------

function sizeText(bytes) {
  if (bytes < 1024) return `${bytes} bytes`;
  if (bytes < 1024 * 1024) return `${(bytes / 1024).toFixed(1)} KB`;
  return `${(bytes / 1024 / 1024).toFixed(1)} MB`;
}

engine.onProgress = (name, bytes) => {
  const entry = chosenFiles().find((file) => file.name === name);
  if (!entry || entry.file.size === 0) return;
  const part = Math.min(1, bytes / entry.file.size);
  $(state.place.progress).value = part;
  setStatus(`Reading ${name}: ${Math.round(part * 100)} %`);
};

// Work under way, counted on the page so that a script driving it (and the
// style) can tell when it is idle.
async function pending(work) {
  const count = () => Number(document.body.dataset.pending || 0);
  document.body.dataset.pending = count() + 1;
  try {
    return await work();
  } finally {
    document.body.dataset.pending = count() - 1;
  }
}

// What starts work of the engine, or changes the files it holds meanwhile.
const ENGINE_CONTROLS = ['run', 'date', 'fill-table', 'master-input'];

// Work of the engine, one at a time, with its progress shown in `place`.
async function busy(text, work, place = PLACES.run) {
  state.busy = true;
  state.place = place;
  for (const id of ENGINE_CONTROLS) $(id).disabled = true;
  $(place.progress).hidden = false;
  $(place.progress).removeAttribute('value');
  setStatus(text);
  try {
    return await pending(work);
  } finally {
    state.busy = false;
    for (const id of ENGINE_CONTROLS) $(id).disabled = false;
    $(place.progress).hidden = true;
  }
}

// ---- The chosen files ---------------------------------------------------------

function addFiles(files) {
  return pending(async () => {
    for (const file of files) await addFile(file);
    renderTable();
  });
}

async function addFile(file) {
  const entry = { key: ++state.nextKey, file, name: uniqueName(file.name, takenNames()), series: null };
  await takeFile(entry);
  state.files.push(entry);
  entry.element = fileItem(entry);
  $('file-list').append(entry.element);
  if (yearsFrom() === 'table') await listSeries(entry);
}

// The engine takes the file of `entry`, whose kind its name says.
async function takeFile(entry) {
  const reply = await engine.call('kind', { name: entry.file.name });
  entry.nameKind = reply.kind || 1;
  entry.kind = entry.nameKind;
  await engine.call('add', { key: entry.key, file: entry.file });
}

function fileItem(entry) {
  const item = element('li', { class: 'file' });
  const head = element('div', { class: 'file-head' });
  const title = element('span', { class: 'file-name' }, entry.name);
  const size = element('span', { class: 'file-size' }, sizeText(entry.file.size));
  const kindId = `kind-${entry.key}`;
  const kindLabel = element('label', { for: kindId }, 'Kind');
  kindLabel.append(element('span', { class: 'visually-hidden' }, ` of ${entry.name}`));
  const kind = element('select', { id: kindId });
  kind.append(element('option', { value: '1' }, 'rrw: measurements'), element('option', { value: '2' }, 'crn: chronologies'));
  kind.value = String(entry.kind);
  kind.addEventListener('change', () => pending(async () => {
    entry.kind = Number(kind.value);
    entry.series = null;
    if (yearsFrom() === 'table') {
      await listSeries(entry);
      renderTable();
    }
  }));
  const remove = element('button', { type: 'button', 'aria-label': `Remove ${entry.name}` }, 'Remove');
  remove.addEventListener('click', () => pending(() => removeFile(entry)));
  head.append(title, size, kindLabel, kind, remove);
  if (entry.name !== entry.file.name) {
    head.append(element('span', { class: 'hint' }, `another chosen file is named ${entry.file.name}: this one runs in folder ${entry.name.split('/')[0]}`));
  }
  const messages = element('ul', { class: 'messages', 'aria-label': `Messages about ${entry.name}` });
  const results = element('div', { class: 'results' });
  item.append(head, messages, results);
  entry.messages = messages;
  entry.results = results;
  return item;
}

async function removeFile(entry) {
  state.files = state.files.filter((file) => file !== entry);
  entry.element.remove();
  await engine.call('remove', { key: entry.key });
  renderTable();
  $('file-input').focus();
}

// ---- The table of new last years ----------------------------------------------

async function listSeries(entry) {
  const reply = await busy(`Reading the series of ${entry.name}`, () =>
    engine.call('series', { key: entry.key, name: entry.name, kind: entry.kind }));
  setStatus('');
  if (reply.failure) {
    showMessages(entry.messages, [`The engine stopped: ${reply.failure}`], 'error');
    await engine.restart();
    entry.series = [];
    return;
  }
  entry.series = reply.series;
  showMessages(entry.messages, reply.err, 'error');
}

async function listAllSeries() {
  for (const entry of state.files) if (entry.series === null) await listSeries(entry);
  renderTable();
}

function yearInput(id, label) {
  const input = element('input', { type: 'text', inputmode: 'numeric', size: '6', class: 'year', 'aria-label': label });
  input.dataset.id = id;
  input.value = state.table.get(id) ?? '';
  if (id === '') {
    input.disabled = true;
    input.title = 'a series without an identifier keeps its years';
  }
  return input;
}

function seriesRow(entry, series) {
  const row = element('tr');
  const id = trimBlanks(series.id);
  row.append(element('th', { scope: 'row' }, series.id), element('td', {}, String(series.first)),
    element('td', {}, String(series.last)), element('td', {}, String(series.count)));
  const cell = element('td');
  cell.append(yearInput(id, `New last year of ${id || 'the series without identifier'} in ${entry.name}`));
  row.append(cell);
  return row;
}

// Rows of large files are put in by parts, so that the page stays responsive.
function appendRows(body, rows) {
  const part = 500;
  const add = (start) => {
    body.append(...rows.slice(start, start + part).map((make) => make()));
    if (start + part < rows.length) setTimeout(() => add(start + part), 0);
  };
  add(0);
}

function groupBody(title, rows) {
  const body = element('tbody');
  const head = element('tr', { class: 'group' });
  head.append(element('th', { colspan: '5', scope: 'rowgroup' }, title));
  body.append(head);
  appendRows(body, rows);
  return body;
}

function renderTable() {
  const table = $('years-table');
  for (const body of table.querySelectorAll('tbody')) body.remove();
  if (yearsFrom() !== 'table') return;
  const known = new Set();
  for (const entry of state.files) {
    const series = entry.series || [];
    for (const one of series) known.add(trimBlanks(one.id));
    const title = series.length === 0 ? `${entry.name}: no series` : `${entry.name}: ${series.length} series`;
    table.append(groupBody(title, series.map((one) => () => seriesRow(entry, one))));
  }
  const foreign = [...state.table.keys()].filter((id) => !known.has(id));
  if (foreign.length > 0) {
    table.append(groupBody('In the table, but in no chosen file', foreign.map((id) => () => {
      const row = element('tr');
      row.append(element('th', { scope: 'row' }, id), element('td'), element('td'), element('td'));
      const cell = element('td');
      cell.append(yearInput(id, `New last year of ${id}, which no chosen file holds`));
      row.append(cell);
      return row;
    })));
  }
}

$('years-table').addEventListener('input', ({ target }) => {
  if (!target.classList.contains('year')) return;
  const id = target.dataset.id;
  const year = target.value.trim();
  if (year === '') state.table.delete(id);
  else state.table.set(id, year);
  for (const other of $('years-table').querySelectorAll('input.year')) {
    if (other !== target && other.dataset.id === id) other.value = target.value;
  }
  state.tableSource = null;
});

// The table as a file, one byte a character (identifiers are the file's bytes).
function tableBytes() {
  if (state.tableSource) return state.tableSource.bytes;
  let text = '# identifier and new last year\n';
  for (const [id, year] of state.table) text += `${id} ${year}\n`;
  const bytes = new Uint8Array(text.length);
  for (let k = 0; k < text.length; ++k) bytes[k] = text.charCodeAt(k) & 0xff;
  return bytes;
}

$('table-input').addEventListener('change', () => pending(loadTable));

// The entries of the years table `name` as the engine reads it; null, with
// its messages shown, when it does not read.
async function readTable(name, bytes) {
  const reply = await busy(`Reading the table ${name}`, () => engine.call('table', { name, bytes: bytes.slice() }));
  setStatus('');
  if (reply.failure) {
    showMessages($('table-messages'), [`The engine stopped: ${reply.failure}`], 'error');
    await engine.restart();
    return null;
  }
  if (reply.entries === null) {
    showMessages($('table-messages'), reply.err, 'error');
    return null;
  }
  return reply.entries;
}

// The table holds `entries` alone: those of the file `source` ({name,
// bytes}) as it stands, or with null those the page writes.
function takeTable(entries, source, lines) {
  state.table = new Map(entries.map(({ id, year }) => [id, String(year)]));
  state.tableSource = source;
  state.tableName = source ? source.name : 'years.txt';
  showMessages($('table-messages'), lines);
}

async function loadTable() {
  const file = $('table-input').files[0];
  if (!file) return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  const entries = await readTable(file.name, bytes);
  if (entries === null) return;
  takeTable(entries, { name: file.name, bytes }, [`${file.name}: ${entries.length} new last years`]);
  renderTable();
}

$('save-table').addEventListener('click', () => {
  offerDownload(state.tableName.split('/').pop(), new Blob([tableBytes()], { type: 'text/plain' }));
});

function offerDownload(name, blob) {
  const link = element('a', { href: URL.createObjectURL(blob), download: name });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// ---- A run ----------------------------------------------------------------------

// The files of each command line of a run: one for the files whose kind
// their name says, one for each kind given otherwise (null, or the kind).
function kindGroups() {
  const groups = new Map();
  for (const entry of state.files) {
    const kind = entry.kind === entry.nameKind ? null : KIND_NAMES[entry.kind];
    if (!groups.has(kind)) groups.set(kind, []);
    groups.get(kind).push(entry);
  }
  return [...groups];
}

function commandLines(tableName) {
  return kindGroups().map(([kind, files]) => {
    const args = [];
    const mode = yearsFrom();
    if (mode === 'last-year') args.push('--last-year', $('last-year').value.trim());
    if (mode === 'shift') args.push('--shift', $('shift').value.trim());
    if (mode === 'table') args.push('--years', tableName);
    if (kind) args.push('--kind', kind);
    if ($('reverse').checked) args.push('--reverse');
    if ($('report').value !== 'end') args.push('--report', $('report').value);
    if ($('plot').checked) args.push('--plot');
    args.push('--', ...files.map((entry) => entry.name));
    return { args, files };
  });
}

function clearResults() {
  for (const url of state.urls) URL.revokeObjectURL(url);
  state.urls = [];
  for (const entry of state.files) {
    entry.messages.replaceChildren();
    entry.results.replaceChildren();
  }
  $('run-messages').replaceChildren();
  $('download-all-line').hidden = true;
}

function urlOf(blob, urls) {
  const url = URL.createObjectURL(blob);
  urls.push(url);
  return url;
}

// Links to the files written for `entry` in its results, and its plot;
// `urls` keeps the links until the results are cleared.
function showOutputs(entry, outputs, urls = state.urls) {
  const list = element('ul', { class: 'downloads', 'aria-label': `Files written for ${entry.name}` });
  for (const output of outputs) {
    const svg = output.name.endsWith('.svg');
    const blob = new Blob([output.bytes], { type: svg ? 'image/svg+xml' : 'text/plain' });
    output.url = urlOf(blob, urls);
    const item = element('li');
    item.append(element('a', { href: output.url, download: output.name.split('/').pop() }, output.name));
    list.append(item);
  }
  entry.results.append(list);
  for (const output of outputs.filter((one) => one.name.endsWith('.svg'))) {
    // The plot of thousands of series is too tall to be read inline, and
    // drawing it would hold up the page: its link is there.
    if (output.bytes.length > PLOT_SHOWN_LIMIT) {
      entry.results.append(element('p', { class: 'hint' }, `The plot of ${entry.name} is too large to be shown here: open ${output.name} from its link.`));
      continue;
    }
    const figure = element('figure', { class: 'plot' });
    figure.append(element('img', { src: output.url, alt: `The spans of the series of ${entry.name}` }));
    entry.results.append(figure);
  }
}

// Lines of the table that every run gave (an identifier that no file of
// any run holds), each once.
function commonLines(runs) {
  const [first, ...rest] = runs;
  return first.filter((line) => rest.every((lines) => lines.includes(line)));
}

// One command line in the engine: its reply, or null when the engine
// stopped (said in `general`; a new engine takes over).
async function runLine(args, links, extra, general) {
  const reply = await engine.call('run', { args, links: links.map(({ key, name }) => ({ key, name })),
    extra: extra.map(({ name, bytes }) => ({ name, bytes: bytes.slice() })) });
  if (!reply.failure) return reply;
  general.push(`The engine stopped: ${reply.failure}`);
  await engine.restart();
  return null;
}

// Hands the lines of each file's record to `about(entry, line, className)`
// (its messages, then what it showed), and the lines the run said about
// itself to `other(said)`.
function sortLines(reply, files, about, other) {
  for (const record of reply.files) {
    const entry = files[record.place];
    for (const line of record.messages) about(entry, line, 'error');
    for (const line of record.shown) about(entry, line, '');
  }
  for (const said of reply.said) other(said);
}

// The outputs of the run that the record of one file names.
function outputsOf(reply, record) {
  return reply.outputs.filter((output) => record.outputs.includes(output.name));
}

function doneText(started, written, worst) {
  const seconds = ((performance.now() - started) / 1000).toFixed(1);
  const files = `${written} ${written === 1 ? 'file' : 'files'} written`;
  return worst === 0 ? `Done in ${seconds} s: ${files}.` : `Done in ${seconds} s, with errors: ${files}.`;
}

async function run() {
  if (state.busy) return;
  clearResults();
  if (state.files.length === 0) {
    setStatus('Choose one or more files first.', PLACES.run);
    return;
  }
  const mode = yearsFrom();
  const tableName = uniqueName(state.tableName, takenNames());
  const extra = mode === 'table' ? [{ name: tableName, bytes: tableBytes() }] : [];
  const started = performance.now();
  const everything = [];
  const tableLines = [];
  const general = [];
  let worst = 0;
  await busy('Running', async () => {
    for (const { args, files } of commandLines(tableName)) {
      const reply = await runLine(args, files, extra, general);
      worst = Math.max(worst, reply ? reply.status : 1);
      if (!reply) continue;
      const ownLines = [];
      sortLines(reply, files, (entry, line, className) => {
        entry.messages.append(element('li', className ? { class: className } : {}, line));
      }, ({ subject, line }) => {
        if (mode === 'table' && subject === tableName) ownLines.push(line);
        else general.push(line);
      });
      tableLines.push(ownLines);
      for (const [place, entry] of files.entries()) {
        const record = reply.files.find((one) => one.place === place);
        const outputs = record ? outputsOf(reply, record) : [];
        showOutputs(entry, outputs);
        everything.push(...outputs);
      }
    }
  });
  if (tableLines.length > 0) {
    const lines = commonLines(tableLines);
    showMessages($('table-messages'), lines, 'error');
    general.push(...lines);
  }
  showMessages($('run-messages'), [...new Set(general)], 'error');
  state.written = everything;
  $('download-all-line').hidden = everything.length < 2;
  setStatus(doneText(started, everything.length, worst), PLACES.run);
}

// ---- The .zip of every written file (stored, not compressed) ------------------

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes) {
  let c = 0xffffffff;
  for (let k = 0; k < bytes.length; ++k) c = CRC_TABLE[(c ^ bytes[k]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function zipOf(files) {
  const encoder = new TextEncoder();
  const parts = [];
  const central = [];
  let offset = 0;
  for (const file of files) {
    const name = encoder.encode(file.name);
    const crc = crc32(file.bytes);
    // From the version needed on, the central entry repeats the local
    // header two bytes further on: version 2.0, names in UTF-8 (flag bit
    // 11), stored, no date.
    const header = (signature, size, at) => {
      const view = new DataView(new ArrayBuffer(size));
      view.setUint32(0, signature, true);
      view.setUint16(at, 20, true);
      view.setUint16(at + 2, 0x0800, true);
      view.setUint32(at + 10, crc, true);
      view.setUint32(at + 14, file.bytes.length, true);
      view.setUint32(at + 18, file.bytes.length, true);
      view.setUint16(at + 22, name.length, true);
      return view;
    };
    parts.push(header(0x04034b50, 30, 4), name, file.bytes);
    const entry = header(0x02014b50, 46, 6);
    entry.setUint16(4, 20, true);
    entry.setUint32(42, offset, true);
    central.push(entry, name);
    offset += 30 + name.length + file.bytes.length;
  }
  const centralSize = central.reduce((sum, part) => sum + part.byteLength, 0);
  const end = new DataView(new ArrayBuffer(22));
  end.setUint32(0, 0x06054b50, true);
  end.setUint16(8, files.length, true);
  end.setUint16(10, files.length, true);
  end.setUint32(12, centralSize, true);
  end.setUint32(16, offset, true);
  return new Blob([...parts, ...central, end]);
}

// ---- Wiring -------------------------------------------------------------------------

function showYearsPanel() {
  const mode = yearsFrom();
  $('table-panel').hidden = mode !== 'table';
  if (mode === 'table') return pending(listAllSeries);
  renderTable();
  return Promise.resolve();
}

for (const radio of document.querySelectorAll('input[name="years-from"]')) radio.addEventListener('change', showYearsPanel);
// Typing into a field chooses its way of giving the years.
$('last-year').addEventListener('input', () => { $('mode-last-year').checked = true; showYearsPanel(); });
$('shift').addEventListener('input', () => { $('mode-shift').checked = true; showYearsPanel(); });

$('file-input').addEventListener('change', async () => {
  const files = [...$('file-input').files];
  $('file-input').value = '';
  await addFiles(files);
});

const dropZone = $('drop-zone');
dropZone.addEventListener('dragover', (event) => {
  event.preventDefault();
  dropZone.classList.add('over');
});
dropZone.addEventListener('dragleave', () => dropZone.classList.remove('over'));
dropZone.addEventListener('drop', async (event) => {
  event.preventDefault();
  dropZone.classList.remove('over');
  await addFiles([...event.dataTransfer.files]);
});
// A file dropped beside the zone is not opened by the browser in place of the page.
window.addEventListener('dragover', (event) => event.preventDefault());
window.addEventListener('drop', (event) => event.preventDefault());

$('run').addEventListener('click', () => pending(run));
// The .zip is made when it is asked for: it is a copy of every written file.
$('download-all').addEventListener('click', (event) => {
  event.preventDefault();
  offerDownload('ringmend-results.zip', new Blob([zipOf(state.written)], { type: 'application/zip' }));
});

engine.start();
showYearsPanel();
