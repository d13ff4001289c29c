// precompress.js — after the page is built: node precompress.js PAGE_FOLDER.
// Writes FILE.gz beside each file of the page that compresses (the page, its scripts, the
// program and its data), which scripts/web/serve.js sends to a browser that takes gzip, and
// download.json, the size of each of the program's files as the browser unpacks it, which the
// page's progress bar counts against (a compressed download says only its compressed size).
// The same files give the same bytes: gzip at level 9 with no name and no time in its header.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const folder = path.resolve(process.argv[2] || '.');
const COMPRESSED = ['.html', '.js', '.wasm', '.data', '.json'];
const PROGRAM = ['index.js', 'index.wasm', 'index.data'];

const sizes = {};
for (const name of PROGRAM) sizes[name] = fs.statSync(path.join(folder, name)).size;
fs.writeFileSync(path.join(folder, 'download.json'), `${JSON.stringify(sizes)}\n`);

for (const name of fs.readdirSync(folder)) {
  const file = path.join(folder, name);
  if (!COMPRESSED.includes(path.extname(name)) || !fs.statSync(file).isFile()) continue;
  const packed = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
  fs.writeFileSync(`${file}.gz`, packed);
}
