// The page server against a hostile folder: links out of it, files it may not read, pipes, files that
// vanish while asked for. Each request is answered and the server keeps serving. The server runs as
// its own process, as a player would start it (and as an unprivileged user when the test is root, so
// that a file without read permission is one it cannot read).
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { chmodSync, mkdirSync, mkdtempSync, renameSync, rmSync, symlinkSync, unlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const kNobody = 65534;

function startServerProcess(folder) {
  const options = process.getuid?.() === 0 ? { uid: kNobody, gid: kNobody } : {};
  const child = spawn(process.execPath, [join(repository, 'scripts/web-server.mjs'), folder, '0'],
                      { ...options, stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((done, fail) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const port = /127\.0\.0\.1:(\d+)/.exec(text)?.[1];
      if (port) done({ child, origin: `http://127.0.0.1:${port}` });
    });
    child.on('exit', (code) => fail(new Error(`the server ended with ${code}`)));
  });
}

describe('the page server', () => {
  let folder, outside, server;

  before(async () => {
    folder = mkdtempSync(join(tmpdir(), 'frostshot-served-'));
    outside = mkdtempSync(join(tmpdir(), 'frostshot-outside-'));
    chmodSync(folder, 0o755);
    chmodSync(outside, 0o755);
    writeFileSync(join(folder, 'index.html'), '<p>page</p>');
    mkdirSync(join(folder, 'sub'));
    writeFileSync(join(folder, 'sub', 'game.js'), 'let a = 1;');
    writeFileSync(join(outside, 'secret.txt'), 'secret');
    writeFileSync(join(folder, 'locked.js'), 'locked');
    chmodSync(join(folder, 'locked.js'), 0o000);
    symlinkSync('/', join(folder, 'rootlink'));
    symlinkSync(join(outside, 'secret.txt'), join(folder, 'secret-link.txt'));
    symlinkSync(join(folder, 'sub', 'game.js'), join(folder, 'inner-link.js'));
    execFileSync('mkfifo', [join(folder, 'pipe.js')]);
    server = await startServerProcess(folder);
  });

  after(() => {
    server?.child.kill();
    rmSync(folder, { recursive: true, force: true });
    rmSync(outside, { recursive: true, force: true });
  });

  it('answers every request with the file or the reason', async () => {
    const cases = [
      ['/', 200, '<p>page</p>'],
      ['/sub/game.js', 200, 'let a = 1;'],
      ['/inner-link.js', 200, 'let a = 1;'],
      ['/rootlink/etc/hostname', 404],
      ['/rootlink/etc/passwd', 404],
      ['/secret-link.txt', 404],
      ['/..%2f' + outside.split('/').pop() + '%2fsecret.txt', 404],
      ['/locked.js', 403],
      ['/pipe.js', 404],
      ['/sub', 404],
      ['/missing.js', 404],
      ['/%E0%A4%A', 400],
    ];
    for (const [path, status, body] of cases) {
      const response = await fetch(server.origin + path, { signal: AbortSignal.timeout(5000) });
      assert.equal(response.status, status, path);
      const text = await response.text();
      if (body !== undefined) assert.equal(text, body, path);
      assert.ok(!text.includes('secret') && !text.includes('root:'), `${path} leaked what lies outside`);
    }
    assert.equal((await fetch(server.origin + '/', { method: 'POST' })).status, 405);
  });

  it('keeps serving while files vanish and come back under the requests', async () => {
    const flicker = join(folder, 'flicker.js');
    let present = false;
    const toggler = setInterval(() => {
      if (present) {
        unlinkSync(flicker);
      } else {
        // Whole or absent, never half-written: a short answer can only come from the server.
        writeFileSync(`${flicker}.new`, 'x'.repeat(64 * 1024));
        renameSync(`${flicker}.new`, flicker);
      }
      present = !present;
    }, 1);
    try {
      const statuses = new Set();
      for (let round = 0; round < 300; ++round) {
        const response = await fetch(server.origin + '/flicker.js').catch(() => null);
        if (!response) continue; // an answer cut short by a file removed mid-read
        statuses.add(response.status);
        const body = await response.text().catch(() => null);
        if (response.status === 200 && body !== null) assert.equal(body.length, 64 * 1024);
      }
      assert.ok([...statuses].every((status) => status === 200 || status === 404), [...statuses].join());
    } finally {
      clearInterval(toggler);
    }
    const after = await fetch(server.origin + '/sub/game.js');
    assert.equal(after.status, 200);
    assert.equal(server.child.exitCode, null, 'the server has stopped');
  });
});
