// serve.js — a small static file server for the web page: node serve.js FOLDER PORT.
// Serves FOLDER on 127.0.0.1 only, with the types the page's files need, and prints the address
// on one line once it listens. A file the build compressed (FILE.gz beside FILE, made by
// precompress.js, at least as new as FILE) goes to a browser that takes gzip as it is, with
// Content-Encoding: gzip.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const root = path.resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 8080);
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.bvr': 'application/octet-stream', '.ico': 'image/x-icon',
};

// The file a request names, or null when it would leave the folder.
function fileFor(url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch (error) {
    return null;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(root, '.' + path.posix.normalize(name));
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

function answer(request, response) {
  const file = fileFor(request.url);
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405).end();
    return;
  }
  fs.stat(file || '', (error, info) => {
    if (file === null || error || !info.isFile()) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const packed = takesGzip(request) ? compressedCopy(file, info) : null;
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Content-Length': packed ? packed.size : info.size,
      'Cache-Control': 'no-cache',
      Vary: 'Accept-Encoding',
    };
    if (packed) headers['Content-Encoding'] = 'gzip';
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else fs.createReadStream(packed ? packed.file : file).pipe(response);
  });
}

function takesGzip(request) {
  return /(^|[\s,])gzip(\s*(;\s*q=(?!0(\.0*)?\s*($|,))[\d.]+)?)?\s*($|,)/.test(request.headers['accept-encoding'] || '');
}

// FILE.gz when it is there and no older than FILE, else null.
function compressedCopy(file, info) {
  try {
    const packed = fs.statSync(`${file}.gz`);
    return packed.isFile() && packed.mtimeMs >= info.mtimeMs ? { file: `${file}.gz`, size: packed.size } : null;
  } catch (error) {
    return null;
  }
}

const server = http.createServer(answer);
server.on('error', (error) => {
  console.error(`serve.js: ${error.message}`);
  process.exit(1);
});
server.listen(port, '127.0.0.1', () => console.log(`http://127.0.0.1:${server.address().port}/`));
