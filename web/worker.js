// The page's worker: the engine runs here, so that the page stays
// responsive through a long run. Every call works in a new folder in memory
// that holds the user's files under the names of the call and keeps what the
// call writes, and is removed after it. A file is copied into that folder
// with one read: reading it where it is (WORKERFS), a piece at a time, costs
// several times the whole run; only a file too large to be held in memory
// once more is read so, through a link.
'use strict';

let engine = null;
let sink = null;  // the lines of standard output and error of the call under way
let folders = 0;
const inputs = new Map();  // the page's number of a file -> {file, folder where it is mounted}
let sizes = new Map();  // name in the call under way -> bytes of that input, for the page's progress
let copyLimit = 1 << 30;  // bytes; the page may set it lower (?copy-limit=0 reads every file through its link)

const ready = createRingmendEngine({
  print: (line) => sink && sink.out.push(line),
  printErr: (line) => sink && sink.err.push(line),
  onReadProgress: (name, bytes) => postMessage({ type: 'progress', kind: 'read', name, bytes, size: sizes.get(name) }),
  onSeriesProgress: (name, done, total) => postMessage({ type: 'progress', kind: 'series', name, done, total }),
}).then((module) => {
  engine = module;
  engine.FS.mkdir('/inputs');
  engine.FS.mkdir('/calls');
});

// The bytes of the engine's last result, in place.
function resultBytes() {
  const pointer = engine._ringmend_result();
  return engine.HEAPU8.subarray(pointer, pointer + engine._ringmend_result_size());
}

// The bytes of the engine's last result, as text with one character a byte:
// identifiers are bytes of the file, in whatever encoding it was written.
function resultText(pointer) {
  if (pointer === 0) return null;
  const bytes = resultBytes();
  let text = '';
  for (let start = 0; start < bytes.length; start += 8192) {
    text += String.fromCharCode.apply(null, bytes.subarray(start, start + 8192));
  }
  return text;
}

// Calls `work` with the engine's name for the C string `text`.
function withCString(text, work) {
  const size = engine.lengthBytesUTF8(text) + 1;
  const pointer = engine._malloc(size);
  engine.stringToUTF8(text, pointer, size);
  try {
    return work(pointer);
  } finally {
    engine._free(pointer);
  }
}

// Calls `work` with the engine's copy of `bytes` and their count.
function withBytes(bytes, work) {
  const pointer = engine._malloc(Math.max(bytes.length, 1));
  engine.HEAPU8.set(bytes, pointer);
  try {
    return work(pointer, bytes.length);
  } finally {
    engine._free(pointer);
  }
}

// Text of one character a byte as those bytes.
function byteText(text) {
  return Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff);
}

// The arguments of a command line, each ended by a zero byte: a text as
// UTF-8, or {bytes} of one character a byte (an identifier of a file) as
// those bytes.
function argumentBytes(args) {
  const encoder = new TextEncoder();
  const bytesOf = (arg) => (typeof arg === 'string' ? encoder.encode(arg) : byteText(arg.bytes));
  return new Uint8Array(args.flatMap((arg) => [...bytesOf(arg), 0]));
}

function ensureFolders(FS, path) {
  const parts = path.split('/').slice(0, -1);
  for (let k = 1; k <= parts.length; ++k) {
    const folder = parts.slice(0, k).join('/');
    if (!FS.analyzePath(folder).exists) FS.mkdir(folder);
  }
}

function mountInput(key, file) {
  const FS = engine.FS;
  const folder = `/inputs/${key}`;
  FS.mkdir(folder);
  FS.mount(FS.filesystems.WORKERFS, { blobs: [{ name: 'file', data: file }] }, folder);
  inputs.set(key, { file, folder });
}

function unmountInput(key) {
  const input = inputs.get(key);
  if (!input) return;
  engine.FS.unmount(input.folder);
  engine.FS.rmdir(input.folder);
  inputs.delete(key);
}

// Every file below `folder` that the call wrote: the names in `given` are
// its inputs.
function writtenFiles(folder, given, prefix = '') {
  const FS = engine.FS;
  const files = [];
  for (const entry of FS.readdir(folder)) {
    if (entry === '.' || entry === '..') continue;
    const path = `${folder}/${entry}`;
    const status = FS.lstat(path);
    if (FS.isDir(status.mode)) {
      files.push(...writtenFiles(path, given, `${prefix}${entry}/`));
    } else if (FS.isFile(status.mode) && !given.has(prefix + entry)) {
      files.push({ name: prefix + entry, bytes: FS.readFile(path) });
    }
  }
  return files;
}

function removeTree(folder) {
  const FS = engine.FS;
  for (const entry of FS.readdir(folder)) {
    if (entry === '.' || entry === '..') continue;
    const path = `${folder}/${entry}`;
    if (FS.isDir(FS.lstat(path).mode)) {
      removeTree(path);
    } else {
      FS.unlink(path);
    }
  }
  FS.rmdir(folder);
}

// Puts a chosen file into the call's folder under `name`. One moved or
// deleted since it was chosen is left out: the engine then says of it what
// the command line says of a missing file.
function placeInput(FS, name, { file, folder }) {
  try {
    ensureFolders(FS, name);
    if (file.size <= copyLimit) {
      FS.writeFile(name, new Uint8Array(new FileReaderSync().readAsArrayBuffer(file)), { canOwn: true });
    } else {
      new FileReaderSync().readAsArrayBuffer(file.slice(0, 1));  // is it still there?
      FS.symlink(`${folder}/file`, name);
    }
  } catch (error) {
    if (error.name !== 'NotFoundError') throw error;
  }
}

