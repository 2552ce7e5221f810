// Ringmend's page in a real browser (headless Chromium), held against the
// native program: every way of giving the years on the project's small
// files and the example, dating against a master, bad input, the keyboard
// alone and a narrow screen.
// Every file the page offers must be byte for byte what the native program
// writes for the same command line, and every message next to a file the
// one it prints about that file.
//   node --test tests/web/   (after the web and release builds)
'use strict';

const assert = require('node:assert/strict');
const { after, before, describe, test } = require('node:test');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const harness = require('./harness');
const page = require('./page');
const region = require('./region');

const dataFolder = path.join(harness.root, 'tests', 'data');
const example = path.join(harness.root, 'examples', 'site.rwl');
const projectFiles = [
  ...fs.readdirSync(dataFolder).sort().map((name) => ({ name, from: path.join(dataFolder, name) })),
  { name: 'site.rwl', from: example },
];

// Where the screenshot of the page after a run is kept with the results.
const results = path.resolve(process.env.RINGMEND_WEB_RESULTS || path.join(harness.siteFolder(), '..', 'test-results'));

let scratch;
let browser;
let server;
// The region's files for dating, {name, from}: two masters and a site of known years.
let trees;
let chronology;
let known;

function writeFile(folder, name, text) {
  const from = path.join(folder, name);
  fs.writeFileSync(from, text);
  return { name, from };
}

before(async () => {
  scratch = harness.scratchFolder('page');
  const regionFolder = fs.mkdtempSync(path.join(scratch, 'region-'));
  trees = writeFile(regionFolder, 'trees.rwl', region.masterTrees());
  chronology = writeFile(regionFolder, 'region.crn', region.masterChronology());
  known = writeFile(regionFolder, 'known.rwl', region.siteText());
  browser = await harness.launchBrowser(scratch);
  server = await harness.serveFolder(harness.siteFolder());
  fs.mkdirSync(results, { recursive: true });
});

