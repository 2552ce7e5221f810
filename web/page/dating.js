// Dating on the page: the chosen files are dated against a master by the
// same run as `ringmend --date-against`, its files offered as the command
// line names them, its placements shown as a table a file, and the years
// found put into the rows of the file they were found for. What dating gave
// belongs to its files and its master: it goes when they change.
import {
  $, element, busy, setStatus, showMessages, addMessage, listed, sizeText, appendRows, offerDownload, isBusy, PLACES,
} from './view.js';
import { zipOf } from './zip.js';
import { cancel, cancelCount } from './engine.js';
import { chosen, chosenMaster, masterInRun, masterLinks, dropMaster, takeMaster, setMasterKind, follow } from './files.js';
import { takeBack, render, showPanel, fill } from './years.js';
import { kindGroups, runLine, sortRecords, showOutputs, doneText, secondsSince } from './run.js';
import { benchButton, drawBench } from './bench.js';
import { OPTION, KIND_NAMES } from './names.js';

const resultFor = new Map();  // entry -> {item, outputs, table, mends}: what dating gave for a chosen file
let urls = [];

const everyOutput = () => [...resultFor.values()].flatMap((result) => result.outputs);
const datedTables = () => [...resultFor].filter(([, result]) => result.table)
  .map(([entry, result]) => ({ entry, table: result.table, mends: result.mends }));

function showOffers() {
  $('dating-all-line').hidden = everyOutput().length < 2;
  $('fill-table').hidden = datedTables().length === 0;
}

// The years that the dating of `entries` put into the table go with it; the
// page says which rows they left.
function withdrawYears(entries) {
  const lines = entries.flatMap((entry) => takeBack(entry));
  if (lines.length === 0) return;
  showMessages($('table-messages'), lines);
  render();
}

function clearDating() {
  for (const url of urls) URL.revokeObjectURL(url);
  urls = [];
  withdrawYears([...resultFor.keys()]);
  resultFor.clear();
  for (const id of ['master-messages', 'dating-messages', 'dating-results']) $(id).replaceChildren();
  showOffers();
}

// What dating gave for `entry` goes: the file was removed or is read as
// another kind.
const forget = (entry) => {
  const result = resultFor.get(entry);
  if (!result) return;
  result.item.results.remove();
  withdrawYears([entry]);
  resultFor.delete(entry);
  showOffers();
  setStatus(`The dating of ${entry.name} is gone with the file it was for.`, PLACES.dating);
};
// Its file was removed, or its dating read it as the other kind.
follow({ removed: forget, rekinded: forget });

// ---- The master ---------------------------------------------------------------

// Another master, or the master read as another kind: what was dated
// against the last one goes.
function masterChanged(text) {
  if (resultFor.size > 0) setStatus(text, PLACES.dating);
  clearDating();
}

export const chooseMaster = async () => {
  const file = $('master-input').files[0];
  $('master-input').value = '';
  if (!file) return;
  const old = chosenMaster();
  await dropMaster();
  masterChanged(old ? `The dating against ${old.name} is gone: another master was chosen.` : '');
  const master = await takeMaster(file);
  $('master-name').textContent = master.name;
  $('master-size').textContent = sizeText(file.size);
  $('master-kind').value = String(master.kind);
  $('master').hidden = false;
};

export const changeMasterKind = () => {
  const master = chosenMaster();
  if (!master) return;
  // Not while a dating reads it: the choice stays as it was.
  if (isBusy()) {
    $('master-kind').value = String(master.kind);
    return;
  }
  setMasterKind(Number($('master-kind').value));
  masterChanged(`The dating against ${master.name} is gone: the master is read as another kind.`);
};

// ---- A dating run ---------------------------------------------------------------

// The options `more` go before the files.
function datingArguments(masterName, kind, files, more = []) {
  const master = chosenMaster();
  const args = [OPTION.dateAgainst, masterName];
  if (master.kind !== master.nameKind) args.push(OPTION.masterKind, KIND_NAMES[master.kind]);
  if (kind) args.push(OPTION.kind, kind);
  if ($('plot').checked) args.push(OPTION.plot);
  return [...args, ...more, '--', ...files.map((entry) => entry.name)];
}

const kindOf = (entry) => (entry.kind === entry.nameKind ? null : KIND_NAMES[entry.kind]);

// The bench view of series `id` of `entry`, its file dated again against the
// master, the identifier as the bytes of the file.
async function drawSeries(entry, id) {
  const master = await masterInRun();
  const args = datingArguments(master.name, kindOf(entry), [entry], [OPTION.seriesPlot, { bytes: id }]);
  const general = [];
  const links = [...masterLinks(master, [entry]), entry];
  await drawBench({ item: resultOf(entry).item, id, args, links, urls, general });
  if (general.length > 0) showMessages($('dating-messages'), [...new Set(general)], 'error');
}

// What dating shows of one file: the messages about it, its files, its
// placements. Made when there is something to show.
function resultOf(entry) {
  if (!resultFor.has(entry)) {
    const results = element('section', { class: 'dated', 'aria-label': `Dating of ${entry.name}` });
    const messages = element('ul', { class: 'messages', 'aria-label': `Dating messages about ${entry.name}` });
    results.append(element('h3', {}, entry.name), messages);
    resultFor.set(entry, { item: { name: entry.name, results, messages }, outputs: [], table: null, mends: null });
  }
  return resultFor.get(entry);
}

const verdictClass = (verdict) => `verdict-${verdict.replace(/ /g, '-')}`;

