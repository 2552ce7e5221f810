// A run: the chosen files and answers as command lines of the engine, and
// what each gave shown next to its file, with the files it wrote.
const run = (ringmend.run = {
  written: new Map(),  // entry -> the files its run wrote, while its links are shown
  finished: null,      // {seconds, worst, text} of the last run
  urls: [],
});
const { $, element, busy, setStatus, showMessages, addMessage, urlOf } = ringmend.view;

const KIND_NAMES = { 1: 'rrw', 2: 'crn' };
run.KIND_NAMES = KIND_NAMES;
const PLOT_SHOWN_LIMIT = 1 << 20;  // bytes of a span plot shown inline

// The files of `entries` for each command line: one for the files whose
// kind their name says, one for each kind given otherwise (null, or the kind).
run.kindGroups = (entries) => {
  const groups = new Map();
  for (const entry of entries) {
    const kind = entry.kind === entry.nameKind ? null : KIND_NAMES[entry.kind];
    if (!groups.has(kind)) groups.set(kind, []);
    groups.get(kind).push(entry);
  }
  return [...groups];
};

function options(kind, tableName, mendsName) {
  const args = [];
  const mode = ringmend.years.mode();
  if (mendsName) args.push('--mend', mendsName);
  if (mode === 'last-year') args.push('--last-year', $('last-year').value.trim());
  if (mode === 'shift') args.push('--shift', $('shift').value.trim());
  if (mode === 'table') args.push('--years', tableName);
  if (kind) args.push('--kind', kind);
  if ($('reverse').checked) args.push('--reverse');
  if ($('report').value !== 'end') args.push('--report', $('report').value);
  if ($('plot').checked) args.push('--plot');
  if ($('log').checked) args.push('--log');
  return args;
}

const namesOf = (entries) => entries.map((entry) => entry.name);

// What the engine would write for `args`, a file of the plan each.
run.planned = async (args) => (await ringmend.engine.call('outputs', { args })).files || [];

// The years tables of a run, each with its files: a file with mends found
// by dating runs alone, with its own years and its own table of mends.
async function tabledGroups(chosen) {
  const mended = chosen.filter((entry) => ringmend.dating.mendsOf(entry));
  const { groups, lines } = await ringmend.years.tablesFor(chosen.filter((entry) => !mended.includes(entry)));
  for (const group of await ringmend.years.ownTables(mended)) groups.push({ ...group, mends: ringmend.dating.mendsOf(group.files[0]) });
  return { groups, lines };
}

// The command line of `group` with its tables ({name, bytes} in `extra`),
// each under a name of no input and no output of its run.
async function tabledLine(kind, group, { bytes, name: tableName, mends }) {
  const wanted = tableName || ringmend.years.name;
  const given = (years, mended) => [...options(kind, years, mended), '--', ...namesOf(group)];
  const planned = await run.planned(given(wanted, mends?.name));
  const taken = new Set([...ringmend.files.takenNames(), ...planned.flatMap((file) => [file.output, file.report, file.plot])]);
  const name = ringmend.files.uniqueName(wanted, taken);
  const extra = [{ name, bytes }];
  if (mends) {
    const mendsName = ringmend.files.uniqueName(mends.name, new Set([...taken, name]));
    extra.push({ name: mendsName, bytes: mends.bytes });
  }
  return { args: given(name, extra[1]?.name), files: group, extra };
}

// The command lines of a run, each with its files and the tables it reads
// ({name, bytes}, the years table first), and what the page says of how
// they were made.
async function commandLines() {
  const chosen = ringmend.files.list;
  if (ringmend.years.mode() !== 'table') {
    return { lines: run.kindGroups(chosen).map(([kind, group]) =>
      ({ args: [...options(kind), '--', ...namesOf(group)], files: group, extra: [] })), said: [] };
  }
  const { groups, lines: said } = await tabledGroups(chosen);
  const lines = [];
  for (const group of groups) {
    for (const [kind, files] of run.kindGroups(group.files)) lines.push(await tabledLine(kind, files, group));
  }
  return { lines, said };
}