// Puts a link named `name` to the input at `path` into the call's folder:
// the engine finds both names reach one file, as with a link on a disk.
function linkInput(FS, name, path) {
  ensureFolders(FS, name);
  FS.symlink(path, name);
}

// The bytes of each input of a call, by its name there: a link has the size
// of the input it names.
function inputSizes(links) {
  const found = new Map(links.filter(({ same }) => same === undefined).map(({ key, name }) => [name, inputs.get(key)?.file.size]));
  for (const { name, same } of links) if (same !== undefined) found.set(name, found.get(same));
  return found;
}

// Runs `work` in a new folder holding the inputs `links` ({key, name}, or
// {name, same}: another name of the input `same`) and the files `extra`
// ({name, bytes}), with the lines printed meanwhile.
function inCallFolder(links, extra, work) {
  const FS = engine.FS;
  const folder = `/calls/${++folders}`;
  FS.mkdir(folder);
  FS.chdir(folder);
  sink = { out: [], err: [] };
  sizes = inputSizes(links);
  try {
    for (const { key, name, same } of links) {
      if (same === undefined) placeInput(FS, name, inputs.get(key));
      else linkInput(FS, name, `${folder}/${same}`);
    }
    for (const { name, bytes } of extra) {
      ensureFolders(FS, name);
      FS.writeFile(name, bytes);
    }
    const result = work(folder);
    return { ...result, out: sink.out, err: sink.err };
  } finally {
    sink = null;
    sizes = new Map();
    FS.chdir('/');
    removeTree(folder);
  }
}

function parseLines(text, fields) {
  if (text === null) return null;
  return text.split('\n').filter((line) => line !== '').map((line) => {
    const values = line.split('\t');
    return Object.fromEntries(fields.map((field, k) => [field, k === 0 ? values[k] : Number(values[k])]));
  });
}

// The records of a run's files (see web/run_records.h), from the engine's
// last result.
function runRecords() {
  return JSON.parse(new TextDecoder().decode(resultBytes()));
}

const handlers = {
  configure({ limit }) {
    copyLimit = limit;
    return {};
  },
  add({ key, file }) {
    mountInput(key, file);
    return {};
  },
  remove({ key }) {
    unmountInput(key);
    return {};
  },
  // The kind of a file given without one, by its name.
  kind({ name }) {
    return { kind: withCString(name, (pointer) => engine._ringmend_kind_for_name(pointer)) };
  },
  // The series of one input, for the table of new years.
  series({ key, name, kind }) {
    return inCallFolder([{ key, name }], [], () => {
      const text = resultText(withCString(name, (pointer) => engine._ringmend_series(pointer, kind)));
      const series = parseLines(text, ['id', 'first', 'last', 'count']) || [];
      // Each with its identifier as a years table compares it.
      for (const one of series) {
        one.key = resultText(withBytes(byteText(one.id), (pointer, size) => engine._ringmend_table_identifier(pointer, size)));
      }
      return { series };
    });
  },
  // The entries of a years table, or null with the messages when it does not read.
  table({ name, bytes }) {
    return inCallFolder([], [{ name, bytes }], () => {
      const text = resultText(withCString(name, (pointer) => engine._ringmend_years_table(pointer)));
      return { entries: parseLines(text, ['id', 'year']) };
    });
  },
  // The years table file of `entries` ({id, year}; identifiers of one
  // character a byte, years as typed).
  tableText({ entries }) {
    const lines = byteText(entries.map(({ id, year }) => `${id}\t${year}\n`).join(''));
    withBytes(lines, (pointer, size) => engine._ringmend_years_table_text(pointer, size));
    return { bytes: resultBytes().slice() };
  },
  // What the command line `args` would write: for each file of its plan,
  // its input, output, report, plot and series plot ('' when it has none of
  // its own).
  outputs({ args }) {
    withBytes(argumentBytes(args), (pointer, size) => engine._ringmend_output_names(pointer, size));
    const text = new TextDecoder().decode(resultBytes());
    const files = text.split('\n').filter((line) => line !== '').map((line) => {
      const [input, output, report, plot, seriesPlot] = line.split('\t');
      return { input, output, report, plot, seriesPlot };
    });
    return { files };
  },
  // One run of the command line `args` on the inputs `links` and the files
  // `extra` ({name, bytes}), such as a years table: its status, the files it
  // wrote, what it said about itself and the record of each of its files,
  // and for dating the heads of the placements.
  run({ args, links, extra }) {
    const given = new Set([...links, ...extra].map((file) => file.name));
    return inCallFolder(links, extra, (folder) => {
      const status = withBytes(argumentBytes(args), (pointer, size) => engine._ringmend_run(pointer, size));
      const outputs = writtenFiles(folder, given);
      const { said, files } = runRecords();
      const dated = files.some((file) => file.dating);
      const heads = dated ? resultText(engine._ringmend_placement_heads()).replace(/\n$/, '').split('\t') : [];
      return { status, outputs, said, files, heads };
    });
  },
};

onmessage = async ({ data }) => {
  const { request, type } = data;
  try {
    await ready;
    const reply = handlers[type](data);
    const transfer = (reply.outputs || []).map((file) => file.bytes.buffer);
    postMessage({ type: 'reply', request, ...reply }, transfer);
  } catch (error) {
    // An abort of the engine leaves it unusable: the page starts a new worker.
    postMessage({ type: 'reply', request, failure: String(error && error.message ? error.message : error) });
  }
};
