// Puts the page's scripts together at build time, so that the page opens
// from file://, where no script can be loaded by fetch() or a worker by its
// URL. Usage: node join_scripts.js page|worker OUTPUT SOURCE...
//   page: one script in which each source runs in a function of its own,
//         sharing nothing but the namespace object `ringmend`;
//   worker: the worker's source (the engine built by Emscripten, then the
//         worker's own code) as one string that the page makes a Blob of.
'use strict';
const fs = require('fs');

const [mode, output, ...sources] = process.argv.slice(2);
const texts = sources.map((name) => fs.readFileSync(name, 'utf8'));
if (mode === 'worker') {
  fs.writeFileSync(output, `self.ringmendWorkerSource = ${JSON.stringify(texts.join('\n'))};\n`);
} else if (mode === 'page') {
  const parts = texts.map((text, k) => `// ---- ${sources[k].split('/').pop()}\n((ringmend) => {\n${text}})(ringmend);\n`);
  fs.writeFileSync(output, `'use strict';\nconst ringmend = {};\n${parts.join('')}`);
} else {
  throw new Error(`unknown mode ${mode}: page or worker`);
}
