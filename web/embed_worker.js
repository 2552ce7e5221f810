// Writes the page's engine script: the worker's source (the engine built by
// Emscripten, then the worker's own code) as one string that the page turns
// into a Blob worker. Usage: node embed_worker.js OUTPUT SOURCE...
'use strict';
const fs = require('fs');

const [output, ...sources] = process.argv.slice(2);
const source = sources.map((name) => fs.readFileSync(name, 'utf8')).join('\n');
fs.writeFileSync(output, `self.ringmendWorkerSource = ${JSON.stringify(source)};\n`);
