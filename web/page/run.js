// A run: the chosen files and answers as command lines of the engine, and
// what each gave shown next to its file, with the files it wrote.
import { $, element, busy, setStatus, showMessages, addMessage, urlOf, isBusy, PLACES } from './view.js';
import { zipOf } from './zip.js';
import { call, unlessStopped } from './engine.js';
import { chosen, takenNames, uniqueName, follow } from './files.js';
import { yearsFrom, tablesFor, ownTables, tableName, mendsOf } from './years.js';
import { OPTION, KIND_NAMES } from './names.js';

let writtenFor = new Map();  // entry -> the files its run wrote, while its links are shown
let finished = null;      // {seconds, worst, text} of the last run
let urls = [];

const PLOT_SHOWN_LIMIT = 1 << 20;  // bytes of a span plot shown inline

// The files of `entries` for each command line: one for the files whose
// kind their name says, one for each kind given otherwise (null, or the kind).
export const kindGroups = (entries) => {
  const groups = new Map();
  for (const entry of entries) {
    const kind = entry.kind === entry.nameKind ? null : KIND_NAMES[entry.kind];
    if (!groups.has(kind)) groups.set(kind, []);
    groups.get(kind).push(entry);
  }
  return [...groups];
};

function options(kind, yearsName, mendsName) {
  const args = [];
  const mode = yearsFrom();
  if (mendsName) args.push(OPTION.mend, mendsName);
  if (mode === 'last-year') args.push(OPTION.lastYear, $('last-year').value.trim());
  if (mode === 'shift') args.push(OPTION.shift, $('shift').value.trim());
  if (mode === 'table') args.push(OPTION.years, yearsName);
  if (kind) args.push(OPTION.kind, kind);
  if ($('reverse').checked) args.push(OPTION.reverse);
  if ($('report').value !== 'end') args.push(OPTION.report, $('report').value);
  if ($('plot').checked) args.push(OPTION.plot);
  if ($('log').checked) args.push(OPTION.log);
  return args;
}

const namesOf = (entries) => entries.map((entry) => entry.name);

// What the engine would write for `args`, a file of the plan each.
const plannedFiles = async (args) => (await call('outputs', { args })).files || [];

// The years tables of a run, each with its files: a file with mends found
// by dating runs alone, with its own years and its own table of mends.
async function tabledGroups(entries) {
  const mended = entries.filter((entry) => mendsOf(entry));
  const { groups, lines } = await tablesFor(entries.filter((entry) => !mended.includes(entry)));
  for (const group of await ownTables(mended)) groups.push({ ...group, mends: mendsOf(group.files[0]) });
  return { groups, lines };
}

// The command line of `group` with its tables ({name, bytes} in `extra`),
// each under a name of no input and no output of its run.
async function tabledLine(kind, group, { bytes, name: ownName, mends }) {
  const wanted = ownName || tableName();
  const given = (years, mended) => [...options(kind, years, mended), '--', ...namesOf(group)];
  const planned = await plannedFiles(given(wanted, mends?.name));
  const taken = new Set([...takenNames(), ...planned.flatMap((file) => [file.output, file.report, file.plot])]);
  const name = uniqueName(wanted, taken);
  const extra = [{ name, bytes }];
  if (mends) {
    const mendsName = uniqueName(mends.name, new Set([...taken, name]));
    extra.push({ name: mendsName, bytes: mends.bytes });
  }
  return { args: given(name, extra[1]?.name), files: group, extra };
}

// The command lines of a run, each with its files and the tables it reads
// ({name, bytes}, the years table first), and what the page says of how
// they were made.
async function commandLines() {
  const entries = chosen();
  if (yearsFrom() !== 'table') {
    return { lines: kindGroups(entries).map(([kind, group]) =>
      ({ args: [...options(kind), '--', ...namesOf(group)], files: group, extra: [] })), said: [] };
  }
  const { groups, lines: said } = await tabledGroups(entries);
  const lines = [];
  for (const group of groups) {
    for (const [kind, files] of kindGroups(group.files)) lines.push(await tabledLine(kind, files, group));
  }
  return { lines, said };
}

function clearResults() {
  for (const url of urls) URL.revokeObjectURL(url);
  urls = [];
  for (const entry of chosen()) {
    entry.messages.replaceChildren();
    entry.results.replaceChildren();
  }
  $('run-messages').replaceChildren();
  writtenFor = new Map();
  finished = null;
  $('download-all-line').hidden = true;
}

function showPlot(item, output) {
  // The plot of thousands of series is too tall to be read inline, and
  // drawing it would hold up the page: its link is there.
  if (output.bytes.length > PLOT_SHOWN_LIMIT) {
    item.results.append(element('p', { class: 'hint' }, `The plot of ${item.name} is too large to be shown here: open ${output.name} from its link.`));
    return;
  }
  const figure = element('figure', { class: 'plot' });
  figure.append(element('img', { src: output.url, alt: `The spans of the series of ${item.name}` }));
  item.results.append(figure);
}

