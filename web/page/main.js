// The page's controls wired to what they do, and the engine started.
const { $, pending, offerDownload } = ringmend.view;
const { files, years, run, dating } = ringmend;

const onClick = (id, work) => $(id).addEventListener('click', () => pending(work));
// A link that makes its download when it is followed.
const onDownload = (id, make) => $(id).addEventListener('click', (event) => {
  event.preventDefault();
  make();
});

for (const radio of document.querySelectorAll('input[name="years-from"]')) radio.addEventListener('change', years.showPanel);
// Typing into a field chooses its way of giving the years.
for (const mode of ['last-year', 'shift']) {
  $(mode).addEventListener('input', () => {
    $(`mode-${mode}`).checked = true;
    years.showPanel();
  });
}

$('file-input').addEventListener('change', async () => {
  const chosen = [...$('file-input').files];
  $('file-input').value = '';
  await files.add(chosen);
});

const dropZone = $('drop-zone');
dropZone.addEventListener('dragover', (event) => {
  event.preventDefault();
  dropZone.classList.add('over');
});
dropZone.addEventListener('dragleave', () => dropZone.classList.remove('over'));
dropZone.addEventListener('drop', async (event) => {
  event.preventDefault();
  dropZone.classList.remove('over');
  await files.add([...event.dataTransfer.files]);
});
// A file dropped beside the zone is not opened by the browser in place of the page.
window.addEventListener('dragover', (event) => event.preventDefault());
window.addEventListener('drop', (event) => event.preventDefault());

$('years-table').addEventListener('input', years.typed);
$('table-input').addEventListener('change', () => pending(years.load));
$('save-table').addEventListener('click', () => pending(async () => {
  const bytes = await years.saved();
  if (bytes) offerDownload(years.name.split('/').pop(), new Blob([bytes], { type: 'text/plain' }));
}));

// The master cannot change while the engine works: its chooser, which keeps
// the focus then, does not open.
$('master-input').addEventListener('click', (event) => {
  if (ringmend.view.work.busy) event.preventDefault();
});
$('master-input').addEventListener('change', () => pending(dating.chooseMaster));
$('master-kind').addEventListener('change', dating.masterKind);
onClick('date', dating.start);
$('cancel-dating').addEventListener('click', dating.cancel);
onDownload('dating-all', dating.zip);
onClick('fill-table', dating.fillTable);

onClick('run', run.start);
// The .zip is made when it is asked for: it is a copy of every written file.
onDownload('download-all', () => offerDownload('ringmend-results.zip',
  new Blob([run.zip()], { type: 'application/zip' })));

ringmend.engine.start();
years.showPanel();
