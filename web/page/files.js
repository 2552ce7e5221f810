// The chosen files: each with its name in the run, its kind and its item in
// the list; and the master of dating, which the engine holds too.
const files = (ringmend.files = {
  list: [],      // {key, file, name, kind, nameKind, series, element, messages, results}
  master: null,  // the master of dating: {key, file, name, kind, nameKind}
  nextKey: 0,
});
const { element, pending, sizeText } = ringmend.view;

// Every file the engine holds: the chosen ones and the master.
files.all = () => (files.master ? [...files.list, files.master] : files.list);

files.takenNames = () => new Set(files.all().map((entry) => entry.name));

// A name for a new file of the run: its own, or in a folder of its own when
// another file of the run has that name already.
files.uniqueName = (name, taken) => {
  if (!taken.has(name)) return name;
  for (let folder = 2; ; ++folder) {
    const candidate = `${folder}/${name}`;
    if (!taken.has(candidate)) return candidate;
  }
};

// A new entry for `file`, taken by the engine with the kind its name says.
files.take = async (file) => {
  const entry = { key: ++files.nextKey, file, name: files.uniqueName(file.name, files.takenNames()), series: null };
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

// A removed file takes its dating and the years given to it along.
async function removeFile(entry) {
  files.list = files.list.filter((file) => file !== entry);
  entry.element.remove();
  ringmend.dating.forget(entry);
  ringmend.years.forget(entry);
  await files.drop(entry);
  ringmend.years.render();
  ringmend.view.$('file-input').focus();
}
