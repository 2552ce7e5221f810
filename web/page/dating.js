// Dating on the page: the chosen files are dated against a master by the
// same run as `ringmend --date-against`, its files offered as the command
// line names them, its placements shown as a table a file, and the years
// found put into the rows of the file they were found for. What dating gave
// belongs to its files and its master: it goes when they change.
const dating = (ringmend.dating = {
  results: new Map(),  // entry -> {item, outputs, table, mends, taken}: what dating gave for a chosen file
  urls: [],
});
const { $, element, busy, setStatus, showMessages, addMessage } = ringmend.view;

const everyOutput = () => [...dating.results.values()].flatMap((result) => result.outputs);
const datedTables = () => [...dating.results].filter(([, result]) => result.table)
  .map(([entry, result]) => ({ entry, table: result.table, mends: result.mends }));

// The table of mends found for `entry` ({name, bytes, count}), once it was
// put into the table with the years; null otherwise.
dating.mendsOf = (entry) => {
  const result = dating.results.get(entry);
  return result && result.taken ? result.mends : null;
};

function showOffers() {
  $('dating-all-line').hidden = everyOutput().length < 2;
  $('fill-table').hidden = datedTables().length === 0;
}

// The years that the dating of `entries` put into the table go with it; the
// page says which rows they left.
function takeBack(entries) {
  const lines = entries.flatMap((entry) => {
    const result = dating.results.get(entry);
    return ringmend.years.takeBack(entry, result.taken ? result.mends : null);
  });
  if (lines.length === 0) return;
  showMessages($('table-messages'), lines);
  ringmend.years.render();
}

function clearDating() {
  for (const url of dating.urls) URL.revokeObjectURL(url);
  dating.urls = [];
  takeBack([...dating.results.keys()]);
  dating.results.clear();
  for (const id of ['master-messages', 'dating-messages', 'dating-results']) $(id).replaceChildren();
  showOffers();
}

// What dating gave for `entry` goes: the file was removed or is read as
// another kind.
dating.forget = (entry) => {
  const result = dating.results.get(entry);
  if (!result) return;
  result.item.results.remove();
  takeBack([entry]);
  dating.results.delete(entry);
  showOffers();
  setStatus(`The dating of ${entry.name} is gone with the file it was for.`, ringmend.view.PLACES.dating);
};

// ---- The master ---------------------------------------------------------------

// Another master, or the master read as another kind: what was dated
// against the last one goes.
function masterChanged(text) {
  if (dating.results.size > 0) setStatus(text, ringmend.view.PLACES.dating);
  clearDating();
}

dating.chooseMaster = async () => {
  const file = $('master-input').files[0];
  $('master-input').value = '';
  if (!file) return;
  const files = ringmend.files;
  const old = files.master;
  if (old) await files.drop(old);
  files.master = null;
  masterChanged(old ? `The dating against ${old.name} is gone: another master was chosen.` : '');
  const master = await files.take(file, file.name);
  files.master = master;
  $('master-name').textContent = master.name;
  $('master-size').textContent = ringmend.view.sizeText(file.size);
  $('master-kind').value = String(master.kind);
  $('master').hidden = false;
};

dating.masterKind = () => {
  const master = ringmend.files.master;
  if (!master) return;
  // Not while a dating reads it: the choice stays as it was.
  if (ringmend.view.work.busy) {
    $('master-kind').value = String(master.kind);
    return;
  }
  master.kind = Number($('master-kind').value);
  masterChanged(`The dating against ${master.name} is gone: the master is read as another kind.`);
};

// ---- A dating run ---------------------------------------------------------------

function datingArguments(masterName, kind, files) {
  const master = ringmend.files.master;
  const args = ['--date-against', masterName];
  if (master.kind !== master.nameKind) args.push('--master-kind', ringmend.run.KIND_NAMES[master.kind]);
  if (kind) args.push('--kind', kind);
  if ($('plot').checked) args.push('--plot');
  return [...args, '--', ...files.map((entry) => entry.name)];
}

// What dating shows of one file: the messages about it, its files, its
// placements. Made when there is something to show.
function resultOf(entry) {
  if (!dating.results.has(entry)) {
    const results = element('section', { class: 'dated', 'aria-label': `Dating of ${entry.name}` });
    const messages = element('ul', { class: 'messages', 'aria-label': `Dating messages about ${entry.name}` });
    results.append(element('h3', {}, entry.name), messages);
    dating.results.set(entry, { item: { name: entry.name, results, messages }, outputs: [], table: null, mends: null, taken: false });
  }
  return dating.results.get(entry);
}

const verdictClass = (verdict) => `verdict-${verdict.replace(/ /g, '-')}`;

function placementsTable(item, heads, rows) {
  const scroll = element('div', { class: 'table-scroll' });
  const table = element('table', { class: 'placements' });
  const caption = element('caption', { class: 'visually-hidden' }, `Placements of the series of ${item.name}`);
  const head = element('tr');
  head.append(...heads.map((text) => element('th', { scope: 'col' }, text)));
  const thead = element('thead');
  thead.append(head);
  const body = element('tbody');
  ringmend.view.appendRows(body, rows.map(({ verdict, cells }) => () => {
    const row = element('tr', { class: verdictClass(verdict) });
    row.append(element('th', { scope: 'row' }, cells[0]), ...cells.slice(1).map((cell) => element('td', {}, cell)));
    row.lastChild.classList.add('verdict');
    return row;
  }));
  table.append(caption, thead, body);
  scroll.append(table);
  item.results.append(scroll);
}

