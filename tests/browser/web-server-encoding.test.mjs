// The page server sends the compressed copy the build keeps beside a file when the browser takes
// its encoding, and the file itself otherwise.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { startServer } from '../../scripts/web-server.mjs';

const kText = 'the game '.repeat(1000);

function get(port, path, acceptEncoding) {
  return new Promise((done, fail) => {
    const headers = acceptEncoding === undefined ? {} : { 'Accept-Encoding': acceptEncoding };
    request({ host: '127.0.0.1', port, path, headers }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => done({ response, body: Buffer.concat(parts) }));
    }).on('error', fail).end();
  });
}

const kDecoders = { br: brotliDecompressSync, gzip: gunzipSync, identity: (bytes) => bytes };

describe('the page server and compressed copies', () => {
  let folder, server, port;

  before(async () => {
    folder = mkdtempSync(join(tmpdir(), 'frostshot-encoding-'));
    writeFileSync(join(folder, 'index.js'), kText);
    writeFileSync(join(folder, 'index.js.br'), brotliCompressSync(kText));
    writeFileSync(join(folder, 'index.js.gz'), gzipSync(kText));
    writeFileSync(join(folder, 'plain.txt'), kText);
    server = await startServer(folder);
    port = server.address().port;
  });

  after(() => {
    server?.close();
    if (folder) rmSync(folder, { recursive: true, force: true });
  });

  const cases = [
    { path: '/index.js', accept: 'gzip, deflate, br', sent: 'br' },
    { path: '/index.js', accept: 'gzip', sent: 'gzip' },
    { path: '/index.js', accept: 'br;q=0, gzip;q=0.5', sent: 'gzip' },
    { path: '/index.js', accept: 'BR', sent: 'br' },
    { path: '/index.js', accept: undefined, sent: 'identity' },
    { path: '/index.js', accept: 'deflate', sent: 'identity' },
    { path: '/plain.txt', accept: 'gzip, br', sent: 'identity' },
  ];
  for (const { path, accept, sent } of cases) {
    it(`sends ${path} as ${sent} to a browser that takes "${accept ?? ''}"`, async () => {
      const { response, body } = await get(port, path, accept);
      assert.equal(response.statusCode, 200);
      assert.equal(response.headers['content-encoding'] ?? 'identity', sent);
      assert.equal(Number(response.headers['content-length']), body.length);
      assert.equal(response.headers.vary, 'Accept-Encoding');
      assert.match(response.headers['content-type'], path.endsWith('.js') ? /^text\/javascript/ : /^text\/plain/);
      assert.equal(kDecoders[sent](body).toString(), kText);
    });
  }
});
