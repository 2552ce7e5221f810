// Dating on the page: the chosen files are dated against a master by the
// same run as `ringmend --date-against`, its files offered as the command
// line names them, its placements shown as a table a file, and the years
// found put into the table of new last years for the run.
'use strict';

const dating = {
  files: [],  // every dating file written by the last dating: {name, bytes}
  tables: [],  // the years table of each file dated: {name, bytes}
  urls: [],
};

// ---- The master ---------------------------------------------------------------

async function chooseMaster() {
  const file = $('master-input').files[0];
  $('master-input').value = '';
  if (!file) return;
  if (state.master) await engine.call('remove', { key: state.master.key });
  state.master = null;
  const master = { key: ++state.nextKey, file, name: uniqueName(file.name, takenNames()) };
  await takeFile(master);
  state.master = master;
  $('master-name').textContent = master.name;
  $('master-size').textContent = sizeText(file.size);
  $('master-kind').value = String(master.kind);
  $('master').hidden = false;
  $('master-messages').replaceChildren();
}

$('master-input').addEventListener('change', () => pending(chooseMaster));
$('master-kind').addEventListener('change', () => {
  if (state.master) state.master.kind = Number($('master-kind').value);
});

// ---- A dating run ---------------------------------------------------------------

function datingArguments(kind, files) {
  const master = state.master;
  const args = ['--date-against', master.name];
  if (master.kind !== master.nameKind) args.push('--master-kind', KIND_NAMES[master.kind]);
  if (kind) args.push('--kind', kind);
  if ($('plot').checked) args.push('--plot');
  return [...args, '--', ...files.map((entry) => entry.name)];
}

function clearDating() {
  for (const url of dating.urls) URL.revokeObjectURL(url);
  dating.urls = [];
  dating.files = [];
  dating.tables = [];
  for (const id of ['master-messages', 'dating-messages', 'dating-results']) $(id).replaceChildren();
  $('dating-all-line').hidden = true;
  $('fill-table').hidden = true;
}

// What dating shows of one file: the messages about it, its files, its
// placements. Made when there is something to show.
function datedItem(entry, shown) {
  if (!shown.has(entry)) {
    const item = element('section', { class: 'dated', 'aria-label': `Dating of ${entry.name}` });
    const messages = element('ul', { class: 'messages', 'aria-label': `Dating messages about ${entry.name}` });
    item.append(element('h3', {}, entry.name), messages);
    shown.set(entry, { name: entry.name, results: item, messages });
  }
  return shown.get(entry);
}

function verdictClass(verdict) {
  return `verdict-${verdict.replace(/ /g, '-')}`;
}

function placementsTable(item, heads, rows) {
  const scroll = element('div', { class: 'table-scroll' });
  const table = element('table', { class: 'placements' });
  const caption = element('caption', { class: 'visually-hidden' }, `Placements of the series of ${item.name}`);
  const head = element('tr');
  head.append(...heads.map((text) => element('th', { scope: 'col' }, text)));
  const thead = element('thead');
  thead.append(head);
  const body = element('tbody');
  appendRows(body, rows.map(({ verdict, cells }) => () => {
    const row = element('tr', { class: verdictClass(verdict) });
    row.append(element('th', { scope: 'row' }, cells[0]), ...cells.slice(1).map((cell) => element('td', {}, cell)));
    row.lastChild.classList.add('verdict');
    return row;
  }));
  table.append(caption, thead, body);
  scroll.append(table);
  item.results.append(scroll);
}

// Shows what one dating run gave for its `files`.
function showDating(reply, files, shown, masterLines, general) {
  const master = state.master.name;
  sortLines(reply, files, (entry, line, className) => {
    datedItem(entry, shown).messages.append(element('li', className ? { class: className } : {}, line));
  }, ({ subject, line }) => {
    if (subject === master) masterLines.add(line);
    else general.push(line);
  });
  for (const record of reply.files) {
    const entry = files[record.place];
    const outputs = outputsOf(reply, record);
    const done = record.dating;
    if (outputs.length === 0 && !done) continue;
    const item = datedItem(entry, shown);
    if (done) {
      placementsTable(item, reply.heads, done.rows);
      const table = outputs.find((output) => output.name === done.dates);
      if (table) dating.tables.push(table);
    }
    showOutputs(item, outputs, dating.urls);
    dating.files.push(...outputs);
  }
}

async function dateFiles() {
  if (state.busy) return;
  clearDating();
  if (state.files.length === 0) {
    setStatus('Choose one or more files first.', PLACES.dating);
    return;
  }
  if (!state.master) {
    setStatus('Choose a master file first.', PLACES.dating);
    return;
  }
  const started = performance.now();
  const shown = new Map();
  const masterLines = new Set();  // each run of a kind says them again
  const general = [];
  let worst = 0;
  await busy('Dating', async () => {
    for (const [kind, files] of kindGroups()) {
      const reply = await runLine(datingArguments(kind, files), [state.master, ...files], [], general);
      worst = Math.max(worst, reply ? reply.status : 1);
      if (reply) showDating(reply, files, shown, masterLines, general);
    }
  }, PLACES.dating);
  showMessages($('master-messages'), [...masterLines], 'error');
  showMessages($('dating-messages'), [...new Set(general)], 'error');
  // In the order of the chosen files, whatever the order of the runs.
  $('dating-results').replaceChildren(...state.files.filter((entry) => shown.has(entry)).map((entry) => shown.get(entry).results));
  $('dating-all-line').hidden = dating.files.length < 2;
  $('fill-table').hidden = dating.tables.length === 0;
  setStatus(doneText(started, dating.files.length, worst), PLACES.dating);
}

$('date').addEventListener('click', () => pending(dateFiles));
$('dating-all').addEventListener('click', (event) => {
  event.preventDefault();
  offerDownload('ringmend-dating.zip', new Blob([zipOf(dating.files)], { type: 'application/zip' }));
});

// ---- The years found, into the table ---------------------------------------------

// The table takes the years of every dated series, read by the engine from
// the years tables that dating wrote: the one table as it stands, or those
// of several files together.
async function fillTable() {
  if (state.busy || dating.tables.length === 0) return;
  const years = new Map();
  const lines = [];
  for (const table of dating.tables) {
    const entries = await readTable(table.name, table.bytes);
    if (entries === null) return;
    lines.push(`${table.name}: ${entries.length} new last years`);
    for (const { id, year } of entries) {
      if (years.has(id) && years.get(id) !== year) {
        lines.push(`${id}: dated in more than one file; the table holds the year ${year} of ${table.name}`);
      }
      years.set(id, year);
    }
  }
  const [only] = dating.tables;
  takeTable([...years].map(([id, year]) => ({ id, year })), dating.tables.length === 1 ? { ...only } : null, lines);
  $('mode-table').checked = true;
  await showYearsPanel();
  // The years are there to be checked before the run.
  const filled = [...$('years-table').querySelectorAll('input.year')].find((input) => input.value !== '');
  (filled || $('mode-table')).focus();
}

$('fill-table').addEventListener('click', () => pending(fillTable));
