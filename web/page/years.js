// The table of new last years: the series of each chosen file, each with a
// field for its new last year. A loaded table gives its years to every file,
// as on the command line; a year typed into the row of a file, or found by
// dating that file, is that file's alone. Identifiers are compared as the
// engine's years table compares them (each series' `key`).
import { $, element, showMessages, listed, appendRows, pending } from './view.js';
import { call, answer } from './engine.js';
import { chosen, seriesOf, listSeries, follow } from './files.js';

let commonYears = new Map();  // identifier -> year, of the loaded table or typed into rows of no file
const ownYears = new Map();   // `${file key} ${identifier}` -> {key, id, year}: '' keeps the series' years
let source = null;            // {name, bytes} of the loaded table while the rows hold just it
// file key -> {name, bytes, years, before, mends}: the years table dating
// wrote for the file, once its years are in the rows, what each row it
// filled held before (an entry of `ownYears`, or undefined for none), and
// the table of mends found with them ({name, bytes, count}, or null), which
// the run applies before the years
const datedYears = new Map();
let savedName = 'years.txt';  // the name the table is saved and run under

export const tableName = () => savedName;

// How the new years are given: 'last-year', 'shift' or 'table'.
export const yearsFrom = () => document.querySelector('input[name="years-from"]:checked').value;

const ownKey = (entry, id) => `${entry.key} ${id}`;

const yearOf = (entry, id) => (entry && ownYears.get(ownKey(entry, id))?.year) ?? commonYears.get(id) ?? '';

// Sets the year of `id` in the file `entry`, or in no file (null).
const setYear = (entry, id, year) => {
  source = null;
  if (entry) ownYears.set(ownKey(entry, id), { key: entry.key, id, year });
  else if (year === '') commonYears.delete(id);
  else commonYears.set(id, year);
};

const forget = (entry) => {
  datedYears.delete(entry.key);
  for (const [joint, own] of ownYears) if (own.key === entry.key) ownYears.delete(joint);
};

// The entries of the years table `name` as the engine reads it; null, with
// its messages shown, when it does not read.
const read = async (name, bytes) => {
  const list = $('table-messages');
  const reply = await answer(`Reading the table ${name}`, { type: 'table', name, bytes: bytes.slice() }, list);
  if (reply && reply.entries === null) showMessages(list, reply.err, 'error');
  return reply ? reply.entries : null;
};

// The years table file of `entries` ([id, year]), as the engine writes it.
const tableBytes = async (entries) => {
  const reply = await call('tableText', { entries: entries.map(([id, year]) => ({ id, year })) });
  return reply.bytes;
};

export const load = async () => {
  const file = $('table-input').files[0];
  if (!file) return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  const entries = await read(file.name, bytes);
  if (entries === null) return;
  commonYears = new Map(entries.map(({ id, year }) => [id, String(year)]));
  ownYears.clear();
  source = { name: file.name, bytes };
  savedName = file.name;
  showMessages($('table-messages'), [`${file.name}: ${entries.length} new last years`]);
  render();
};

// The mends that go into the run of `entry` with the years dating found.
export const mendsOf = (entry) => datedYears.get(entry.key)?.mends ?? null;

// The years found by dating, each file's into its own rows, and the mends
// found with them once every file's years are in; the years typed for series
// that dating did not date stay, and the page says which.
export const fill = async (dated) => {
  const lines = [];
  for (const { entry, table, mends } of dated) {
    const entries = await read(table.name, table.bytes);
    if (entries === null) return false;
    const filled = new Set(entries.map(({ id }) => id));
    const kept = [...new Set(seriesOf(entry).map((one) => one.key))]
      .filter((id) => !filled.has(id) && yearOf(entry, id) !== '');
    // Put in twice, the rows go back to what they held before the first time.
    const before = datedYears.get(entry.key)?.before ?? new Map();
    for (const { id } of entries) if (!before.has(id)) before.set(id, ownYears.get(ownKey(entry, id)));
    for (const { id, year } of entries) setYear(entry, id, String(year));
    datedYears.set(entry.key, { ...table, years: new Map(entries.map(({ id, year }) => [id, String(year)])), before,
      mends: mendsOf(entry) });
    lines.push(`${table.name}: ${entries.length} new last years, into the rows of ${entry.name}` +
      (entries.length > 0 ? `: ${listed([...filled])}` : ''));
    if (kept.length > 0) lines.push(`${entry.name}: the years typed for ${listed(kept)} are kept`);
    if (mends) lines.push(`${mends.name}: the mends of ${mends.count} series go into the run of ${entry.name}, before the new years`);
  }
  for (const { entry, mends } of dated) datedYears.get(entry.key).mends = mends;
  savedName = 'years.txt';
  showMessages($('table-messages'), lines);
  return true;
};