// The mends proposed, a line a mended series: its identifier and its
// verdict, which names the kind, the year and where to look on the wood.
function mendsList(item, rows) {
  const mended = rows.filter((row) => row.mended);
  if (mended.length === 0) return;
  const list = element('ul', { class: 'mends', 'aria-label': `Mends proposed for ${item.name}` });
  for (const { cells } of mended) list.append(element('li', {}, `${cells[0]}: ${cells[cells.length - 1]}`));
  item.results.append(element('p', {}, `Mends proposed for ${item.name}, applied with the years once they are put into the table:`), list);
}

// The table of mends that a dating wrote among `outputs`, when it holds any.
function mendsTable(done, outputs) {
  const written = outputs.find((output) => output.name === done.mends);
  return written && done.mended > 0 ? { name: written.name, bytes: written.bytes, count: done.mended } : null;
}

// Shows what one dating run gave for its `files`.
function showDating(reply, files, masterLines, general) {
  const master = ringmend.files.master.inRun;
  ringmend.run.sortRecords(reply, files, {
    about: (entry, line, className) => addMessage(resultOf(entry).item.messages, line, className),
    other: ({ subject, line }) => (subject === master ? masterLines.add(line) : general.push(line)),
    each: (entry, record, outputs, planned) => {
      const done = record.dating;
      if (outputs.length === 0 && !done) return;
      const result = resultOf(entry);
      if (done) {
        placementsTable(result.item, reply.heads, done.rows);
        mendsList(result.item, done.rows);
        result.table = outputs.find((output) => output.name === done.dates) || null;
        result.mends = mendsTable(done, outputs);
      }
      ringmend.run.showOutputs(result.item, outputs, planned?.plot, dating.urls);
      result.outputs.push(...outputs);
    },
  });
}

// Dates each kind of the chosen files in a run of its own; gives the worst
// status and the files not dated for a cancel.
async function dateGroups(masterLines, general) {
  let worst = 0;
  const groups = ringmend.run.kindGroups(ringmend.files.list);
  const cancels = ringmend.engine.cancels;
  const master = await ringmend.files.masterInRun();
  // Cancelled while the master was held against the chosen files: nothing is dated.
  if (ringmend.engine.cancels !== cancels) return { worst, undated: ringmend.files.list };
  ringmend.files.master.inRun = master.name;
  for (const [done, [kind, files]] of groups.entries()) {
    const links = [...ringmend.files.masterLinks(master, files), ...files];
    const reply = await ringmend.run.runLine(datingArguments(master.name, kind, files), links, [], general);
    if (reply && reply.cancelled) return { worst, undated: groups.slice(done).flatMap(([, rest]) => rest) };
    worst = Math.max(worst, reply ? reply.status : 1);
    if (reply) showDating(reply, files, masterLines, general);
  }
  return { worst, undated: [] };
}

function datingAsked() {
  if (ringmend.files.list.length === 0) return 'Choose one or more files first.';
  if (!ringmend.files.master) return 'Choose a master file first.';
  return null;
}

dating.start = async () => {
  if (ringmend.view.work.busy) return;
  clearDating();
  const missing = datingAsked();
  if (missing) {
    setStatus(missing, ringmend.view.PLACES.dating);
    return;
  }
  const started = performance.now();
  const masterLines = new Set();  // each run of a kind says them again
  const general = [];
  const { worst, undated } = await busy('Dating', () => dateGroups(masterLines, general), ringmend.view.PLACES.dating);
  showMessages($('master-messages'), [...masterLines], 'error');
  showMessages($('dating-messages'), [...new Set(general)], 'error');
  // In the order of the chosen files, whatever the order of the runs.
  $('dating-results').replaceChildren(...ringmend.files.list.filter((entry) => dating.results.has(entry))
    .map((entry) => dating.results.get(entry).item.results));
  showOffers();
  const text = undated.length === 0 ? ringmend.run.doneText(ringmend.run.secondsSince(started), everyOutput().length, worst)
    : `Dating cancelled: nothing was written for ${ringmend.view.listed(undated.map((entry) => entry.name))}.`;
  setStatus(text, ringmend.view.PLACES.dating);
  // The focus left with the cancel button: it goes back to where the dating began.
  if (undated.length > 0 && document.activeElement === document.body) $('date').focus();
};

// The dating under way stops.
dating.cancel = async () => {
  if (ringmend.view.work.busy) await ringmend.engine.cancel();
};

dating.zip = () => ringmend.view.offerDownload('ringmend-dating.zip',
  new Blob([ringmend.zip.of(everyOutput())], { type: 'application/zip' }));

// ---- The years found, into the table ---------------------------------------------

// Each dated file's years go into its own rows; the years are there to be
// checked before the run.
dating.fillTable = async () => {
  const dated = datedTables();
  if (ringmend.view.work.busy || dated.length === 0) return;
  $('mode-table').checked = true;
  await ringmend.years.showPanel();
  if (!(await ringmend.years.fill(dated))) return;
  for (const { entry } of dated) dating.results.get(entry).taken = true;
  ringmend.years.render();
  const filled = [...$('years-table').querySelectorAll('input.year')].find((input) => input.value !== '');
  (filled || $('mode-table')).focus();
};
