// What the browser tests and the web timing share: Debian's Chromium driven
// headless, the page opened from the disk or from a server on this machine,
// its downloads caught, and the native program run on the same command line
// in a folder of its own.
'use strict';

const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '..', '..');

function findOnPath(names) {
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of names) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  return null;
}

// The browser: RINGMEND_CHROMIUM, or the first Chromium on PATH.
function chromiumPath() {
  const found = process.env.RINGMEND_CHROMIUM || findOnPath(['chromium', 'chromium-browser', 'google-chrome']);
  if (!found) throw new Error('no Chromium found: install it or name it in RINGMEND_CHROMIUM');
  return found;
}

// The page's folder: RINGMEND_WEB_SITE, or the web preset's build.
function siteFolder() {
  return path.resolve(process.env.RINGMEND_WEB_SITE || path.join(root, 'build-web', 'web', 'site'));
}

// The native program: RINGMEND_NATIVE, or the release preset's build.
function nativeProgram() {
  return path.resolve(process.env.RINGMEND_NATIVE || path.join(root, 'build', 'driver', 'ringmend'));
}

function scratchFolder(label) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `ringmend-web-${label}-`));
}

async function launchBrowser(scratch) {
  const profile = path.join(scratch, 'profile');
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  // Chromium's sandbox cannot start as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath(), args, headless: true });
}

// Serves `folder` on a free port of the loopback address until closed.
function serveFolder(folder) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm' };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ url: `http://127.0.0.1:${server.address().port}/`, server }));
  });
}

// A page whose downloads land in a folder of their own, each told by its
// file name when it has arrived.
async function openPage(browser, url, downloads) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  const session = await page.createCDPSession();
  fs.mkdirSync(downloads, { recursive: true });
  await session.send('Browser.setDownloadBehavior', { behavior: 'allowAndName', downloadPath: downloads, eventsEnabled: true });
  const names = new Map();
  const waiting = new Map();
  session.on('Browser.downloadWillBegin', ({ guid, suggestedFilename }) => names.set(guid, suggestedFilename));
  session.on('Browser.downloadProgress', ({ guid, state }) => {
    if (state !== 'completed' || !waiting.has(guid)) return;
    waiting.get(guid)({ name: names.get(guid), bytes: fs.readFileSync(path.join(downloads, guid)) });
  });
  // Clicking `selector` starts a download; gives its name and bytes.
  page.download = (click) => new Promise((resolve, reject) => {
    const started = ({ guid }) => {
      session.off('Browser.downloadWillBegin', started);
      waiting.set(guid, resolve);
    };
    session.on('Browser.downloadWillBegin', started);
    click().catch(reject);
  });
  page.errors = errors;
  await page.goto(url);
  await page.waitForFunction(() => typeof self.ringmendWorkerSource === 'string');
  return page;
}

// Runs the native program on `args` in a new folder holding `inputs`
// ({name, from}, {name, bytes}, or {name, link}: a link to the input `link`);
// gives its exit status, its standard output and error as lines, and every
// file it wrote, by name.
function runNative(scratch, args, inputs) {
  const folder = fs.mkdtempSync(path.join(scratch, 'native-'));
  const given = new Set();
  for (const input of inputs) {
    const target = path.join(folder, input.name);
    fs.mkdirSync(path.dirname(target), { recursive: true });
    if (input.from) fs.copyFileSync(input.from, target);
    else if (input.link) fs.symlinkSync(path.relative(path.dirname(target), path.join(folder, input.link)), target);
    else fs.writeFileSync(target, input.bytes);
    given.add(input.name);
  }
  const result = childProcess.spawnSync(nativeProgram(), args, { cwd: folder, maxBuffer: 1 << 30 });
  if (result.error) throw result.error;
  const outputs = new Map();
  const walk = (sub) => {
    for (const entry of fs.readdirSync(path.join(folder, sub), { withFileTypes: true })) {
      const name = sub ? `${sub}/${entry.name}` : entry.name;
      if (entry.isDirectory()) walk(name);
      else if (!given.has(name)) outputs.set(name, fs.readFileSync(path.join(folder, name)));
    }
  };
  walk('');
  const lines = (buffer) => buffer.toString('utf8').split('\n').filter((line) => line !== '');
  return { status: result.status, out: lines(result.stdout), err: lines(result.stderr), outputs, folder };
}

function digest(bytes) {
  return crypto.createHash('sha256').update(bytes).digest('hex');
}

module.exports = {
  root, chromiumPath, siteFolder, nativeProgram, scratchFolder, launchBrowser, serveFolder, openPage, runNative, digest,
};