function clearResults() {
  for (const url of run.urls) URL.revokeObjectURL(url);
  run.urls = [];
  for (const entry of ringmend.files.list) {
    entry.messages.replaceChildren();
    entry.results.replaceChildren();
  }
  $('run-messages').replaceChildren();
  run.written = new Map();
  run.finished = null;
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
run.showOutputs = (item, outputs, plot, urls) => {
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
run.runLine = async (args, links, extra, general) => {
  const plan = await ringmend.engine.call('outputs', { args });
  if (plan.cancelled) return plan;
  const reply = await ringmend.engine.call('run', { args, links: links.map(({ key, name, same }) => ({ key, name, same })),
    extra: extra.map(({ name, bytes }) => ({ name, bytes: bytes.slice() })) });
  if (reply.cancelled) return reply;
  if (!reply.failure) return { ...reply, planned: plan.files };
  general.push(`The engine stopped: ${reply.failure}`);
  await ringmend.engine.restart();
  return null;
};

// Hands each file's record with its entry and outputs to `each(entry,
// record, outputs, planned)`, after its lines to `about(entry, line,
// className)` (its messages, then what it showed), and the lines the run
// said about itself to `other(said)`.
run.sortRecords = (reply, files, { about, other, each }) => {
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

run.secondsSince = (started) => ((performance.now() - started) / 1000).toFixed(1);

run.doneText = (seconds, written, worst) => {
  const files = `${written} ${written === 1 ? 'file' : 'files'} written`;
  return worst === 0 ? `Done in ${seconds} s: ${files}.` : `Done in ${seconds} s, with errors: ${files}.`;
};

const everyWritten = () => [...run.written.values()].flat();

// The .zip and the status hold the files whose links are shown.
function showWritten() {
  const count = everyWritten().length;
  $('download-all-line').hidden = count < 2;
  if (!run.finished) return;
  const { seconds, worst, text } = run.finished;
  // Only while the status still tells of the run.
  if ($('status').textContent !== text) return;
  run.finished.text = run.doneText(seconds, count, worst);
  setStatus(run.finished.text, ringmend.view.PLACES.run);
}

// The files written for `entry` go with its links: it was removed.
run.forget = (entry) => {
  if (!run.written.delete(entry)) return;
  showWritten();
};

run.zip = () => ringmend.zip.of(everyWritten());

// Runs each command line, the files it wrote shown next to theirs; gives
// the worst status and the lines about each table and about the run.
async function runLines(lines, written, general) {
  const tableLines = [];
  let worst = 0;
  for (const { args, files, extra } of lines) {
    const reply = await run.runLine(args, files, extra, general);
    worst = Math.max(worst, reply ? reply.status : 1);
    if (!reply) continue;
    const tableName = extra.length > 0 ? extra[0].name : null;
    const own = [];
    run.sortRecords(reply, files, {
      about: (entry, line, className) => addMessage(entry.messages, line, className),
      other: ({ subject, line }) => (subject === tableName ? own : general).push(line),
      each: (entry, record, outputs, planned) => {
        run.showOutputs(entry, outputs, planned?.plot, run.urls);
        written.set(entry, [...(written.get(entry) || []), ...outputs]);
      },
    });
    if (tableName) tableLines.push(own);
  }
  return { worst, tableLines };
}

run.start = async () => {
  if (ringmend.view.work.busy) return;
  clearResults();
  if (ringmend.files.list.length === 0) {
    setStatus('Choose one or more files first.', ringmend.view.PLACES.run);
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
  run.written = written;
  const seconds = run.secondsSince(started);
  run.finished = { seconds, worst, text: run.doneText(seconds, everyWritten().length, worst) };
  setStatus(run.finished.text, ringmend.view.PLACES.run);
  showWritten();
};
