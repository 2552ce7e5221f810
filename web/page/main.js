// The page's controls wired to what they do, and the engine started.
import { $, pending, offerDownload, isBusy } from './view.js';
import { startEngine } from './engine.js';
import { addFiles } from './files.js';
import { showPanel, typed, load, saved, tableName } from './years.js';
import { startRun, writtenZip } from './run.js';
import { chooseMaster, changeMasterKind, startDating, cancelDating, offerDatingZip, fillTable } from './dating.js';

const onClick = (id, work) => $(id).addEventListener('click', () => pending(work));
// A link that makes its download when it is followed.
const onDownload = (id, make) => $(id).addEventListener('click', (event) => {
  event.preventDefault();
  make();
});

for (const radio of document.querySelectorAll('input[name="years-from"]')) radio.addEventListener('change', showPanel);
// Typing into a field chooses its way of giving the years.
for (const mode of ['last-year', 'shift']) {
  $(mode).addEventListener('input', () => {
    $(`mode-${mode}`).checked = true;
    showPanel();
  });
}

$('file-input').addEventListener('change', async () => {
  const chosen = [...$('file-input').files];
  $('file-input').value = '';
  await addFiles(chosen);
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
  await addFiles([...event.dataTransfer.files]);
});
// A file dropped beside the zone is not opened by the browser in place of the page.
window.addEventListener('dragover', (event) => event.preventDefault());
window.addEventListener('drop', (event) => event.preventDefault());

$('years-table').addEventListener('input', typed);
$('table-input').addEventListener('change', () => pending(load));
$('save-table').addEventListener('click', () => pending(async () => {
  const bytes = await saved();
  if (bytes) offerDownload(tableName().split('/').pop(), new Blob([bytes], { type: 'text/plain' }));
}));

// The master cannot change while the engine works: its chooser, which keeps
// the focus then, does not open.
$('master-input').addEventListener('click', (event) => {
  if (isBusy()) event.preventDefault();
});
$('master-input').addEventListener('change', () => pending(chooseMaster));
$('master-kind').addEventListener('change', changeMasterKind);
onClick('date', startDating);
$('cancel-dating').addEventListener('click', cancelDating);
onDownload('dating-all', offerDatingZip);
onClick('fill-table', fillTable);

onClick('run', startRun);
// The .zip is made when it is asked for: it is a copy of every written file.
onDownload('download-all', () => offerDownload('ringmend-results.zip',
  new Blob([writtenZip()], { type: 'application/zip' })));

startEngine();
showPanel();
