// Driving Ringmend's page as a person would, and reading back what it shows:
// the messages next to each file and the files it offers for download.
'use strict';

const idle = (page) => page.waitForFunction(() => Number(document.body.dataset.pending || 0) === 0,
  { timeout: 600000 });

const fileCount = (page) => page.$$eval('#file-list .file', (items) => items.length);

// Waits until the page has taken `added` more files than `before`: the
// input's change comes after the files are set.
async function filesTaken(page, before, added) {
  await page.waitForFunction((count) => document.querySelectorAll('#file-list .file').length >= count, {}, before + added);
  await idle(page);
}

async function chooseFiles(page, paths) {
  const before = await fileCount(page);
  const input = await page.$('#file-input');
  await input.uploadFile(...paths);
  await filesTaken(page, before, paths.length);
}

// Chooses the way of giving the years: 'last-year', 'shift' or 'table'.
async function chooseYears(page, mode, value = null) {
  await page.click(`#mode-${mode}`);
  if (value !== null) {
    await page.click(`#${mode}`, { clickCount: 3 });
    await page.type(`#${mode}`, value);
  }
  await idle(page);
}

async function setOptions(page, { reverse = false, report = 'end', plot = true } = {}) {
  await page.$eval('#reverse', (box, on) => { if (box.checked !== on) box.click(); }, reverse);
  await page.$eval('#plot', (box, on) => { if (box.checked !== on) box.click(); }, plot);
  await page.select('#report', report);
}

async function run(page) {
  await page.click('#run');
  await page.waitForFunction(() => /^Done/.test(document.getElementById('status').textContent), { timeout: 600000 });
  await idle(page);
}

// What the page shows after a run: per file its messages and the names of
// the files offered for it.
function shown(page) {
  return page.evaluate(() => ({
    files: [...document.querySelectorAll('#file-list .file')].map((item) => ({
      name: item.querySelector('.file-name').textContent,
      messages: [...item.querySelectorAll('.messages li')].map((li) => li.textContent),
      offered: [...item.querySelectorAll('.downloads a')].map((a) => a.textContent),
      plots: item.querySelectorAll('.plot img').length,
    })),
    run: [...document.querySelectorAll('#run-messages li')].map((li) => li.textContent),
    table: [...document.querySelectorAll('#table-messages li')].map((li) => li.textContent),
    zip: !document.getElementById('download-all-line').hidden,
  }));
}

// Every file offered for download below `within` (the run's files, or
// '#dating-results'), name shown -> bytes, read from its link (a headless
// browser takes ten real downloads from a page, then waits for a person to
// allow more; the tests take real ones where they are few). The name the
// link saves under is the shown one without its folder.
async function offered(page, within = '#file-list') {
  const files = await page.$$eval(`${within} .downloads a`, (links) => Promise.all(links.map(async (link) => {
    const bytes = new Uint8Array(await (await fetch(link.href)).arrayBuffer());
    let text = '';
    for (let start = 0; start < bytes.length; start += 8192) {
      text += String.fromCharCode.apply(null, bytes.subarray(start, start + 8192));
    }
    return { shown: link.textContent, saved: link.download, data: btoa(text) };
  })));
  const taken = new Map();
  for (const { shown, saved, data } of files) {
    if (saved !== shown.split('/').pop()) throw new Error(`${shown} would be saved as ${saved}`);
    taken.set(shown, Buffer.from(data, 'base64'));
  }
  return taken;
}

// The SHA-256 of every file offered, for files too large to hand over whole.
function offeredDigests(page) {
  return page.$$eval('.downloads a', (links) => Promise.all(links.map(async (link) => {
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', await (await fetch(link.href)).arrayBuffer()));
    return [link.textContent, [...digest].map((byte) => byte.toString(16).padStart(2, '0')).join('')];
  }))).then((pairs) => new Map(pairs));
}

async function downloadZip(page) {
  return page.download(() => page.click('#download-all'));
}

// Types `year` into the new-last-year field of series `id` in file `file`.
async function setTableYear(page, file, id, year) {
  const label = `New last year of ${id} in ${file}`;
  const field = await page.$(`input[aria-label="${label}"]`);
  if (!field) throw new Error(`no field "${label}"`);
  await field.click({ clickCount: 3 });
  await field.type(year);
}

// The rows of the table of new years: [file group, identifier, first, last, count, new year].
function tableRows(page) {
  return page.$$eval('#years-table tbody tr:not(.group)', (rows) => rows.map((row) => {
    const cells = [...row.children].map((cell) => cell.textContent);
    cells[4] = row.querySelector('input').value;
    const group = row.parentElement.querySelector('tr.group th').textContent;
    return [group, ...cells];
  }));
}

// Sets the kind of the chosen file `name`: '1' measurements, '2' chronologies.
async function setKind(page, name, kind) {
  const id = await page.$$eval('#file-list .file', (items, wanted) => items
    .find((item) => item.querySelector('.file-name').textContent === wanted).querySelector('select').id, name);
  await page.select(`#${id}`, kind);
  await idle(page);
}

// Loads a years table; every load, read or not, shows a message of its own.
async function loadTable(page, file) {
  const input = await page.$('#table-input');
  await page.$eval('#table-messages', (list) => list.replaceChildren());
  await input.uploadFile(file);
  await page.waitForFunction(() => document.querySelectorAll('#table-messages li').length > 0);
  await idle(page);
}

// Chooses the master of dating, opening its part of the page first.
async function chooseMaster(page, file) {
  await page.$eval('#dating-panel', (panel) => { panel.open = true; });
  await page.$eval('#master-name', (name) => { name.textContent = ''; });
  const input = await page.$('#master-input');
  await input.uploadFile(file);
  await page.waitForFunction((name) => document.getElementById('master-name').textContent.endsWith(name), {},
    file.split('/').pop());
  await idle(page);
}

async function date(page) {
  await page.$eval('#dating-status', (status) => { status.textContent = ''; });
  await page.click('#date');
  await page.waitForFunction(() => /^Done/.test(document.getElementById('dating-status').textContent), { timeout: 600000 });
  await idle(page);
}

// What dating shows: the messages about the master and the other ones, and
// per file its messages, the files offered, its placements (a row of cells
// with its verdict class each), the mends proposed and where to look for them.
function shownDating(page) {
  return page.evaluate(() => ({
    master: [...document.querySelectorAll('#master-messages li')].map((li) => li.textContent),
    other: [...document.querySelectorAll('#dating-messages li')].map((li) => li.textContent),
    files: [...document.querySelectorAll('#dating-results .dated')].map((item) => ({
      name: item.querySelector('h3').textContent,
      messages: [...item.querySelectorAll('.messages li')].map((li) => li.textContent),
      offered: [...item.querySelectorAll('.downloads a')].map((a) => a.textContent),
      heads: [...item.querySelectorAll('.placements thead th')].map((th) => th.textContent),
      rows: [...item.querySelectorAll('.placements tbody tr')].map((tr) => ({
        verdict: tr.className, cells: [...tr.children].map((cell) => cell.textContent) })),
      mends: [...item.querySelectorAll('.mends > li')].map((li) => li.firstChild.textContent),
      looks: [...item.querySelectorAll('.mends .looks li')].map((li) => li.textContent),
    })),
    fill: !document.getElementById('fill-table').hidden,
  }));
}

module.exports = { chooseMaster, date, shownDating, idle, fileCount, filesTaken, chooseFiles, chooseYears, setOptions, run, shown, offered, offeredDigests, downloadZip, setTableYear,
  tableRows, setKind, loadTable };