after(async () => {
  await browser?.close();
  server?.server.close();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

let pages = 0;
function open(from = 'file', query = '') {
  const url = (from === 'file' ? `file://${harness.siteFolder()}/index.html` : server.url) + query;
  return harness.openPage(browser, url, path.join(scratch, `downloads-${++pages}`));
}

// The file among `names` that `text` is about, the longest where one name
// begins another.
function about(text, names, before, after) {
  const found = names.filter((name) => text.startsWith(before + name + after));
  return found.sort((a, b) => b.length - a.length)[0] ?? null;
}

// Runs the native program once for each group of `files` ({name, from,
// kind}) that shares a --kind, with `years` and `options` before the
// names; gives every written file and the lines about each file and table.
function native(years, options, files, extra = []) {
  const groups = new Map();
  for (const file of files) {
    const key = file.kind ?? '';
    if (!groups.has(key)) groups.set(key, []);
    groups.get(key).push(file);
  }
  const outputs = new Map();
  const messages = new Map(files.map((file) => [file.name, []]));
  const other = [];
  for (const [kind, group] of groups) {
    const args = [...(kind ? ['--kind', kind] : []), ...options, ...years, '--', ...group.map((file) => file.name)];
    const ran = harness.runNative(scratch, args, [...group, ...extra]);
    for (const [name, bytes] of ran.outputs) outputs.set(name, bytes);
    const names = group.map((file) => file.name);
    for (const line of ran.err) {
      const file = about(line, names, 'ringmend: ', ': ');
      if (file) messages.get(file).push(line);
      else if (!other.includes(line)) other.push(line);
    }
    for (const line of ran.out) {
      const file = about(line, names, '', ': ');
      if (file) messages.get(file).push(line);
      else other.push(line);
    }
  }
  return { outputs, messages, other };
}

// A page from file:// with `files` chosen and `master` as the master of dating.
async function openToDate(files, master, query = '') {
  const tab = await open('file', query);
  await page.chooseFiles(tab, files);
  await page.chooseMaster(tab, master);
  return tab;
}

// The files the page offers below `within` are the native program's
// `outputs`, byte for byte.
async function assertOffered(tab, outputs, within) {
  assert.ok(outputs.size > 0, 'the native program wrote files');
  const downloads = await page.offered(tab, within);
  assert.deepEqual([...downloads.keys()].sort(), [...outputs.keys()].sort(), 'the files written');
  for (const [name, bytes] of outputs) {
    assert.ok(downloads.get(name).equals(bytes), `${name} as the native program writes it`);
  }
  return downloads;
}

// The page's offered files and messages are the native program's.
async function assertAsNative(tab, expected) {
  const seen = await page.shown(tab);
  for (const file of seen.files) {
    assert.deepEqual(file.messages, expected.messages.get(file.name), `messages about ${file.name}`);
  }
  const downloads = await assertOffered(tab, expected.outputs);
  return { seen, downloads };
}

// Tabs until `selector` has the focus; fails when it never gets it.
async function tabTo(tab, selector) {
  for (let presses = 0; presses < 60; ++presses) {
    if (await tab.evaluate((s) => document.activeElement?.matches(s), selector)) return;
    await tab.keyboard.press('Tab');
  }
  assert.fail(`${selector} never got the focus`);
}

function unzipped(zip) {
  const folder = fs.mkdtempSync(path.join(scratch, 'zip-'));
  fs.writeFileSync(path.join(folder, 'all.zip'), zip.bytes);
  childProcess.execFileSync('unzip', ['-q', 'all.zip', '-d', 'out'], { cwd: folder });
  const files = new Map();
  const walk = (sub) => {
    for (const entry of fs.readdirSync(path.join(folder, 'out', sub), { withFileTypes: true })) {
      const name = sub ? `${sub}/${entry.name}` : entry.name;
      if (entry.isDirectory()) walk(name);
      else files.set(name, fs.readFileSync(path.join(folder, 'out', name)));
    }
  };
  walk('');
  return files;
}

// The moment of each entry of a .zip, from the DOS time and date of its local header.
function zipDates(bytes) {
  const dates = [];
  for (let at = 0; bytes.readUInt32LE(at) === 0x04034b50; at += 30 + bytes.readUInt16LE(at + 26) + bytes.readUInt32LE(at + 18)) {
    const [time, date] = [bytes.readUInt16LE(at + 10), bytes.readUInt16LE(at + 12)];
    dates.push(new Date((date >> 9) + 1980, ((date >> 5) & 15) - 1, date & 31, time >> 11, (time >> 5) & 63, (time & 31) * 2));
  }
  assert.ok(dates.length > 0, 'the .zip has entries');
  return dates;
}

const all = projectFiles.map((file) => file.from);

describe('every way of giving the years writes what the command line writes', () => {
  test('one last year for all, from file://, with the zip of everything and a screenshot', async () => {
    const tab = await open('file');
    await tab.setViewport({ width: 1100, height: 900 });
    await page.chooseFiles(tab, all);
    await page.chooseYears(tab, 'last-year', '2020');
    await page.run(tab);
    const expected = native(['--last-year', '2020'], ['--plot'], projectFiles);
    const { seen } = await assertAsNative(tab, expected);
    assert.ok(seen.files.every((file) => file.plots === 1), 'every file shows its span plot');
    assert.ok(seen.zip, 'all files are offered in one .zip');
    const zip = await page.downloadZip(tab);
    for (const when of zipDates(zip.bytes)) assert.ok(Math.abs(when - Date.now()) < 3600e3, `an entry dated ${when}`);
    const zipped = unzipped(zip);
    assert.deepEqual([...zipped.keys()].sort(), [...expected.outputs.keys()].sort());
    for (const [name, bytes] of expected.outputs) assert.ok(zipped.get(name).equals(bytes), `${name} in the .zip`);
    await tab.screenshot({ path: path.join(results, 'page-after-run.png'), fullPage: true });
    if (process.env.RINGMEND_WEB_SCREENSHOT) {
      // The README's picture: the example alone, on a screen of ordinary size.
      const shot = await open('file');
      await shot.setViewport({ width: 900, height: 1100 });
      await page.chooseFiles(shot, [example]);
      await page.run(shot);
      await shot.screenshot({ path: process.env.RINGMEND_WEB_SCREENSHOT, fullPage: true });
      await shot.close();
    }
    assert.deepEqual(tab.errors, []);
    await tab.close();
  });

  test('a file removed after a run takes its files out of the .zip and out of the count', async () => {
    const tab = await open('file');
    await page.chooseFiles(tab, all);
    await page.run(tab);
    const removed = ['site.rwl', projectFiles[0].name];
    for (const name of removed) {
      await tab.click(`button[aria-label="Remove ${name}"]`);
      await page.idle(tab);
    }
    const expected = native(['--last-year', '2020'], ['--plot'], projectFiles.filter((file) => !removed.includes(file.name)));
    const zipped = unzipped(await page.downloadZip(tab));
    assert.deepEqual([...zipped.keys()].sort(), [...expected.outputs.keys()].sort());
    for (const [name, bytes] of expected.outputs) assert.ok(zipped.get(name).equals(bytes), `${name} in the .zip`);
    assert.match(await tab.$eval('#status', (status) => status.textContent),
      new RegExp(`^Done in [0-9.]+ s(, with errors)?: ${expected.outputs.size} files written\\.$`));
    await tab.close();
  });

  test('a shift from http://, reversed, the report apart, one kind changed', async () => {
    const tab = await open('http');
    await page.chooseFiles(tab, all);
    // The chronology file read as measurements: a run of its own with --kind rrw.
    const changed = 'no_closing_filler.crn';
    await page.setKind(tab, changed, '1');
    await page.chooseYears(tab, 'shift', '-12');
    await page.setOptions(tab, { reverse: true, report: 'separate', plot: false });
    await page.run(tab);
    const files = projectFiles.map((file) => (file.name === changed ? { ...file, kind: 'rrw' } : file));
    await assertAsNative(tab, native(['--shift', '-12'], ['--reverse', '--report', 'separate'], files));
    await tab.close();
  });

  test('a table edited on the page, then saved', async () => {
    const tab = await open('file');
    await page.chooseFiles(tab, all);
    await page.chooseYears(tab, 'table');
    const rows = await page.tableRows(tab);
    assert.deepEqual(rows.find((row) => row[1] === 'EXS01A'), ['site.rwl: 4 series', 'EXS01A', '1853', '2015', '163', '']);
    await page.setTableYear(tab, 'site.rwl', 'EXS01A', '2016');
    await page.setTableYear(tab, 'site.rwl', 'EXS03A', '1999');
    await page.setTableYear(tab, 'no_closing_filler.crn', 'LAKE01', '1980');
    await page.run(tab);
    const saved = await tab.download(() => tab.click('#save-table'));
    const lines = saved.bytes.toString('latin1').split('\n').filter((line) => line && !line.startsWith('#'));
    assert.deepEqual(lines, ['EXS01A 2016', 'EXS03A 1999', 'LAKE01 1980']);
    const table = { name: saved.name, bytes: saved.bytes };
    await assertAsNative(tab, native(['--years', saved.name], ['--plot'], projectFiles, [table]));
    await tab.close();
  });

  test('a table loaded from a file, with a line that names no series', async () => {
    const tab = await open('file');
    const dates = path.join(scratch, 'dates.txt');
    fs.writeFileSync(dates, '# from cross-dating\r\nEXS01A 2015\r\nEXS01B, 2014\r\n\r\nOAK 2 1990\r\nNOPE01 2000\r\n');
    await page.chooseFiles(tab, all);
    await page.chooseYears(tab, 'table');
    await page.loadTable(tab, dates);
    const rows = await page.tableRows(tab);
    assert.equal(rows.find((row) => row[1] === 'EXS01B')[5], '2014');
    assert.equal(rows.find((row) => row[1] === 'OAK 2')[5], '1990');
    assert.deepEqual(rows.find((row) => row[1] === 'NOPE01'), ['In the table, but in no chosen file', 'NOPE01', '', '', '', '2000']);
    await page.run(tab);
    const expected = native(['--years', 'dates.txt'], ['--plot'], projectFiles, [{ name: 'dates.txt', from: dates }]);
    const { seen } = await assertAsNative(tab, expected);
    assert.deepEqual(seen.table, expected.other);
    assert.deepEqual(expected.other, ['ringmend: dates.txt: line 6: no series named NOPE01']);
    await tab.close();
  });
});

describe('bad input gets the command line\'s message next to it, and nothing else breaks', () => {
  test('a file that is not decadal, an empty file, two files of the same name', async () => {
    // Each file read where it is, a piece at a time, as files too large to be copied are.
    const tab = await open('file', '?copy-limit=0');
    const folder = fs.mkdtempSync(path.join(scratch, 'bad-'));
    const notes = path.join(folder, 'notes.txt');
    fs.writeFileSync(notes, 'Field notes, plot 3\nCored on a windy day.\n');
    const noise = path.join(folder, 'photo.jpg');
    fs.writeFileSync(noise, Buffer.from(Array.from({ length: 70000 }, (_, k) => (k * 7919) % 256)));
    const empty = path.join(folder, 'empty.rwl');
    fs.writeFileSync(empty, '');
    fs.mkdirSync(path.join(folder, 'other'));
    const twin = path.join(folder, 'other', 'data_block.rwl');
    fs.copyFileSync(example, twin);
    const first = path.join(dataFolder, 'data_block.rwl');
    await page.chooseFiles(tab, [notes, noise, empty, first, twin]);
    const names = (await page.shown(tab)).files.map((file) => file.name);
    assert.deepEqual(names, ['notes.txt', 'photo.jpg', 'empty.rwl', 'data_block.rwl', '2/data_block.rwl']);
    await page.run(tab);
    const files = [{ name: 'notes.txt', from: notes }, { name: 'photo.jpg', from: noise }, { name: 'empty.rwl', from: empty },
      { name: 'data_block.rwl', from: first }, { name: '2/data_block.rwl', from: twin }];
    await assertAsNative(tab, native(['--last-year', '2020'], ['--plot'], files));
    assert.deepEqual(tab.errors, []);
    await tab.close();
  });

  test('a years table that does not read leaves the table as it was; a run still works', async () => {
    const tab = await open('file');
    const bad = path.join(scratch, 'bad table.txt');
    fs.writeFileSync(bad, 'EXS01A 20x5\nEXS01B\nEXS01A 2000\n');
    await page.chooseFiles(tab, [example]);
    await page.chooseYears(tab, 'table');
    await page.setTableYear(tab, 'site.rwl', 'EXS02A', '2001');
    await page.loadTable(tab, bad);
    const expected = harness.runNative(scratch, ['--years', 'bad table.txt', '--', 'site.rwl'],
      [{ name: 'site.rwl', from: example }, { name: 'bad table.txt', from: bad }]);
    assert.equal(expected.status, 1);
    assert.deepEqual((await page.shown(tab)).table, expected.err);
    assert.equal((await page.tableRows(tab)).find((row) => row[1] === 'EXS02A')[5], '2001');
    await page.run(tab);
    const table = { name: 'years.txt', bytes: Buffer.from('EXS02A 2001\n') };
    await assertAsNative(tab, native(['--years', 'years.txt'], ['--plot'], [{ name: 'site.rwl', from: example }], [table]));
    await tab.close();
  });

  test('a file of several hundred MB: progress is shown, the page answers, the result is the native one', async () => {
    const big = path.join(scratch, 'big.rwl');
    const body = fs.readFileSync(example);
    const copies = Math.ceil(300e6 / body.length);
    const out = fs.openSync(big, 'w');
    for (let written = 0; written < copies; written += 1000) {
      fs.writeSync(out, Buffer.concat(Array(Math.min(1000, copies - written)).fill(body)));
    }
    fs.closeSync(out);
    const tab = await open('file');
    await page.chooseFiles(tab, [big]);
    await tab.click('#run');
    await tab.waitForFunction(() => /^Reading big\.rwl: \d+ %/.test(document.getElementById('status').textContent),
      { timeout: 600000 });
    // While the engine works the page still takes a click.
    const answered = await tab.evaluate(() => {
      document.getElementById('reverse').click();
      return { checked: document.getElementById('reverse').checked, status: document.getElementById('status').textContent };
    });
    assert.equal(answered.checked, true);
    assert.doesNotMatch(answered.status, /^Done/);
    await tab.waitForFunction(() => /^Done/.test(document.getElementById('status').textContent), { timeout: 600000 });
    await page.idle(tab);
    const seen = await page.shown(tab);
    const expected = harness.runNative(scratch, ['--last-year', '2020', '--plot', '--', 'big.rwl'], [{ name: 'big.rwl', from: big }]);
    assert.deepEqual(seen.files[0].messages, [...expected.err, ...expected.out]);
    const digests = await page.offeredDigests(tab);
    assert.deepEqual([...digests.keys()].sort(), [...expected.outputs.keys()].sort());
    for (const [name, bytes] of expected.outputs) assert.equal(digests.get(name), harness.digest(bytes), name);
    await tab.close();
    fs.rmSync(big);
  });
});

// The words of a line of text, one blank between them.
const words = (text) => text.trim().split(/ +/).join(' ');

describe('dating against a master writes what --date-against writes', () => {
  test('the project\'s files and a site of known years: the dating files, the messages, the placements', async () => {
    const tab = await open('file');
    // A second site with a MOVED1 of other years.
    const other = writeFile(scratch, 'other.rwl', region.measurementText('MOVED1', 1137, region.treeWidths(1300, 100, 950)));
    const files = [...projectFiles, known, other];
    await page.chooseFiles(tab, files.map((file) => file.from));
    await page.chooseMaster(tab, trees.from);
    await page.date(tab);
    const expected = native(['--date-against', trees.name], ['--plot'], files, [trees]);
    const seen = await page.shownDating(tab);
    const shown = new Map(seen.files.map((file) => [file.name, file]));
    for (const file of files) {
      assert.deepEqual(shown.get(file.name)?.messages ?? [], expected.messages.get(file.name), `messages about ${file.name}`);
    }
    assert.deepEqual([...seen.master, ...seen.other], expected.other);
    await assertOffered(tab, expected.outputs, '#dating-results');
    // Each series of the site at its true years, its row the report's line.
    const rows = shown.get(known.name).rows;
    const newLast = shown.get(known.name).heads.indexOf('New last');
    assert.deepEqual(rows.map((row) => [row.cells[0], row.cells[newLast], row.verdict]), region.SITE.map((s) =>
      [s.id, s.years < 50 ? '-' : String(s.first + s.years - 1), s.years < 50 ? 'verdict-too-short' : 'verdict-dated']));
    const report = expected.outputs.get('known.rwl_dating.txt').toString('latin1').split('\r\n');
    for (const { cells } of rows) {
      assert.equal(words(cells.join(' ')), words(report.find((line) => line.startsWith(`${cells[0]} `))));
    }
    assert.equal(words(shown.get(known.name).heads.join(' ')), words(report.find((line) => line.startsWith('ID '))));
    // The years of every dated file go into its own rows, an identifier two files hold too.
    await tab.click('#fill-table');
    await page.idle(tab);
    const filled = (file) => page.tableRows(tab).then((rows) => rows.filter((row) => row[0].startsWith(`${file}:`)).map((row) => [row[1], row[5]]));
    assert.deepEqual(await filled(known.name), [['MOVED1', '1219'], ['MOVED2', '1499'], ['KEPT', '1299'], ['SHORT', '']]);
    assert.deepEqual(await filled(other.name), [['MOVED1', '1399']]);
    const table = (await page.shown(tab)).table;
    assert.ok(table.includes('known.rwl_dates.txt: 3 new last years, into the rows of known.rwl: MOVED1, MOVED2, KEPT'), table.join('\n'));
    assert.deepEqual(tab.errors, []);
    await tab.close();
  });

  test('the years found fill the table, and the run re-dates as --years FILE_dates.txt does', async () => {
    const tab = await open('http');
    await page.chooseFiles(tab, [known.from]);
    await page.chooseMaster(tab, chronology.from);
    await page.date(tab);
    const dated = harness.runNative(scratch, ['--date-against', chronology.name, '--plot', known.name], [known, chronology]);
    await assertOffered(tab, dated.outputs, '#dating-results');
    assert.deepEqual((await page.shownDating(tab)).files[0].messages, dated.out);
    await tab.click('#fill-table');
    await page.idle(tab);
    assert.equal(await tab.$eval('#mode-table', (radio) => radio.checked), true);
    assert.deepEqual((await page.tableRows(tab)).map((row) => [row[1], row[5]]),
      [['MOVED1', '1219'], ['MOVED2', '1499'], ['KEPT', '1299'], ['SHORT', '']]);
    assert.deepEqual((await page.shown(tab)).table, ['known.rwl_dates.txt: 3 new last years, into the rows of known.rwl: MOVED1, MOVED2, KEPT']);
    // The years are there to be checked: the first one has the focus.
    assert.equal(await tab.evaluate(() => document.activeElement.getAttribute('aria-label')), 'New last year of MOVED1 in known.rwl');
    await page.run(tab);
    const table = { name: 'known.rwl_dates.txt', bytes: dated.outputs.get('known.rwl_dates.txt') };
    await assertAsNative(tab, native(['--years', table.name], ['--plot'], [known], [table]));
    await tab.close();
  });

  test('what dating gave goes with its master and its file: a file chosen later gets none of it', async () => {
    const tab = await openToDate([known.from], trees.from);
    await page.date(tab);
    assert.equal((await page.shownDating(tab)).fill, true);
    const gone = async () => {
      const seen = await page.shownDating(tab);
      assert.deepEqual([seen.files, seen.fill, await tab.$$eval('#dating-all-line', ([line]) => line.hidden)], [[], false, true]);
    };
    await page.chooseMaster(tab, chronology.from);
    await gone();
    await page.date(tab);
    await page.setKind(tab, known.name, '2');
    await gone();
    await page.setKind(tab, known.name, '1');
    await page.date(tab);
    await tab.click(`button[aria-label="Remove ${known.name}"]`);
    await page.idle(tab);
    await gone();
    // Another file of that name and those identifiers: asked to, the page puts no years into its rows.
    const again = writeFile(fs.mkdtempSync(path.join(scratch, 'again-')), known.name, region.siteText());
    await page.chooseFiles(tab, [again.from]);
    await tab.$eval('#fill-table', (button) => button.click());
    await page.idle(tab);
    await page.chooseYears(tab, 'table');
    assert.deepEqual((await page.tableRows(tab)).map((row) => row[5]), ['', '', '', '']);
    assert.deepEqual(tab.errors, []);
    await tab.close();
  });

  test('two files with one identifier: each gets the year dated in it, and runs with a table of its own', async () => {
    // MOVED1 again, of widths that match no year of the master.
    const widths = Array.from({ length: 120 }, (_, k) => 0.5 + ((k * 7919) % 101) / 100);
    const twin = writeFile(fs.mkdtempSync(path.join(scratch, 'twin-')), 'twin.rwl', region.measurementText('MOVED1', 1137, widths));
    const tab = await openToDate([known.from, twin.from], trees.from);
    await page.date(tab);
    const twinRows = (await page.shownDating(tab)).files.find((file) => file.name === twin.name).rows;
    assert.notEqual(twinRows[0].verdict, 'verdict-dated');
    await tab.click('#fill-table');
    await page.idle(tab);
    assert.deepEqual((await page.tableRows(tab)).map((row) => [row[0].split(':')[0], row[1], row[5]]), [
      [known.name, 'MOVED1', '1219'], [known.name, 'MOVED2', '1499'], [known.name, 'KEPT', '1299'], [known.name, 'SHORT', ''],
      [twin.name, 'MOVED1', '']]);
    await page.run(tab);
    const dated = harness.runNative(scratch, ['--date-against', trees.name, known.name], [known, trees]);
    const ownTable = { name: 'years.txt', bytes: dated.outputs.get('known.rwl_dates.txt') };
    const apart = [native(['--years', 'years.txt'], ['--plot'], [known], [ownTable]),
      native(['--years', 'years.txt'], ['--plot'], [twin], [{ name: 'years.txt', bytes: Buffer.from('') }])];
    await assertAsNative(tab, { outputs: new Map(apart.flatMap((one) => [...one.outputs])),
      messages: new Map(apart.flatMap((one) => [...one.messages])) });
    assert.deepEqual((await page.shown(tab)).run, ['MOVED1 has the new last year 1219 in known.rwl and none in twin.rwl: ' +
      'one years table cannot give both, so each file ran with a table of its own']);
    await tab.close();
  });

  test('years typed by hand stay where dating found none, and the page says which rows it filled and kept', async () => {
    const tab = await open('file');
    await page.chooseFiles(tab, [known.from]);
    await page.chooseYears(tab, 'table');
    await page.setTableYear(tab, known.name, 'SHORT', '1250');
    await page.setTableYear(tab, known.name, 'KEPT', '1111');
    await page.chooseMaster(tab, trees.from);
    await page.date(tab);
    await tab.click('#fill-table');
    await page.idle(tab);
    assert.deepEqual((await page.tableRows(tab)).map((row) => [row[1], row[5]]),
      [['MOVED1', '1219'], ['MOVED2', '1499'], ['KEPT', '1299'], ['SHORT', '1250']]);
    assert.deepEqual((await page.shown(tab)).table, ['known.rwl_dates.txt: 3 new last years, into the rows of known.rwl: MOVED1, MOVED2, KEPT',
      'known.rwl: the years typed for SHORT are kept']);
    await page.run(tab);
    const table = { name: 'years.txt', bytes: Buffer.from('KEPT 1299\nSHORT 1250\nMOVED1 1219\nMOVED2 1499\n') };
    await assertAsNative(tab, native(['--years', table.name], ['--plot'], [known], [table]));
    await tab.close();
  });

  test('a dating cancelled writes nothing and says so; the focus stays; the next dating works', async () => {
    const tab = await openToDate([known.from], trees.from);
    await tab.evaluate(() => {
      document.getElementById('date').click();
      document.getElementById('cancel-dating').click();
    });
    await tab.waitForFunction(() => /^Dating cancelled/.test(document.getElementById('dating-status').textContent));
    await page.idle(tab);
    assert.equal(await tab.$eval('#dating-status', (status) => status.textContent), 'Dating cancelled: nothing was written for known.rwl.');
    const seen = await page.shownDating(tab);
    assert.deepEqual([seen.files, seen.fill], [[], false]);
    assert.equal(await tab.evaluate(() => document.activeElement.id), 'date');
    await page.date(tab);
    assert.deepEqual((await page.shownDating(tab)).files[0].messages,
      ['known.rwl: 4 series, 3 dated; dates to known.rwl_dates.txt, report to known.rwl_dating.txt, plot to known.rwl_spans.svg']);
    assert.deepEqual(tab.errors, []);
    await tab.close();
  });

  test('mends found are shown, and the run applies them with the years as --mend and --years do; they go with their master', async () => {
    const master = { name: 'region.rwl', from: path.join(harness.root, 'examples', 'region.rwl') };
    const oak = { name: 'oak.rwl', from: path.join(harness.root, 'examples', 'oak.rwl') };
    const tab = await openToDate([oak.from], master.from);
    await page.date(tab);
    const dated = harness.runNative(scratch, ['--date-against', master.name, '--plot', oak.name], [oak, master]);
    await assertOffered(tab, dated.outputs, '#dating-results');
    // OAK02 lost its ring of 1250, OAK03 has that of 1420 measured as two.
    const shown = (await page.shownDating(tab)).files[0];
    assert.deepEqual(shown.mends, [
      'OAK02: ring missing at 1250 (look at 1250, 1247, 1246, 1249, 1245; t 4.96 to 13.73)',
      'OAK03: false ring at 1420 (look at 1420, 1417, 1418, 1419, 1421; t 6.28 to 14.07)']);
    // Beneath each, its five years with their t and the master's index, as the report lists them.
    const report = dated.outputs.get('oak.rwl_dating.txt').toString();
    assert.equal(shown.looks.length, 2);
    for (const look of shown.looks) {
      assert.match(look, /^look at (insert|merge) \d+: (\d+ \(t -?[\d.]+, master -?[\d.]+\)(, |$)){5}/);
      assert.ok(report.includes(look.slice('look at '.length)), look);
    }
    await tab.click('#fill-table');
    await page.idle(tab);
    assert.ok((await page.shown(tab)).table.includes('oak.rwl_mends.txt: the mends of 2 series go into the run of oak.rwl, before the new years'));
    await tab.click('#log');
    await page.run(tab);
    const tables = ['oak.rwl_dates.txt', 'oak.rwl_mends.txt'].map((name) => ({ name, bytes: dated.outputs.get(name) }));
    const mended = native(['--mend', 'oak.rwl_mends.txt', '--years', 'oak.rwl_dates.txt'], ['--plot', '--log'], [oak], tables);
    assert.ok(mended.outputs.has('oak.rwl_changes.tsv'));
    await assertAsNative(tab, mended);
    // Another master: the mends are gone, and the years that came with them.
    await page.chooseMaster(tab, trees.from);
    assert.deepEqual((await page.tableRows(tab)).map((row) => row[5]), ['', '', '', '']);
    await page.run(tab);
    const rows = { name: 'years.txt', bytes: Buffer.from('# identifier and new last year\n') };
    await assertAsNative(tab, native(['--years', 'years.txt'], ['--plot', '--log'], [oak], [rows]));
    assert.deepEqual(tab.errors, []);
    await tab.close();
  });

  test('a click on a series draws it against the master as --series-plot draws it, or says why it cannot', async () => {
    const master = { name: 'region.rwl', from: path.join(harness.root, 'examples', 'region.rwl') };
    const oak = { name: 'oak.rwl', from: path.join(harness.root, 'examples', 'oak.rwl') };
    const twin = writeFile(fs.mkdtempSync(path.join(scratch, 'twin-')), 'twin.rwl',
      region.measurementText('TWIN', 1200, region.treeWidths(1200, 120, 71)) + region.measurementText('TWIN', 1300, region.treeWidths(1300, 90, 72)));
    const tab = await openToDate([oak.from, twin.from], master.from);
    await page.date(tab);
    const draw = async (name, id) => {
      await tab.evaluate((file, series) => [...document.querySelectorAll('#dating-results .dated')]
        .find((item) => item.querySelector('h3').textContent === file)
        .querySelector(`.placements tbody th button[title="Draw ${series} against the master"]`).click(), name, id);
      await tab.waitForFunction(() => document.querySelector('.bench') !== null && !/^Drawing/.test(document.getElementById('dating-status').textContent));
      await page.idle(tab);
    };
    await draw('oak.rwl', 'OAK02');
    const native = harness.runNative(scratch, ['--date-against', master.name, '--plot', '--series-plot', 'OAK02', oak.name], [oak, master]);
    const drawn = await tab.$eval('.bench a', async (link) => ({ name: link.textContent, text: await (await fetch(link.href)).text() }));
    assert.equal(drawn.name, 'oak.rwl_OAK02_series.svg');
    assert.equal(drawn.text, native.outputs.get('oak.rwl_OAK02_series.svg').toString('utf8'));
    assert.equal(await tab.$eval('.bench img', (image) => image.naturalWidth > 0), true);
    // Two series of one name: no picture, and the command line's message beside the table.
    await draw('twin.rwl', 'TWIN');
    const refused = harness.runNative(scratch, ['--date-against', master.name, '--series-plot', 'TWIN', 'twin.rwl'], [twin, master]);
    assert.deepEqual(await tab.$$eval('.dated:nth-child(2) .bench li', (items) => items.map((item) => item.textContent)), refused.err);
    assert.equal(await tab.$$eval('.dated:nth-child(1) .bench img', (images) => images.length), 1, 'the other file keeps its picture');
    assert.deepEqual(tab.errors, []);
    await tab.close();
  });

  test('the years that dating put into the table go with it: rows changed since keep theirs, without the mends', async () => {
    const master = path.join(harness.root, 'examples', 'region.rwl');
    const oak = { name: 'oak.rwl', from: path.join(harness.root, 'examples', 'oak.rwl') };
    const ways = [
      ['another master', (tab) => page.chooseMaster(tab, trees.from)],
      ['the master read as the other kind and back', async (tab) => {
        for (const kind of ['2', '1']) await tab.select('#master-kind', kind);
        await page.idle(tab);
      }],
      ['the file read as the other kind and back', async (tab) => {
        for (const kind of ['2', '1']) await page.setKind(tab, oak.name, kind);
      }],
      ['a dating again', (tab) => page.date(tab)],
    ];
    const years = async (tab) => (await page.tableRows(tab)).map((row) => [row[1], row[5]]);
    for (const [way, act] of ways) {
      const tab = await open('file');
      await page.chooseFiles(tab, [oak.from]);
      await page.chooseYears(tab, 'table');
      await page.setTableYear(tab, oak.name, 'OAK03', '1600');
      await page.chooseMaster(tab, master);
      await page.date(tab);
      await tab.click('#fill-table');
      await page.idle(tab);
      assert.deepEqual(await years(tab), [['OAK01', '1349'], ['OAK02', '1349'], ['OAK03', '1549'], ['OAK04', '1519']], way);
      await page.setTableYear(tab, oak.name, 'OAK01', '1350');
      await act(tab);
      assert.deepEqual(await years(tab), [['OAK01', '1350'], ['OAK02', ''], ['OAK03', '1600'], ['OAK04', '']], way);
      assert.deepEqual((await page.shown(tab)).table, [
        'oak.rwl: the years dated for OAK02, OAK03, OAK04 are taken out of its rows, which hold what they held before',
        'oak.rwl: the years changed since the dating in OAK01 stay',
        'oak.rwl_mends.txt: the mends of 2 series go with the dating and are not applied'], way);
      await page.run(tab);
      const table = { name: 'years.txt', bytes: Buffer.from('# identifier and new last year\nOAK03 1600\nOAK01 1350\n') };
      await assertAsNative(tab, native(['--years', 'years.txt'], ['--plot'], [oak], [table]));
      await tab.close();
    }
  });

  test('a file chosen as its own master is dated as --date-against FILE FILE dates it; the master is named as chosen', async () => {
    const folder = fs.mkdtempSync(path.join(scratch, 'itself-'));
    const oakBytes = fs.readFileSync(path.join(harness.root, 'examples', 'oak.rwl'));
    const regionBytes = fs.readFileSync(path.join(harness.root, 'examples', 'region.rwl'));
    const file = (sub, bytes) => {
      fs.mkdirSync(path.join(folder, sub), { recursive: true });
      return writeFile(path.join(folder, sub), 'oak.rwl', bytes).from;
    };
    const cases = [
      { what: 'the same name and bytes', chosen: [file('a', oakBytes)], master: file('b', oakBytes),
        masterName: 'oak.rwl', native: [{ name: 'oak.rwl', bytes: oakBytes }], itself: ['oak.rwl'] },
      { what: 'the same name, other bytes', chosen: [file('c', oakBytes)], master: file('d', regionBytes),
        masterName: 'oak.rwl (the master)', native: [{ name: 'oak.rwl', bytes: oakBytes }], extra: [{ name: 'oak.rwl (the master)', bytes: regionBytes }],
        itself: [] },
      // Each file read where it is, through a link, as files too large to be copied are.
      { what: 'the same bytes as a file in a folder of the page', chosen: [file('e', regionBytes), file('f', oakBytes)], master: file('g', oakBytes),
        masterName: 'oak.rwl (the master)', native: [{ name: 'oak.rwl', bytes: regionBytes }, { name: '2/oak.rwl', bytes: oakBytes }],
        extra: [{ name: 'oak.rwl (the master)', link: '2/oak.rwl' }], itself: ['2/oak.rwl'], query: '?copy-limit=0' },
    ];
    for (const c of cases) {
      const tab = await openToDate(c.chosen, c.master, c.query);
      assert.equal(await tab.$eval('#master-name', (name) => name.textContent), 'oak.rwl', c.what);
      await page.date(tab);
      const expected = native(['--date-against', c.masterName], ['--plot'], c.native, c.extra ?? []);
      const seen = await page.shownDating(tab);
      for (const dated of seen.files) assert.deepEqual(dated.messages, expected.messages.get(dated.name), `${c.what}: ${dated.name}`);
      assert.deepEqual([...seen.master, ...seen.other], expected.other, c.what);
      const downloads = await assertOffered(tab, expected.outputs, '#dating-results');
      for (const { name } of c.native) {
        const report = downloads.get(`${name}_dating.txt`).toString('latin1');
        assert.ok(report.startsWith(`Dating of ${name} against the master ${c.masterName}\r\n`), `${c.what}: ${report.slice(0, 80)}`);
        assert.equal(report.includes('The file is its own master'), c.itself.includes(name), `${c.what}: ${name}`);
      }
      assert.deepEqual(tab.errors, []);
      await tab.close();
    }
  });

  test('a long dating tells the series done, and can still be cancelled', async () => {
    let text = '';
    for (let k = 0; k < 6000; ++k) text += region.measurementText(`S${k}`, 1100 + (k % 400), region.treeWidths(1100 + (k % 400), 120, 2000 + k));
    const many = writeFile(fs.mkdtempSync(path.join(scratch, 'many-')), 'many.rwl', text);
    const tab = await openToDate([many.from], trees.from);
    await tab.click('#date');
    const said = await tab.waitForFunction(() => {
      const shown = /^Dating many\.rwl: (\d+) of 6000 series$/.exec(document.getElementById('dating-status').textContent);
      return shown && Number(shown[1]) > 0 && Number(shown[1]) < 6000 && shown[0];
    }, { timeout: 600000 });
    assert.match(await said.jsonValue(), /^Dating many\.rwl: \d+ of 6000 series$/);
    await tab.click('#cancel-dating');
    await tab.waitForFunction(() => /^Dating cancelled/.test(document.getElementById('dating-status').textContent));
    await page.idle(tab);
    assert.equal(await tab.$eval('#dating-status', (status) => status.textContent), 'Dating cancelled: nothing was written for many.rwl.');
    assert.deepEqual([(await page.shownDating(tab)).files, tab.errors], [[], []]);
    await tab.close();
  });

  test('a master that is missing, not decadal, of the other kind or without series gets the command line\'s message', async () => {
    const tab = await open('file');
    await page.chooseFiles(tab, [known.from]);
    const folder = fs.mkdtempSync(path.join(scratch, 'masters-'));
    const cases = [
      { name: 'notes.txt', text: 'Field notes, plot 3\nCored on a windy day.\n' },
      { name: 'empty.crn', text: '' },
      { name: 'chronology.crn', text: region.masterChronology(), kind: 'rrw' },
      { name: 'measured.rwl', text: region.masterTrees(), kind: 'crn' },
      { name: 'gone.rwl', text: region.masterTrees(), gone: true },
    ];
    for (const c of cases) {
      const master = writeFile(folder, c.name, c.text);
      await page.chooseMaster(tab, master.from);
      if (c.kind) await tab.select('#master-kind', c.kind === 'crn' ? '2' : '1');
      if (c.gone) fs.rmSync(master.from);
      await page.date(tab);
      const args = ['--date-against', c.name, ...(c.kind ? ['--master-kind', c.kind] : []), '--plot', known.name];
      const expected = harness.runNative(scratch, args, c.gone ? [known] : [known, master]);
      assert.equal(expected.status, 1, c.name);
      const seen = await page.shownDating(tab);
      assert.deepEqual(seen.master, expected.err, `the message about ${c.name}`);
      assert.deepEqual([seen.files, seen.other, seen.fill], [[], [], false], `nothing dated against ${c.name}`);
    }
    // The page goes on as ever.
    await page.chooseMaster(tab, trees.from);
    await page.date(tab);
    const seen = await page.shownDating(tab);
    assert.deepEqual([seen.master, seen.files[0].messages],
      [[], ['known.rwl: 4 series, 3 dated; dates to known.rwl_dates.txt, report to known.rwl_dating.txt, plot to known.rwl_spans.svg']]);
    assert.deepEqual(tab.errors, []);
    await tab.close();
  });
});

describe('the page for everyone', () => {
  test('files dropped onto the page', async () => {
    const tab = await open('file');
    const dropped = [{ name: 'site.rwl', from: example },
      { name: 'no_closing_filler.crn', from: path.join(dataFolder, 'no_closing_filler.crn') }];
    const sent = dropped.map(({ name, from }) => ({ name, data: fs.readFileSync(from).toString('base64') }));
    await tab.$eval('#drop-zone', (zone, files) => {
      const transfer = new DataTransfer();
      for (const { name, data } of files) {
        transfer.items.add(new File([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], name));
      }
      zone.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, sent);
    await page.filesTaken(tab, 0, dropped.length);
    await page.run(tab);
    await assertAsNative(tab, native(['--last-year', '2020'], ['--plot'], dropped));
    await tab.close();
  });

  test('the keyboard alone: a master, dating, the years into the table, run', async () => {
    const tab = await open('file');
    await page.chooseFiles(tab, [known.from]);
    await tabTo(tab, '#dating-panel > summary');
    await tab.keyboard.press('Enter');
    await tabTo(tab, '#master-input');
    const [chooser] = await Promise.all([tab.waitForFileChooser(), tab.keyboard.press('Space')]);
    await chooser.accept([trees.from]);
    await tab.waitForFunction(() => document.getElementById('master-name').textContent === 'trees.rwl');
    await page.idle(tab);
    await tabTo(tab, '#date');
    await tab.keyboard.press('Enter');
    await tab.waitForFunction(() => /^Done/.test(document.getElementById('dating-status').textContent));
    await page.idle(tab);
    assert.equal(await tab.evaluate(() => document.activeElement.id), 'date', 'the focus stays where it was');
    await tabTo(tab, '#fill-table');
    await tab.keyboard.press('Enter');
    await tab.waitForFunction(() => document.activeElement.matches('input.year'));
    await page.idle(tab);
    await tabTo(tab, '#run');
    await tab.keyboard.press('Enter');
    await tab.waitForFunction(() => /^Done/.test(document.getElementById('status').textContent));
    await page.idle(tab);
    const dated = harness.runNative(scratch, ['--date-against', trees.name, '--plot', known.name], [known, trees]);
    const table = { name: 'known.rwl_dates.txt', bytes: dated.outputs.get('known.rwl_dates.txt') };
    await assertAsNative(tab, native(['--years', table.name], ['--plot'], [known], [table]));
    await tab.close();
  });

  test('the keyboard alone: choose a file, give a shift, run, download', async () => {
    const tab = await open('file');
    await tabTo(tab, '#file-input');
    const [chooser] = await Promise.all([tab.waitForFileChooser(), tab.keyboard.press('Space')]);
    await chooser.accept([example]);
    await page.filesTaken(tab, 0, 1);
    await tabTo(tab, '#mode-last-year');
    await tab.keyboard.press('ArrowDown');
    assert.equal(await tab.$eval('#mode-shift', (radio) => radio.checked), true);
    await tabTo(tab, '#shift');
    await tab.keyboard.down('Control');
    await tab.keyboard.press('KeyA');
    await tab.keyboard.up('Control');
    await tab.keyboard.type('7');
    await tabTo(tab, '#reverse');
    await tab.keyboard.press('Space');
    await tabTo(tab, '#run');
    await tab.keyboard.press('Enter');
    await tab.waitForFunction(() => /^Done/.test(document.getElementById('status').textContent));
    await page.idle(tab);
    await tabTo(tab, '.downloads a');
    const first = await tab.evaluate(() => document.activeElement.textContent);
    const file = await tab.download(() => tab.keyboard.press('Enter'));
    const expected = harness.runNative(scratch, ['--shift', '7', '--reverse', '--plot', 'site.rwl'],
      [{ name: 'site.rwl', from: example }]);
    assert.ok(file.bytes.equals(expected.outputs.get(first)), `${first} as the native program writes it`);
    await tab.close();
  });

  test('every control has a label, and a narrow screen needs no sideways scrolling', async () => {
    const tab = await open('file');
    await tab.setViewport({ width: 360, height: 740 });
    await page.chooseFiles(tab, all);
    await page.chooseYears(tab, 'table');
    await page.run(tab);
    await page.chooseMaster(tab, trees.from);
    await page.date(tab);
    const unlabelled = await tab.$$eval('input, select, button, textarea', (controls) => controls
      .filter((control) => !(control.labels?.length > 0 || control.getAttribute('aria-label')
        || (control.tagName === 'BUTTON' && control.textContent.trim())))
      .map((control) => control.outerHTML));
    assert.deepEqual(unlabelled, []);
    const width = await tab.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(width <= 360, `the page is ${width} pixels wide on a screen of 360`);
    await tab.close();
  });
});
