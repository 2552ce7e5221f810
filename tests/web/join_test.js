// The join of the page's parts at build time: each part takes only what a
// part before it gives and writes only its own state, or the build stops
// with the line at fault; the joined script runs each part with what it
// took. Needs no build: the parts are written into a scratch folder.
'use strict';

const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { test } = require('node:test');
const vm = require('vm');

const joiner = path.resolve(__dirname, '..', '..', 'web', 'join_scripts.js');

// Joins `parts` ({name: text}, in their order): the joiner's exit status,
// the lines it said (file names without their folder) and the joined
// script, when it was written.
function join(parts) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'ringmend-join-'));
  try {
    const sources = Object.entries(parts).map(([name, text]) => {
      const file = path.join(folder, `${name}.js`);
      fs.writeFileSync(file, text);
      return file;
    });
    const output = path.join(folder, 'joined.js');
    const run = childProcess.spawnSync(process.execPath, [joiner, 'page', output, ...sources], { encoding: 'utf8' });
    const said = run.stderr.split(folder + path.sep).join('').split('\n').filter((line) => line !== '');
    return { status: run.status, said, joined: fs.existsSync(output) ? fs.readFileSync(output, 'utf8') : null };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

test('parts that take from those before them are joined, each run with what it took', () => {
  const { status, said, joined } = join({
    count: '// Counts.\nlet count = 0;\nexport const counted = () => ++count;\nexport const LIMIT = Object.freeze({ most: 3 });\n',
    say: [
      "import { counted,",
      "  LIMIT } from './count.js';",
      '',
      '// Neither a comparison, nor an arrow, nor a name of its own writes into what was taken.',
      'const within = (value) => value <= LIMIT.most && LIMIT.most !== 0;',
      'function counts() { const counted = 7; return counted; }',
      'export function said() { return `${counted()} of ${LIMIT.most}, ${within(2)} ${counts()}`; }',
      '',
    ].join('\n'),
    main: "import { said } from './say.js';\nimport { counted } from './count.js';\n\ncounted();\nresult.push(said());\n",
  });
  assert.deepEqual(said, []);
  assert.equal(status, 0);
  const context = { result: [] };
  vm.runInNewContext(joined, context);
  assert.deepEqual(context.result, ['2 of 3, true 7']);
});

test('a part that takes from a later one, in a circle, or what is not given, or writes into it, stops the build', () => {
  const cases = [
    { why: 'a later part',
      parts: { a: "import { b } from './b.js';\nb();\n", b: 'export const b = () => 1;\n' },
      said: ['a.js:1: takes from b.js, which comes after it: a part takes only from those before it'] },
    { why: 'a circle',
      parts: { a: "import { b } from './b.js';\nexport const a = () => b();\n",
        b: "import { c } from './c.js';\nexport const b = () => c();\n",
        c: "import { a } from './a.js';\nexport const c = () => a();\n" },
      said: ['a.js:1: takes from b.js in a circle: a -> b -> c -> a', 'b.js:1: takes from c.js in a circle: b -> c -> a -> b'] },
    { why: 'itself',
      parts: { a: "import { a } from './a.js';\nexport const b = () => a();\n" },
      said: ['a.js:1: takes from itself'] },
    { why: 'no part of the page',
      parts: { a: "import { a } from './gone.js';\na();\n" },
      said: ['a.js:1: takes from gone.js, which is no part of the page'] },
    { why: 'a name not given',
      parts: { a: 'export const a = () => 1;\n', b: "import { a, c } from './a.js';\na(c);\n" },
      said: ['b.js:1: a.js gives no c'] },
    { why: 'writes',
      parts: { a: 'export const PLACES = Object.freeze({ run: 1 });\nexport function f() {}\nexport const g = () => 1;\n',
        b: "import { PLACES, f, g } from './a.js';\nPLACES.run = 2;\nf.calls += 1;\n++g.count;\nObject.assign(PLACES, {});\n" },
      said: ['b.js:2: writes into PLACES, which a.js gives', 'b.js:3: writes into f, which a.js gives',
        'b.js:4: writes into g, which a.js gives', 'b.js:5: writes into PLACES, which a.js gives'] },
    { why: 'state given',
      parts: { a: 'export let count = 0;\nexport const list = [];\n' },
      said: ['a.js:1: gives only functions and frozen constants: export let count = 0;',
        'a.js:2: gives only functions and frozen constants: export const list = [];'] },
    { why: 'a taking below the head',
      parts: { a: 'export const a = () => 1;\n', b: "a();\nimport { a } from './a.js';\n" },
      said: ['b.js:2: takes from the others only at its head'] },
    { why: 'a taking of no names from a part',
      parts: { a: 'export const a = () => 1;\n', b: "import a from './a.js';\na();\n" },
      said: ["b.js:1: reads as no taking of names from a part: import a from './a.js';"] },
    { why: 'a name taken and not used',
      parts: { a: 'export const a = () => 1;\n', b: "import { a } from './a.js';\n// a()\n" },
      said: ['b.js:1: takes a from a.js and does not use it'] },
  ];
  for (const { why, parts, said } of cases) {
    const joined = join(parts);
    assert.deepEqual(joined.said, said, why);
    assert.deepEqual([joined.status, joined.joined], [1, null], why);
  }
});

test('parts that do not read as one script stop the build', () => {
  const { status, said, joined } = join({ a: 'export const a = () => {;\n' });
  assert.equal(status, 1);
  assert.equal(joined, null);
  assert.match(said.join('\n'), /^joined\.js: the parts joined do not read as a script: /);
});
