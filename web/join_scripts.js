// Puts the page's scripts together at build time, so that the page opens
// from file://, where no script can be loaded by fetch() or a worker by its
// URL. Usage: node join_scripts.js page|worker OUTPUT SOURCE...
//   page: the parts of the page in the order given, each written as a module
//         that names at its head what it takes from the parts before it
//         (import { a, b } from './part.js';) and gives functions and frozen
//         constants (export function, export const); each runs in a function
//         of its own, handed what it takes. A part that takes from a later
//         one (or from itself, or in a circle), takes a name that is not
//         given or that it does not use, writes into what it takes or gives
//         anything else is refused, with the line at fault;
//   worker: the worker's source (the engine built by Emscripten, then the
//         worker's own code) as one string that the page makes a Blob of.
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const TAKING = /^import\s*\{([^}]*)\}\s*from\s*'\.\/([\w-]+)\.js'\s*;\s*$/;
const TAKEN = /^const \{.*\} = parts\.[\w-]+;$/;  // a taking as it runs
const GIVEN_FUNCTION = /^export\s+((?:async\s+)?function\*?\s*([\w$]+))/;
const GIVEN_CONSTANT = /^export\s+(const\s+([\w$]+)\s*=\s*(?:async\s*)?(?:\(|[\w$]+\s*=>|function\b|Object\.freeze\())/;

// A statement of the head, from line `at`: its text to the semicolon that
// ends it, and the line after it.
function statement(lines, at) {
  let end = at;
  while (!lines[end].includes(';') && end + 1 < lines.length) ++end;
  return { text: lines.slice(at, end + 1).join(' '), next: end + 1 };
}

// What a part takes, as {from, names, line}, read from its head; each
// taking becomes the constants it names.
function readTakings(part, lines, refuse) {
  let at = 0;
  while (at < lines.length && /^\s*(\/\/.*)?$/.test(lines[at])) ++at;
  while (at < lines.length && /^import\b/.test(lines[at])) {
    const { text, next } = statement(lines, at);
    const found = TAKING.exec(text);
    const names = found ? found[1].split(',').map((name) => name.trim()).filter((name) => name !== '') : [];
    if (!found || names.some((name) => !/^[\w$]+$/.test(name))) {
      refuse(part, at, `reads as no taking of names from a part: ${text}`);
    } else {
      part.takes.push({ from: found[2], names, line: at });
    }
    // The taking's lines keep their count, so that a refusal names the line it is in.
    const constants = found ? `const { ${names.join(', ')} } = parts.${found[2]};` : '';
    lines.splice(at, next - at, constants, ...Array(next - at - 1).fill(''));
    at = next;
    while (at < lines.length && /^\s*(\/\/.*)?$/.test(lines[at])) ++at;
  }
  return at;
}

// What a part gives, read from the declarations after its head, which lose
// their `export`.
function readGivings(part, lines, head, refuse) {
  for (let at = head; at < lines.length; ++at) {
    if (/^import\b/.test(lines[at])) refuse(part, at, 'takes from the others only at its head');
    if (!/^export\b/.test(lines[at])) continue;
    const given = GIVEN_FUNCTION.exec(lines[at]) || GIVEN_CONSTANT.exec(lines[at]);
    if (!given) {
      refuse(part, at, `gives only functions and frozen constants: ${lines[at].trim()}`);
      continue;
    }
    part.gives.push(given[2]);
    lines[at] = lines[at].replace(/^export\s+/, '');
  }
}

function readPart(file, refuse) {
  const lines = fs.readFileSync(file, 'utf8').split('\n');
  const part = { file, name: path.basename(file, '.js'), takes: [], gives: [], lines };
  readGivings(part, lines, readTakings(part, lines, refuse), refuse);
  return part;
}

// The parts that `from` reaches through what they take, as a path that ends
// at `to`, or null.
function pathTo(parts, from, to, seen = new Set()) {
  if (from === to) return [to];
  if (seen.has(from) || !parts.has(from)) return null;
  seen.add(from);
  for (const { from: next } of parts.get(from).takes) {
    const rest = pathTo(parts, next, to, seen);
    if (rest) return [from, ...rest];
  }
  return null;
}

// Each part takes only what a part before it gives.
function checkTakings(order, refuse) {
  const parts = new Map(order.map((part) => [part.name, part]));
  order.forEach((part, place) => {
    for (const { from, names, line } of part.takes) {
      const giver = parts.get(from);
      if (!giver) {
        refuse(part, line, `takes from ${from}.js, which is no part of the page`);
      } else if (giver === part) {
        refuse(part, line, 'takes from itself');
      } else if (order.indexOf(giver) > place) {
        const circle = pathTo(parts, from, part.name);
        refuse(part, line, circle ? `takes from ${from}.js in a circle: ${[part.name, ...circle].join(' -> ')}`
          : `takes from ${from}.js, which comes after it: a part takes only from those before it`);
      } else {
        for (const name of names.filter((one) => !giver.gives.includes(one))) refuse(part, line, `${from}.js gives no ${name}`);
      }
    }
  });
}

// `name` where it stands by itself: not in a longer name, nor a member of
// another object (a spread, `...name`, is the name itself).
const standing = (name) => `(?<![\\w$]|(?<!\\.\\.)\\.)${name.replace(/\$/g, '\\$')}(?![\\w$])`;
const MEMBERS = '(\\s*(\\.[\\w$]+|\\[[^\\]]*\\]))*';
const ASSIGNMENT = '\\s*([-+*/%&|^]|\\*\\*|<<|>>>?|&&|\\|\\||\\?\\?)?=(?![=>])';
const codeOf = (line) => (TAKEN.test(line) ? '' : line.replace(/(^|\s)\/\/.*$/, ''));

// A part writes only its own state: never into a name it takes, nor into
// what that name holds. A declaration of the same name is a name of its own.
function checkWrites(part, refuse) {
  const writes = part.takes.flatMap(({ from, names }) => names.map((name) => {
    const taken = standing(name);
    const assigned = `(?<!\\b(const|let|var)\\s+)${taken}${MEMBERS}${ASSIGNMENT}`;
    const stepped = `(\\+\\+|--)\\s*${taken}|${taken}${MEMBERS}\\s*(\\+\\+|--)`;
    return { from, name, pattern: new RegExp(`${assigned}|${stepped}|Object\\.assign\\(\\s*${taken}`) };
  }));
  part.lines.forEach((line, at) => {
    for (const { from, name, pattern } of writes) {
      if (pattern.test(codeOf(line))) refuse(part, at, `writes into ${name}, which ${from}.js gives`);
    }
  });
}

// A part names at its head just what it uses.
function checkUses(part, refuse) {
  const code = part.lines.map(codeOf).join('\n');
  for (const { from, names, line } of part.takes) {
    for (const name of names) {
      if (!new RegExp(standing(name)).test(code)) refuse(part, line, `takes ${name} from ${from}.js and does not use it`);
    }
  }
}

function joinedPage(order) {
  const parts = order.map((part) => `// ---- ${part.name}.js\nparts.${part.name} = (() => {\n${part.lines.join('\n')}` +
    `return Object.freeze({${part.gives.map((name) => ` ${name}`).join(',')} });\n})();\n`);
  const head = "'use strict';\n// Joined by web/join_scripts.js from the parts in web/page/, where they are edited.\n";
  return `${head}(() => {\nconst parts = {};\n${parts.join('')}})();\n`;
}

function joinPage(output, sources) {
  const refusals = [];
  const refuse = (part, line, why) => refusals.push(`${part.file}:${line + 1}: ${why}`);
  const order = sources.map((file) => readPart(file, refuse));
  checkTakings(order, refuse);
  for (const part of order) {
    checkWrites(part, refuse);
    checkUses(part, refuse);
  }
  if (refusals.length === 0) {
    const joined = joinedPage(order);
    try {
      new vm.Script(joined, { filename: output });
      fs.writeFileSync(output, joined);
      return;
    } catch (error) {
      refusals.push(`${output}: the parts joined do not read as a script: ${error.message}`);
    }
  }
  process.stderr.write(`${refusals.join('\n')}\n`);
  process.exitCode = 1;
}

const [mode, output, ...sources] = process.argv.slice(2);
if (mode === 'worker') {
  const texts = sources.map((name) => fs.readFileSync(name, 'utf8'));
  fs.writeFileSync(output, `self.ringmendWorkerSource = ${JSON.stringify(texts.join('\n'))};\n`);
} else if (mode === 'page') {
  joinPage(output, sources);
} else {
  throw new Error(`unknown mode ${mode}: page or worker`);
}
