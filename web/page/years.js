// The table of new last years: the series of each chosen file, each with a
// field for its new last year. A loaded table gives its years to every file,
// as on the command line; a year typed into the row of a file, or found by
// dating that file, is that file's alone. Identifiers are compared as the
// engine's years table compares them (each series' `key`).
const years = (ringmend.years = {
  common: new Map(),  // identifier -> year, of the loaded table or typed into rows of no file
  own: new Map(),     // `${file key} ${identifier}` -> {key, id, year}: '' keeps the series' years
  source: null,       // {name, bytes} of the loaded table while the rows hold just it
  // file key -> {name, bytes, years, before}: the years table dating wrote
  // for the file, once its years are in the rows, and what each row it
  // filled held before (an entry of `own`, or undefined for none)
  dated: new Map(),
  name: 'years.txt',
});
const { $, element, busy, setStatus, showMessages } = ringmend.view;

years.mode = () => document.querySelector('input[name="years-from"]:checked').value;

const ownKey = (entry, id) => `${entry.key} ${id}`;

years.yearOf = (entry, id) => (entry && years.own.get(ownKey(entry, id))?.year) ?? years.common.get(id) ?? '';

// Sets the year of `id` in the file `entry`, or in no file (null).
years.setYear = (entry, id, year) => {
  years.source = null;
  if (entry) years.own.set(ownKey(entry, id), { key: entry.key, id, year });
  else if (year === '') years.common.delete(id);
  else years.common.set(id, year);
};

years.forget = (entry) => {
  years.dated.delete(entry.key);
  for (const [joint, own] of years.own) if (own.key === entry.key) years.own.delete(joint);
};

// The answer of the engine to `message`, or null when it stopped (said in
// `list`; a new engine takes over).
async function engineAnswer(text, message, list) {
  const reply = await busy(text, () => ringmend.engine.call(message.type, message));
  setStatus('');
  if (!reply.failure) return reply;
  showMessages(list, [`The engine stopped: ${reply.failure}`], 'error');
  await ringmend.engine.restart();
  return null;
}

years.listSeries = async (entry) => {
  const reply = await engineAnswer(`Reading the series of ${entry.name}`,
    { type: 'series', key: entry.key, name: entry.name, kind: entry.kind }, entry.messages);
  entry.series = reply ? reply.series : [];
  if (reply) showMessages(entry.messages, reply.err, 'error');
};

// The entries of the years table `name` as the engine reads it; null, with
// its messages shown, when it does not read.
years.read = async (name, bytes) => {
  const list = $('table-messages');
  const reply = await engineAnswer(`Reading the table ${name}`, { type: 'table', name, bytes: bytes.slice() }, list);
  if (reply && reply.entries === null) showMessages(list, reply.err, 'error');
  return reply ? reply.entries : null;
};

// The years table file of `entries` ([id, year]), as the engine writes it.
years.tableBytes = async (entries) => {
  const reply = await ringmend.engine.call('tableText', { entries: entries.map(([id, year]) => ({ id, year })) });
  return reply.bytes;
};

years.load = async () => {
  const file = $('table-input').files[0];
  if (!file) return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  const entries = await years.read(file.name, bytes);
  if (entries === null) return;
  years.common = new Map(entries.map(({ id, year }) => [id, String(year)]));
  years.own.clear();
  years.source = { name: file.name, bytes };
  years.name = file.name;
  showMessages($('table-messages'), [`${file.name}: ${entries.length} new last years`]);
  years.render();
};

