// The chosen files: each with its name in the run, its kind and its item in
// the list; and the master of dating, which the engine holds too.
const files = (ringmend.files = {
  list: [],      // {key, file, name, kind, nameKind, series, element, messages, results}
  // The master of dating: {key, file, name, kind, nameKind, inRun}, named as
  // the user chose it, and `inRun` as the last dating named it.
  master: null,
  nextKey: 0,
});
const { element, pending, sizeText } = ringmend.view;

// Every file the engine holds: the chosen ones and the master.
files.all = () => (files.master ? [...files.list, files.master] : files.list);

// The names of the chosen files: the master's is its own, apart from them.
files.takenNames = () => new Set(files.list.map((entry) => entry.name));

// A name for a new file of the run: its own, or in a folder of its own when
// another file of the run has that name already.
files.uniqueName = (name, taken) => {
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
files.masterInRun = async () => {
  const { master } = files;
  let same = null;
  for (const entry of files.list.filter((one) => one.file.name === master.file.name)) {
    if (await sameBytes(entry.file, master.file)) {
      same = entry;
      break;
    }
  }
  const taken = files.takenNames();
  if (same?.name === master.name || !taken.has(master.name)) return { name: master.name, same };
  return { name: files.uniqueName(`${master.name} (the master)`, taken), same };
};

// The master's link in a run of `group`: the chosen file it is, by another
// name, when that file is of the run; none when it is that file by its name.
files.masterLinks = ({ name, same }, group) => {
  if (!same || !group.includes(same)) return [{ key: files.master.key, name }];
  return same.name === name ? [] : [{ name, same: same.name }];
};

// A new entry for `file`, taken by the engine with the kind its name says;
// named `name`, or by its own name in a folder of its own when that is taken.
files.take = async (file, name = files.uniqueName(file.name, files.takenNames())) => {
  const entry = { key: ++files.nextKey, file, name, series: null };
  const reply = await ringmend.engine.call('kind', { name: file.name });
  entry.nameKind = reply.kind || 1;
  entry.kind = entry.nameKind;
  await ringmend.engine.call('add', { key: entry.key, file });
  return entry;
};

files.add = (chosen) => pending(async () => {
  for (const file of chosen) {
    const entry = await files.take(file);
    files.list.push(entry);
    entry.element = fileItem(entry);
    ringmend.view.$('file-list').append(entry.element);
    if (ringmend.years.mode() === 'table') await ringmend.years.listSeries(entry);
  }
  ringmend.years.render();
});

// The engine lets go of `entry`.
files.drop = (entry) => ringmend.engine.call('remove', { key: entry.key });

function kindChoice(entry) {
  const kind = element('select', { id: `kind-${entry.key}` });
  kind.append(element('option', { value: '1' }, 'rrw: measurements'), element('option', { value: '2' }, 'crn: chronologies'));
  kind.value = String(entry.kind);
  kind.addEventListener('change', () => pending(async () => {
    entry.kind = Number(kind.value);
    entry.series = null;
    // Its dating read it as the other kind.
    ringmend.dating.forget(entry);
    if (ringmend.years.mode() === 'table') {
      await ringmend.years.listSeries(entry);
      ringmend.years.render();
    }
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

// A removed file takes along its dating, the years given to it and the
// files its run wrote.
async function removeFile(entry) {
  files.list = files.list.filter((file) => file !== entry);
  entry.element.remove();
  ringmend.years.forget(entry);
  ringmend.dating.forget(entry);
  ringmend.run.forget(entry);
  await files.drop(entry);
  ringmend.years.render();
  ringmend.view.$('file-input').focus();
}
