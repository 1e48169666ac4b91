#!/usr/bin/env node
// Serves the browser build on 127.0.0.1 only: `node scripts/web-server.mjs [folder] [port]`.
// The browser test starts the same server on a free port.
import { createServer } from 'node:http';
import { constants, realpathSync, statSync } from 'node:fs';
import { open, realpath } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};
// The compressed copies the build keeps beside its files, the smaller kind first.
const kCopies = [['br', '.br'], ['gzip', '.gz']];

// A pipe or device in the folder must not hold the server waiting, nor a link planted after the check.
const kOpenFlags = constants.O_RDONLY | constants.O_NONBLOCK | constants.O_NOFOLLOW;

function answer(response, status, text) {
  if (response.headersSent) {
    response.destroy();
    return;
  }
  response.writeHead(status, { 'Content-Type': 'text/plain' }).end(`${text}\n`);
}

function statusOf(error) {
  if (['ENOENT', 'ENOTDIR', 'ELOOP', 'ENAMETOOLONG'].includes(error?.code)) return [404, 'not found'];
  if (['EACCES', 'EPERM'].includes(error?.code)) return [403, 'forbidden'];
  return [500, 'cannot read the file'];
}

// The file the path names, opened: its real place must be inside the folder and it must be a regular
// file, as seen on the open handle itself, so nothing can be swapped in between the check and the read.
async function openInside(base, path) {
  const real = await realpath(join(base, path.endsWith('/') ? path + 'index.html' : path));
  if (!real.startsWith(base + sep)) return { status: [404, 'not found'] };
  const handle = await open(real, kOpenFlags);
  const info = await handle.stat().catch(async (error) => {
    await handle.close();
    throw error;
  });
  if (!info.isFile()) {
    await handle.close();
    return { status: [404, 'not found'] };
  }
  return { handle, real, size: info.size };
}

// The encodings the browser takes, by its Accept-Encoding header ("br;q=0" refuses one).
function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of (header ?? '').split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

// The first compressed copy of the file that the browser takes, opened as safely as the file itself.
async function openCompressedCopy(base, path, header) {
  const accepted = acceptedEncodings(header);
  for (const [encoding, suffix] of kCopies) {
    if (!accepted.has(encoding)) continue;
    const copy = await openInside(base, path + suffix).catch(() => ({}));
    if (copy.handle) return { ...copy, encoding };
  }
  return null;
}

async function serve(base, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { Allow: 'GET, HEAD' }).end();
    return;
  }
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  } catch {
    answer(response, 400, 'bad request');
    return;
  }
  if (path.includes('\0')) return answer(response, 400, 'bad request');
  let found;
  try {
    found = await openInside(base, path);
  } catch (error) {
    return answer(response, ...statusOf(error));
  }
  if (!found.handle) return answer(response, ...found.status);
  const named = path.endsWith('/') ? path + 'index.html' : path;
  const copy = await openCompressedCopy(base, named, request.headers['accept-encoding']);
  if (copy) await found.handle.close();
  const { handle, size } = copy ?? found;
  response.writeHead(200, {
    'Content-Type': kTypes[extname(found.real)] ?? 'application/octet-stream',
    'Content-Length': size,
    'Cache-Control': 'no-cache',
    Vary: 'Accept-Encoding',
    ...(copy ? { 'Content-Encoding': copy.encoding } : {}),
  });
  if (request.method === 'HEAD') {
    await handle.close();
    response.end();
    return;
  }
  // A read that fails midway cuts the answer short; the length already sent tells the browser.
  const stream = handle.createReadStream({ end: Math.max(size - 1, 0), autoClose: true });
  stream.on('error', () => response.destroy());
  response.on('close', () => stream.destroy());
  if (size === 0) {
    stream.destroy();
    response.end();
  } else {
    stream.pipe(response);
  }
}

// Regular files under `root` only, by their real place: no listing, no link out of the folder,
// GET and HEAD alone; every error is answered and the server goes on serving.
export function startServer(root, port = 0) {
  const base = realpathSync(resolve(root));
  const server = createServer((request, response) => {
    serve(base, request, response).catch(() => answer(response, 500, 'cannot read the file'));
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] ?? 'build/web';
  const port = Number(process.argv[3] ?? 8000);
  try {
    statSync(join(root, 'index.html'));
  } catch {
    console.error(`web-server: ${root}/index.html is missing; run make web first`);
    process.exit(1);
  }
  const server = await startServer(root, port).catch((error) => {
    console.error(`web-server: cannot serve on 127.0.0.1:${port}: ${error.message}`);
    process.exit(1);
  });
  console.log(`Frostshot is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