// The years found by dating, each file's into its own rows; the years typed
// for series that dating did not date stay, and the page says which.
years.fill = async (dated) => {
  const lines = [];
  for (const { entry, table, mends } of dated) {
    const entries = await years.read(table.name, table.bytes);
    if (entries === null) return false;
    const filled = new Set(entries.map(({ id }) => id));
    const kept = [...new Set(entry.series.map((one) => one.key))]
      .filter((id) => !filled.has(id) && years.yearOf(entry, id) !== '');
    // Put in twice, the rows go back to what they held before the first time.
    const before = years.dated.get(entry.key)?.before ?? new Map();
    for (const { id } of entries) if (!before.has(id)) before.set(id, years.own.get(ownKey(entry, id)));
    for (const { id, year } of entries) years.setYear(entry, id, String(year));
    years.dated.set(entry.key, { ...table, years: new Map(entries.map(({ id, year }) => [id, String(year)])), before });
    lines.push(`${table.name}: ${entries.length} new last years, into the rows of ${entry.name}` +
      (entries.length > 0 ? `: ${ringmend.view.listed([...filled])}` : ''));
    if (kept.length > 0) lines.push(`${entry.name}: the years typed for ${ringmend.view.listed(kept)} are kept`);
    if (mends) lines.push(`${mends.name}: the mends of ${mends.count} series go into the run of ${entry.name}, before the new years`);
  }
  years.name = 'years.txt';
  showMessages($('table-messages'), lines);
  return true;
};

// The years that dating put into the rows of `entry` go with the dating: a
// row that still holds its dated year goes back to what it held before, one
// changed since keeps its year. Gives what the page says of it.
years.takeBack = (entry, mends) => {
  const dated = years.dated.get(entry.key);
  if (!dated) return [];
  years.dated.delete(entry.key);
  const cleared = [];
  const changed = [];
  for (const [id, year] of dated.years) {
    const joint = ownKey(entry, id);
    if (years.own.get(joint)?.year !== year) {
      changed.push(id);
      continue;
    }
    const before = dated.before.get(id);
    if (before) years.own.set(joint, before);
    else years.own.delete(joint);
    cleared.push(id);
  }
  const { listed } = ringmend.view;
  const lines = [];
  if (cleared.length > 0) lines.push(`${entry.name}: the years dated for ${listed(cleared)} are taken out of its rows, which hold what they held before`);
  if (changed.length > 0) lines.push(`${entry.name}: the years changed since the dating in ${listed(changed)} stay`);
  if (mends) lines.push(`${mends.name}: the mends of ${mends.count} series go with the dating and are not applied`);
  return lines;
};

function yearInput(entry, id, label) {
  const input = element('input', { type: 'text', inputmode: 'numeric', size: '6', class: 'year', 'aria-label': label });
  input.dataset.id = id;
  input.dataset.file = entry ? String(entry.key) : '';
  input.value = years.yearOf(entry, id);
  if (id === '') {
    input.disabled = true;
    input.title = 'a series without an identifier keeps its years';
  }
  return input;
}

function row(entry, cells, id, label) {
  const made = element('tr');
  made.append(element('th', { scope: 'row' }, cells[0]), ...cells.slice(1).map((cell) => element('td', {}, cell)));
  const cell = element('td');
  cell.append(yearInput(entry, id, label));
  made.append(cell);
  return made;
}

function groupBody(title, rows) {
  const body = element('tbody');
  const head = element('tr', { class: 'group' });
  head.append(element('th', { colspan: '5', scope: 'rowgroup' }, title));
  body.append(head);
  ringmend.view.appendRows(body, rows);
  return body;
}

years.render = () => {
  const table = $('years-table');
  for (const body of table.querySelectorAll('tbody')) body.remove();
  if (years.mode() !== 'table') return;
  const known = new Set();
  for (const entry of ringmend.files.list) {
    const series = entry.series || [];
    for (const one of series) known.add(one.key);
    const title = series.length === 0 ? `${entry.name}: no series` : `${entry.name}: ${series.length} series`;
    table.append(groupBody(title, series.map((one) => () => row(entry, [one.id, String(one.first), String(one.last), String(one.count)],
      one.key, `New last year of ${one.key || 'the series without identifier'} in ${entry.name}`))));
  }
  const foreign = [...years.common.keys()].filter((id) => !known.has(id));
  if (foreign.length === 0) return;
  table.append(groupBody('In the table, but in no chosen file', foreign.map((id) => () =>
    row(null, [id, '', '', ''], id, `New last year of ${id}, which no chosen file holds`))));
};