// The years that dating put into the rows of `entry` go with the dating: a
// row that still holds its dated year goes back to what it held before, one
// changed since keeps its year; its mends are not applied. Gives what the
// page says of it.
export const takeBack = (entry) => {
  const dated = datedYears.get(entry.key);
  if (!dated) return [];
  datedYears.delete(entry.key);
  const cleared = [];
  const changed = [];
  for (const [id, year] of dated.years) {
    const joint = ownKey(entry, id);
    if (ownYears.get(joint)?.year !== year) {
      changed.push(id);
      continue;
    }
    const before = dated.before.get(id);
    if (before) ownYears.set(joint, before);
    else ownYears.delete(joint);
    cleared.push(id);
  }
  const lines = [];
  if (cleared.length > 0) lines.push(`${entry.name}: the years dated for ${listed(cleared)} are taken out of its rows, which hold what they held before`);
  if (changed.length > 0) lines.push(`${entry.name}: the years changed since the dating in ${listed(changed)} stay`);
  const { mends } = dated;
  if (mends) lines.push(`${mends.name}: the mends of ${mends.count} series go with the dating and are not applied`);
  return lines;
};

function yearInput(entry, id, label) {
  const input = element('input', { type: 'text', inputmode: 'numeric', size: '6', class: 'year', 'aria-label': label });
  input.dataset.id = id;
  input.dataset.file = entry ? String(entry.key) : '';
  input.value = yearOf(entry, id);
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
  appendRows(body, rows);
  return body;
}

export const render = () => {
  const table = $('years-table');
  for (const body of table.querySelectorAll('tbody')) body.remove();
  if (yearsFrom() !== 'table') return;
  const known = new Set();
  for (const entry of chosen()) {
    const series = seriesOf(entry);
    for (const one of series) known.add(one.key);
    const title = series.length === 0 ? `${entry.name}: no series` : `${entry.name}: ${series.length} series`;
    table.append(groupBody(title, series.map((one) => () => row(entry, [one.id, String(one.first), String(one.last), String(one.count)],
      one.key, `New last year of ${one.key || 'the series without identifier'} in ${entry.name}`))));
  }
  const foreign = [...commonYears.keys()].filter((id) => !known.has(id));
  if (foreign.length === 0) return;
  table.append(groupBody('In the table, but in no chosen file', foreign.map((id) => () =>
    row(null, [id, '', '', ''], id, `New last year of ${id}, which no chosen file holds`))));
};

// A year typed: for its identifier in its file, whose other rows of that
// identifier show it too.
export const typed = ({ target }) => {
  if (!target.classList.contains('year')) return;
  const { id, file } = target.dataset;
  const entry = chosen().find((one) => String(one.key) === file) || null;
  setYear(entry, id, target.value.trim());
  for (const other of $('years-table').querySelectorAll('input.year')) {
    if (other !== target && other.dataset.id === id && other.dataset.file === file) other.value = target.value;
  }
};

// The rows as the chosen files and the way of giving the years stand: in
// the table, each file with its series listed.
async function refresh() {
  if (yearsFrom() !== 'table') {
    render();
    return;
  }
  await listSeries();
  render();
}

export const showPanel = () => {
  $('table-panel').hidden = yearsFrom() !== 'table';
  return pending(refresh);
};

follow({ removed: forget, changed: refresh });

// The years of the series of `entry`, by identifier: '' keeps its years.
function yearsOfFile(entry) {
  return new Map(seriesOf(entry).map((one) => [one.key, yearOf(entry, one.key)]));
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
  const table = new Map(commonYears);
  const given = new Map(entries.map((entry) => [entry.key, yearsOfFile(entry)]));
  for (const { key, id, year } of ownYears.values()) {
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
export const tablesFor = async (entries) => {
  const found = clash(entries);
  if (!found) {
    const bytes = source ? source.bytes : await tableBytes(oneTable(entries));
    return { groups: [{ files: entries, bytes }], lines: [] };
  }
  return { groups: await ownTables(entries), lines: [`${clashText(found)}, so each file ran with a table of its own`] };
};

// A years table for each file of `entries`, of its years alone: the one
// dating wrote, under its name, while the rows hold just its years.
export const ownTables = async (entries) => {
  const groups = [];
  for (const entry of entries) {
    const own = [...yearsOfFile(entry)].filter(([, year]) => year !== '');
    const dated = datedYears.get(entry.key);
    if (dated && own.length === dated.years.size && own.every(([id, year]) => dated.years.get(id) === year)) {
      groups.push({ files: [entry], bytes: dated.bytes, name: dated.name });
    } else {
      groups.push({ files: [entry], bytes: await tableBytes(own) });
    }
  }
  return groups;
};

// The table as one file, to be saved; null, said in the table's messages,
// when one table cannot give every file its years.
export const saved = async () => {
  const found = clash(chosen());
  if (!found) return source ? source.bytes : tableBytes(oneTable(chosen()));
  showMessages($('table-messages'), [`${clashText(found)}, so they are not saved as one table`], 'error');
  return null;
};