function placementsTable(item, heads, rows, draw) {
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
    const id = element('th', { scope: 'row' });
    id.append(benchButton(cells[0], () => draw(cells[0])));
    row.append(id, ...cells.slice(1).map((cell) => element('td', {}, cell)));
    row.lastChild.classList.add('verdict');
    return row;
  }));
  table.append(caption, thead, body);
  scroll.append(table);
  item.results.append(scroll);
}

// The mends proposed, a line a mended series: its identifier and its
// verdict, which names the kind and the year, and beneath it where to look
// on the wood, a line a mend or error near an end: at most five years, the
// most likely first, each with its t and the master's index.
function mendsList(item, rows) {
  const mended = rows.filter((row) => row.mended);
  if (mended.length === 0) return;
  const list = element('ul', { class: 'mends', 'aria-label': `Mends proposed for ${item.name}` });
  for (const { cells, looks } of mended) {
    const entry = element('li', {}, `${cells[0]}: ${cells[cells.length - 1]}`);
    const where = element('ul', { class: 'looks', 'aria-label': `Where to look on ${cells[0]}` });
    where.append(...looks.map((look) => element('li', {}, `look at ${look}`)));
    entry.append(where);
    list.append(entry);
  }
  item.results.append(element('p', {}, `Mends proposed for ${item.name}, applied with the years once they are put into the table:`), list);
}

// The table of mends that a dating wrote among `outputs`, when it holds any.
function mendsTable(done, outputs) {
  const written = outputs.find((output) => output.name === done.mends);
  return written && done.mended > 0 ? { name: written.name, bytes: written.bytes, count: done.mended } : null;
}

// Shows what one dating run gave for its `files`, against the master named
// `master` in the run.
function showDating(reply, files, master, masterLines, general) {
  sortRecords(reply, files, {
    about: (entry, line, className) => addMessage(resultOf(entry).item.messages, line, className),
    other: ({ subject, line }) => (subject === master ? masterLines.add(line) : general.push(line)),
    each: (entry, record, outputs, planned) => {
      const done = record.dating;
      if (outputs.length === 0 && !done) return;
      const result = resultOf(entry);
      if (done) {
        placementsTable(result.item, reply.heads, done.rows, (id) => drawSeries(entry, id));
        mendsList(result.item, done.rows);
        result.table = outputs.find((output) => output.name === done.dates) || null;
        result.mends = mendsTable(done, outputs);
      }
      showOutputs(result.item, outputs, planned?.plot, urls);
      result.outputs.push(...outputs);
    },
  });
}

// Dates each kind of the chosen files in a run of its own; gives the worst
// status and the files not dated for a cancel.
async function dateGroups(masterLines, general) {
  let worst = 0;
  const groups = kindGroups(chosen());
  const cancels = cancelCount();
  const master = await masterInRun();
  // Cancelled while the master was held against the chosen files: nothing is dated.
  if (cancelCount() !== cancels) return { worst, undated: chosen() };
  for (const [done, [kind, files]] of groups.entries()) {
    const links = [...masterLinks(master, files), ...files];
    const reply = await runLine(datingArguments(master.name, kind, files), links, [], general);
    if (reply && reply.cancelled) return { worst, undated: groups.slice(done).flatMap(([, rest]) => rest) };
    worst = Math.max(worst, reply ? reply.status : 1);
    if (reply) showDating(reply, files, master.name, masterLines, general);
  }
  return { worst, undated: [] };
}

function datingAsked() {
  if (chosen().length === 0) return 'Choose one or more files first.';
  if (!chosenMaster()) return 'Choose a master file first.';
  return null;
}

export const startDating = async () => {
  if (isBusy()) return;
  clearDating();
  const missing = datingAsked();
  if (missing) {
    setStatus(missing, PLACES.dating);
    return;
  }
  const started = performance.now();
  const masterLines = new Set();  // each run of a kind says them again
  const general = [];
  const { worst, undated } = await busy('Dating', () => dateGroups(masterLines, general), PLACES.dating);
  showMessages($('master-messages'), [...masterLines], 'error');
  showMessages($('dating-messages'), [...new Set(general)], 'error');
  // In the order of the chosen files, whatever the order of the runs.
  $('dating-results').replaceChildren(...chosen().filter((entry) => resultFor.has(entry))
    .map((entry) => resultFor.get(entry).item.results));
  showOffers();
  const text = undated.length === 0 ? doneText(secondsSince(started), everyOutput().length, worst)
    : `Dating cancelled: nothing was written for ${listed(undated.map((entry) => entry.name))}.`;
  setStatus(text, PLACES.dating);
  // The focus left with the cancel button: it goes back to where the dating began.
  if (undated.length > 0 && document.activeElement === document.body) $('date').focus();
};

// The dating under way stops.
export const cancelDating = async () => {
  if (isBusy()) await cancel();
};

export const offerDatingZip = () => offerDownload('ringmend-dating.zip',
  new Blob([zipOf(everyOutput())], { type: 'application/zip' }));

// ---- The years found, into the table ---------------------------------------------

// Each dated file's years go into its own rows; the years are there to be
// checked before the run.
export const fillTable = async () => {
  const dated = datedTables();
  if (isBusy() || dated.length === 0) return;
  $('mode-table').checked = true;
  await showPanel();
  if (!(await fill(dated))) return;
  render();
  const filled = [...$('years-table').querySelectorAll('input.year')].find((input) => input.value !== '');
  (filled || $('mode-table')).focus();
};