// A year typed: for its identifier in its file, whose other rows of that
// identifier show it too.
years.typed = ({ target }) => {
  if (!target.classList.contains('year')) return;
  const { id, file } = target.dataset;
  const entry = ringmend.files.list.find((one) => String(one.key) === file) || null;
  years.setYear(entry, id, target.value.trim());
  for (const other of $('years-table').querySelectorAll('input.year')) {
    if (other !== target && other.dataset.id === id && other.dataset.file === file) other.value = target.value;
  }
};

years.listAll = async () => {
  for (const entry of ringmend.files.list) if (entry.series === null) await years.listSeries(entry);
  years.render();
};

years.showPanel = () => {
  const mode = years.mode();
  $('table-panel').hidden = mode !== 'table';
  if (mode === 'table') return ringmend.view.pending(years.listAll);
  years.render();
  return Promise.resolve();
};

// The years of the series of `entry`, by identifier: '' keeps its years.
function yearsOfFile(entry) {
  return new Map((entry.series || []).map((one) => [one.key, years.yearOf(entry, one.key)]));
}

// Two files of `entries` that hold one identifier with different years, if any.
function clash(entries) {
  const holders = new Map();
  for (const entry of entries) {
    for (const [id, year] of yearsOfFile(entry)) {
      const first = holders.get(id);
      if (first && first.year !== year) return { id, first, second: { entry, year } };
      if (!first) holders.set(id, { entry, year });
    }
  }
  return null;
}

// The one table that gives every file of `entries` its years: the loaded
// table's entries with what was typed or dated in their places.
function oneTable(entries) {
  const table = new Map(years.common);
  const given = new Map(entries.map((entry) => [entry.key, yearsOfFile(entry)]));
  for (const { key, id, year } of years.own.values()) {
    if (!given.get(key)?.has(id)) continue;
    if (year === '') table.delete(id);
    else table.set(id, year);
  }
  return [...table];
}

const yearText = (year) => year || 'none';

function clashText({ id, first, second }) {
  return `${id} has the new last year ${yearText(first.year)} in ${first.entry.name} and ${yearText(second.year)} in ` +
    `${second.entry.name}: one years table cannot give both`;
}

// The years tables of a run of `entries`: one for all when one table can
// give every file its years (the bytes as loaded, while untouched), or else
// one a file, with the reason in `lines`.
years.tablesFor = async (entries) => {
  const found = clash(entries);
  if (!found) {
    const bytes = years.source ? years.source.bytes : await years.tableBytes(oneTable(entries));
    return { groups: [{ files: entries, bytes }], lines: [] };
  }
  return { groups: await years.ownTables(entries), lines: [`${clashText(found)}, so each file ran with a table of its own`] };
};

// A years table for each file of `entries`, of its years alone: the one
// dating wrote, under its name, while the rows hold just its years.
years.ownTables = async (entries) => {
  const groups = [];
  for (const entry of entries) {
    const own = [...yearsOfFile(entry)].filter(([, year]) => year !== '');
    const dated = years.dated.get(entry.key);
    if (dated && own.length === dated.years.size && own.every(([id, year]) => dated.years.get(id) === year)) {
      groups.push({ files: [entry], bytes: dated.bytes, name: dated.name });
    } else {
      groups.push({ files: [entry], bytes: await years.tableBytes(own) });
    }
  }
  return groups;
};

// The table as one file, to be saved; null, said in the table's messages,
// when one table cannot give every file its years.
years.saved = async () => {
  const found = clash(ringmend.files.list);
  if (!found) return years.source ? years.source.bytes : years.tableBytes(oneTable(ringmend.files.list));
  showMessages($('table-messages'), [`${clashText(found)}, so they are not saved as one table`], 'error');
  return null;
};
