// The chosen files: each with its name in the run, its kind, its item in the
// list and its series once they are listed; and the master of dating, which
// the engine holds too. The parts that keep something for a file follow the
// list.
import { $, element, pending, sizeText, showMessages } from './view.js';
import { call, hold, letGo, answer } from './engine.js';

let list = [];  // {key, file, name, kind, nameKind, element, messages, results}
// The master of dating: {key, file, name, kind, nameKind}, named as the user
// chose it.
let masterEntry = null;
let lastKey = 0;
const seriesLists = new Map();  // file key -> the series of the file, as the engine lists them

// The chosen files, in the order they were chosen.
export const chosen = () => [...list];

export const chosenMaster = () => masterEntry;

export const seriesOf = (entry) => seriesLists.get(entry.key) || [];

// Lists the series of every chosen file whose series are not listed.
export const listSeries = async () => {
  for (const entry of [...list]) {
    if (seriesLists.has(entry.key)) continue;
    const reply = await answer(`Reading the series of ${entry.name}`,
      { type: 'series', key: entry.key, name: entry.name, kind: entry.kind }, entry.messages);
    seriesLists.set(entry.key, reply ? reply.series : []);
    if (reply) showMessages(entry.messages, reply.err, 'error');
  }
};

// Each is told, in the order they began to follow, `removed(entry)` or
// `rekinded(entry)` when a file goes or is read as another kind, then
// `changed()` once the list stands.
const followers = [];
export const follow = (follower) => {
  followers.push(follower);
};

async function tell(event, entry) {
  for (const follower of followers) await follower[event]?.(entry);
}

// The names of the chosen files: the master's is its own, apart from them.
export const takenNames = () => new Set(list.map((entry) => entry.name));

// A name for a new file of the run: its own, or in a folder of its own when
// another file of the run has that name already.
export const uniqueName = (name, taken) => {
  if (!taken.has(name)) return name;
  for (let folder = 2; ; ++folder) {
    const candidate = `${folder}/${name}`;
    if (!taken.has(candidate)) return candidate;
  }
};

// True when the files `a` and `b` hold the same bytes; false when one is
// gone since it was chosen.
async function sameBytes(a, b) {
  if (a.size !== b.size) return false;
  const step = 1 << 24;
  try {
    for (let at = 0; at < a.size; at += step) {
      const parts = await Promise.all([a, b].map((file) => file.slice(at, at + step).arrayBuffer()));
      const [x, y] = parts.map((part) => new Uint8Array(part));
      for (let k = 0; k < x.length; ++k) if (x[k] !== y[k]) return false;
    }
  } catch (error) {
    if (error.name !== 'NotFoundError' && error.name !== 'NotReadableError') throw error;
    return false;
  }
  return true;
}

// The name of the master in a dating run, and the chosen file it is, if any:
// a chosen file of its name and bytes is the master itself, as a file given
// on the command line as its own master is; the master keeps the name it
// was chosen by, with " (the master)" after it where a chosen file of that
// name holds other bytes.
export const masterInRun = async () => {
  const { name, file } = masterEntry;
  let same = null;
  for (const entry of list.filter((one) => one.file.name === file.name)) {
    if (await sameBytes(entry.file, file)) {
      same = entry;
      break;
    }
  }
  const taken = takenNames();
  if (same?.name === name || !taken.has(name)) return { name, same };
  return { name: uniqueName(`${name} (the master)`, taken), same };
};

// The master's link in a run of `group`: the chosen file it is, by another
// name, when that file is of the run; none when it is that file by its name.
export const masterLinks = ({ name, same }, group) => {
  if (!same || !group.includes(same)) return [{ key: masterEntry.key, name }];
  return same.name === name ? [] : [{ name, same: same.name }];
};

// A new entry for `file`, taken by the engine with the kind its name says;
// named `name`, or by its own name in a folder of its own when that is taken.
async function take(file, name = uniqueName(file.name, takenNames())) {
  const entry = { key: ++lastKey, file, name };
  const reply = await call('kind', { name: file.name });
  entry.nameKind = reply.kind || 1;
  entry.kind = entry.nameKind;
  await hold(entry.key, file);
  return entry;
}

export const addFiles = (files) => pending(async () => {
  for (const file of files) {
    const entry = await take(file);
    list.push(entry);
    entry.element = fileItem(entry);
    $('file-list').append(entry.element);
  }
  await tell('changed');
});

// The master chosen goes; the engine lets go of it.
export const dropMaster = async () => {
  if (masterEntry) await letGo(masterEntry.key);
  masterEntry = null;
};

// `file`, by its own name, is the master.
export const takeMaster = async (file) => {
  masterEntry = await take(file, file.name);
  return masterEntry;
};

export const setMasterKind = (kind) => {
  masterEntry.kind = kind;
};

function kindChoice(entry) {
  const kind = element('select', { id: `kind-${entry.key}` });
  kind.append(element('option', { value: '1' }, 'rrw: measurements'), element('option', { value: '2' }, 'crn: chronologies'));
  kind.value = String(entry.kind);
  kind.addEventListener('change', () => pending(async () => {
    entry.kind = Number(kind.value);
    seriesLists.delete(entry.key);
    await tell('rekinded', entry);
    await tell('changed');
  }));
  return kind;
}

function fileItem(entry) {
  const item = element('li', { class: 'file' });
  const head = element('div', { class: 'file-head' });
  const kindLabel = element('label', { for: `kind-${entry.key}` }, 'Kind');
  kindLabel.append(element('span', { class: 'visually-hidden' }, ` of ${entry.name}`));
  const remove = element('button', { type: 'button', 'aria-label': `Remove ${entry.name}` }, 'Remove');
  remove.addEventListener('click', () => pending(() => removeFile(entry)));
  head.append(element('span', { class: 'file-name' }, entry.name), element('span', { class: 'file-size' }, sizeText(entry.file.size)),
    kindLabel, kindChoice(entry), remove);
  if (entry.name !== entry.file.name) {
    head.append(element('span', { class: 'hint' }, `another chosen file is named ${entry.file.name}: this one runs in folder ${entry.name.split('/')[0]}`));
  }
  entry.messages = element('ul', { class: 'messages', 'aria-label': `Messages about ${entry.name}` });
  entry.results = element('div', { class: 'results' });
  item.append(head, entry.messages, entry.results);
  return item;
}

// A removed file takes along what its followers keep for it: its dating,
// the years given to it and the files its run wrote.
async function removeFile(entry) {
  list = list.filter((file) => file !== entry);
  seriesLists.delete(entry.key);
  entry.element.remove();
  await tell('removed', entry);
  await letGo(entry.key);
  await tell('changed');
  $('file-input').focus();
}
