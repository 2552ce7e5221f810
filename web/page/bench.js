// The bench view of one series of a dated file: a click on its identifier
// in the table of placements dates the file again as `--series-plot ID`
// asks, and shows the picture beneath the table with its link, or what the
// engine said of the file when it drew none.
import { element, busy, setStatus, pending, isBusy, showMessages, urlOf, PLACES } from './view.js';
import { runLine } from './run.js';

// The identifier `id` of a row, a button that `draw`s its series.
export const benchButton = (id, draw) => {
  const button = element('button', { type: 'button', class: 'bench-button', title: `Draw ${id} against the master` }, id);
  button.addEventListener('click', () => pending(async () => {
    if (!isBusy()) await draw();
  }));
  return button;
};

// The view of `item` ({name, results}) shown last, which the next one takes the place of.
function benchPlace(item) {
  let place = item.results.querySelector('.bench');
  if (!place) {
    place = element('section', { class: 'bench', 'aria-label': `The bench view of a series of ${item.name}` });
    item.results.append(place);
  }
  place.replaceChildren();
  return place;
}

function showPicture(place, id, output, urls) {
  const url = urlOf(new Blob([output.bytes], { type: 'image/svg+xml' }), urls);
  const figure = element('figure', { class: 'plot' });
  figure.append(element('img', { src: url, alt: `Series ${id} against the master, bin by bin, in a moving window and beside it` }));
  const link = element('a', { href: url, download: output.name.split('/').pop() }, output.name);
  const caption = element('figcaption');
  caption.append(link);
  figure.append(caption);
  place.append(figure);
}

// Runs the command line `args` on `links` for series `id` of `item`, whose
// picture the plan names; `urls` keeps its link until the dating is cleared,
// and lines about the run go to `general`.
export const drawBench = async ({ item, id, args, links, urls, general }) => {
  const reply = await busy(`Drawing ${id}`, () => runLine(args, links, [], general), PLACES.dating);
  if (!reply || reply.cancelled) {
    setStatus(reply ? `Drawing ${id} cancelled.` : '', PLACES.dating);
    return;
  }
  const place = benchPlace(item);
  const name = reply.planned[0]?.seriesPlot;
  const output = reply.outputs.find((one) => one.name === name);
  if (output) {
    showPicture(place, id, output, urls);
    setStatus(`${output.name} drawn.`, PLACES.dating);
    place.scrollIntoView({ block: 'nearest' });
    return;
  }
  const lines = [...reply.files.flatMap((record) => record.messages), ...reply.said.map(({ line }) => line)];
  const list = element('ul', { class: 'messages', 'aria-label': `Why ${id} was not drawn` });
  showMessages(list, lines, 'error');
  place.append(list);
  setStatus(`${id} was not drawn.`, PLACES.dating);
};