// Links to the files written for `item` ({name, results}) in its results,
// and its plot, the output named `plot`; `urls` keeps the links until the
// results are cleared.
export const showOutputs = (item, outputs, plot, urls) => {
  const list = element('ul', { class: 'downloads', 'aria-label': `Files written for ${item.name}` });
  for (const output of outputs) {
    const type = output.name === plot ? 'image/svg+xml' : 'text/plain';
    output.url = urlOf(new Blob([output.bytes], { type }), urls);
    const link = element('li');
    link.append(element('a', { href: output.url, download: output.name.split('/').pop() }, output.name));
    list.append(link);
  }
  item.results.append(list);
  for (const output of outputs.filter((one) => one.name === plot)) showPlot(item, output);
};

// One command line in the engine: its reply with the outputs it planned,
// {cancelled} when its work was cancelled, or null when the engine stopped
// (said in `general`; a new engine takes over).
export const runLine = async (args, links, extra, general) => {
  const plan = await call('outputs', { args });
  if (plan.cancelled) return plan;
  const reply = await call('run', { args, links: links.map(({ key, name, same }) => ({ key, name, same })),
    extra: extra.map(({ name, bytes }) => ({ name, bytes: bytes.slice() })) });
  if (reply.cancelled) return reply;
  const answered = await unlessStopped(reply, (line) => general.push(line));
  return answered && { ...answered, planned: plan.files };
};

// Hands each file's record with its entry and outputs to `each(entry,
// record, outputs, planned)`, after its lines to `about(entry, line,
// className)` (its messages, then what it showed), and the lines the run
// said about itself to `other(said)`.
export const sortRecords = (reply, files, { about, other, each }) => {
  for (const record of reply.files) {
    const entry = files[record.place];
    for (const line of record.messages) about(entry, line, 'error');
    for (const line of record.shown) about(entry, line, '');
    each(entry, record, reply.outputs.filter((output) => record.outputs.includes(output.name)), reply.planned[record.place]);
  }
  for (const said of reply.said) other(said);
};

// Lines that every run gave (an identifier of the table that no file of any
// run holds), each once.
function commonLines(runs) {
  const [first, ...rest] = runs;
  return first.filter((line) => rest.every((lines) => lines.includes(line)));
}

export const secondsSince = (started) => ((performance.now() - started) / 1000).toFixed(1);

export const doneText = (seconds, written, worst) => {
  const files = `${written} ${written === 1 ? 'file' : 'files'} written`;
  return worst === 0 ? `Done in ${seconds} s: ${files}.` : `Done in ${seconds} s, with errors: ${files}.`;
};

const everyWritten = () => [...writtenFor.values()].flat();

// The .zip and the status hold the files whose links are shown.
function showWritten() {
  const count = everyWritten().length;
  $('download-all-line').hidden = count < 2;
  if (!finished) return;
  const { seconds, worst, text } = finished;
  // Only while the status still tells of the run.
  if ($('status').textContent !== text) return;
  finished.text = doneText(seconds, count, worst);
  setStatus(finished.text, PLACES.run);
}

// The files written for `entry` go with its links: it was removed.
const forget = (entry) => {
  if (!writtenFor.delete(entry)) return;
  showWritten();
};
follow({ removed: forget });

export const writtenZip = () => zipOf(everyWritten());

// Runs each command line, the files it wrote shown next to theirs; gives
// the worst status and the lines about each table and about the run.
async function runLines(lines, written, general) {
  const tableLines = [];
  let worst = 0;
  for (const { args, files, extra } of lines) {
    const reply = await runLine(args, files, extra, general);
    worst = Math.max(worst, reply ? reply.status : 1);
    if (!reply) continue;
    const yearsName = extra.length > 0 ? extra[0].name : null;
    const own = [];
    sortRecords(reply, files, {
      about: (entry, line, className) => addMessage(entry.messages, line, className),
      other: ({ subject, line }) => (subject === yearsName ? own : general).push(line),
      each: (entry, record, outputs, planned) => {
        showOutputs(entry, outputs, planned?.plot, urls);
        written.set(entry, [...(written.get(entry) || []), ...outputs]);
      },
    });
    if (yearsName) tableLines.push(own);
  }
  return { worst, tableLines };
}

export const startRun = async () => {
  if (isBusy()) return;
  clearResults();
  if (chosen().length === 0) {
    setStatus('Choose one or more files first.', PLACES.run);
    return;
  }
  const started = performance.now();
  const written = new Map();
  const general = [];
  const { worst, tableLines } = await busy('Running', async () => {
    const { lines, said } = await commandLines();
    general.push(...said);
    return runLines(lines, written, general);
  });
  if (tableLines.length > 0) {
    const lines = commonLines(tableLines);
    showMessages($('table-messages'), lines, 'error');
    general.push(...lines);
  }
  showMessages($('run-messages'), [...new Set(general)], 'error');
  writtenFor = written;
  const seconds = secondsSince(started);
  finished = { seconds, worst, text: doneText(seconds, everyWritten().length, worst) };
  setStatus(finished.text, PLACES.run);
  showWritten();
};
