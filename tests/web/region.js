// A region of synthetic trees for the browser tests of dating: one climate
// that every tree shares, a master of twelve trees, and a site whose series
// are moved from their true years by known offsets. Written as decadal
// files: ring widths in thousandths of a millimetre with the -9999 marker,
// a chronology's index in thousandths with a sample count in every slot.
'use strict';

// A small generator of numbers in [0, 1), the same on every machine.
function uniform(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = Math.imul(a ^ (a >>> 15), 1 | a);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function normals(seed, count) {
  const next = uniform(seed);
  return Array.from({ length: count }, () => Math.sqrt(-2 * Math.log(1 - next())) * Math.cos(2 * Math.PI * next()));
}

const CLIMATE_START = 1000;
const climate = normals(2024, 700);

// The ring widths of a tree of the region that grew from `first` for `years`.
function treeWidths(first, years, seed) {
  const own = normals(seed, years);
  return own.map((noise, k) => (1.5 * Math.exp(-k / 60) + 0.6) * Math.exp(0.3 * climate[first - CLIMATE_START + k] + 0.25 * noise));
}

const field = (text, width) => String(text).padStart(width);

function measurementText(id, first, widths) {
  let text = '';
  for (let k = 0; k <= widths.length; ++k) {
    const year = first + k;
    if (k === 0 || year % 10 === 0) text += `${k === 0 ? '' : '\r\n'}${id.padEnd(8).slice(0, 8)}${field(year, 4)}`;
    const value = k < widths.length ? Math.round(widths[k] * 1000) : -9999;
    text += field(value === 999 && k < widths.length ? 1000 : value, 6);  // 999 would end the series
  }
  return `${text}\r\n`;
}

function chronologyText(id, first, index) {
  let text = '';
  const end = first + index.length;
  for (let decade = first - (((first % 10) + 10) % 10); decade <= end; decade += 10) {
    text += `${id.padEnd(6).slice(0, 6)}${field(decade, 4)}`;
    for (let year = decade; year < decade + 10; ++year) {
      const inside = year >= first && year < end;
      text += inside ? `${field(Math.round(index[year - first] * 1000), 4)}${field(10, 3)}` : `${field(9990, 4)}${field(0, 3)}`;
    }
    text += '\r\n';
  }
  return text;
}

// Twelve trees of 280 years, staggered by 35, over 1000-1664.
function masterTrees() {
  let text = '';
  for (let k = 0; k < 12; ++k) text += measurementText(`TREE${k}`, CLIMATE_START + 35 * k, treeWidths(CLIMATE_START + 35 * k, 280, 500 + k));
  return text;
}

// The region's climate as a chronology over 1000-1699.
function masterChronology() {
  return chronologyText('REGION', CLIMATE_START, climate.map((c) => Math.exp(0.3 * c)));
}

// The site: each series at `shown` in the file, grown from `first` (a series
// too short to date is in its place).
const SITE = [
  { id: 'MOVED1', shown: 1137, first: 1100, years: 120 },
  { id: 'MOVED2', shown: 1650, first: 1400, years: 100 },
  { id: 'KEPT', shown: 1200, first: 1200, years: 100 },
  { id: 'SHORT', shown: 1200, first: 1200, years: 40 },
];

function siteText() {
  return SITE.map((s, k) => measurementText(s.id, s.shown, treeWidths(s.first, s.years, 900 + k))).join('');
}

module.exports = { masterTrees, masterChronology, siteText, SITE, measurementText, treeWidths };
