// The page as an app: its manifest and icons, what a first visit downloads, play with the network
// switched off after one visit, a new build picked up on the next load, a lost WebGL context, a
// browser without WebGL 2 and a browser that refuses the page its storage.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, unlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../../scripts/web-server.mjs';
import { launchPhoneBrowser } from './browser.mjs';
import { decodePng } from './png.mjs';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const pageFolder = process.env.FROSTSHOT_WEB_DIR ?? join(repository, 'build/web');
const kPhone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const kFirstVisitBudget = 1.2e6;
const kLevelTimeoutMs = 240_000;

// A server of its own on a copy of the page, counting every byte it sends, headers included.
async function servePage(folder) {
  const server = await startServer(folder);
  const sockets = new Set();
  server.on('connection', (socket) => sockets.add(socket));
  const bytesSent = () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0);
  return { server, bytesSent, address: `http://127.0.0.1:${server.address().port}/index.html` };
}

// A page whose console errors, page errors and failed answers are collected.
async function watchedPage(context) {
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => { if (message.type() === 'error') problems.push(`console: ${message.text()}`); });
  page.on('pageerror', (error) => problems.push(`page: ${error.message}`));
  page.on('response', (response) => { if (response.status() >= 400) problems.push(`${response.status()}: ${response.url()}`); });
  return { page, problems };
}

const gameRunning = (page) =>
  page.waitForFunction(() => document.querySelector('#loading').style.display === 'none' && !!Module.calledRun, null,
                       { timeout: 120_000 });

const workerInCharge = (page) =>
  page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60_000 });

function savedLevel(page) {
  return page.evaluate(() => new Promise((done) => {
    const open = indexedDB.open('/data');
    open.onerror = () => done(-1);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); done(-1); return; }
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/product.sav');
      get.onsuccess = () => {
        db.close();
        const text = get.result ? new TextDecoder().decode(get.result.contents) : '';
        const match = /"levelProgression"\s*:\s*(\d+)/.exec(text);
        done(match ? Number(match[1]) : -1);
      };
      get.onerror = () => { db.close(); done(-1); };
    };
  }));
}

describe('the page as an installable app', () => {
  let browser, folder, served;

  before(async () => {
    // A copy, so that a new build can be put in its place without touching the real one.
    folder = mkdtempSync(join(tmpdir(), 'frostshot-page-'));
    cpSync(pageFolder, folder, { recursive: true });
    served = await servePage(folder);
    ({ browser } = await launchPhoneBrowser({ width: 390, height: 844, deviceScaleFactor: 2 }));
  });

  after(async () => {
    await browser?.close();
    served?.server.close();
    if (folder) rmSync(folder, { recursive: true, force: true });
  });

  it('names a valid manifest with home-screen icons of 192 and 512 pixels', async () => {
    const context = await browser.newContext(kPhone);
    const { page, problems } = await watchedPage(context);
    try {
      await page.goto(`${served.address}?frames=1`);
      const href = await page.evaluate(() => document.querySelector('link[rel="manifest"]')?.href);
      assert.ok(href, 'the page names no manifest');
      const manifest = await (await page.request.get(href)).json();
      assert.equal(manifest.name, 'Frostshot');
      assert.equal(manifest.display, 'standalone');
      assert.equal(manifest.orientation, 'portrait');
      assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
      assert.ok(new URL(manifest.start_url, href).pathname.endsWith('/index.html'));
      const sizes = [];
      for (const icon of manifest.icons) {
        const png = decodePng(await (await page.request.get(new URL(icon.src, href).href)).body());
        assert.equal(icon.sizes, `${png.width}x${png.height}`, `${icon.src} is not the size the manifest says`);
        assert.equal(icon.type, 'image/png');
        sizes.push(png.width);
      }
      assert.deepEqual(sizes.sort((a, b) => a - b), [192, 512]);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  describe('one visit, then offline, then a new build', () => {
    let context, page, problems;

    before(async () => {
      context = await browser.newContext(kPhone);
      // Every text the loading line shows, as it shows it.
      await context.addInitScript(() => {
        window.loadingTexts = [];
        new MutationObserver(() => {
          const text = document.querySelector('#status')?.textContent;
          if (text && text !== window.loadingTexts.at(-1)) window.loadingTexts.push(text);
        }).observe(document, { subtree: true, childList: true, characterData: true });
      });
      ({ page, problems } = await watchedPage(context));
    });
    after(() => context?.close());

    it('downloads less than 1.2 MB, compressed, on the first visit', async () => {
      const encodings = {};
      page.on('response', (response) => {
        encodings[new URL(response.url()).pathname] = response.headers()['content-encoding'] ?? 'identity';
      });
      const before = served.bytesSent();
      await page.goto(served.address);
      await gameRunning(page);
      await workerInCharge(page);
      await page.waitForTimeout(1000);
      const sent = served.bytesSent() - before;
      assert.ok(sent > 200_000 && sent < kFirstVisitBudget, `the first visit sent ${sent} bytes`);
      for (const file of ['/index.wasm', '/index.data', '/index.js'])
        assert.match(encodings[file] ?? '', /^(br|gzip)$/, `${file} was sent ${encodings[file]}`);
      // The bar counted the bytes as they came, up to all of them.
      const texts = await page.evaluate(() => window.loadingTexts);
      const figures = texts.map((text) => /^Loading… (\d+\.\d) MB \/ (\d+\.\d) MB$/.exec(text)).filter(Boolean);
      assert.ok(figures.length >= 2, `the loading line showed ${JSON.stringify(texts)}`);
      assert.equal(figures[0][1], '0.0');
      assert.equal(figures.at(-1)[1], figures.at(-1)[2]);
      assert.deepEqual(problems, []);
    });

    it('starts and plays the first level with the network switched off', async () => {
      await context.setOffline(true);
      try {
        await page.goto(`${served.address}?seed=3&autoplay=1`);
        await gameRunning(page);
        const deadline = Date.now() + kLevelTimeoutMs;
        let level = -1;
        while ((level = await savedLevel(page)) < 1 && Date.now() < deadline) await page.waitForTimeout(1000);
        assert.ok(level >= 1, 'the first level was not won offline');
      } finally {
        await context.setOffline(false);
      }
      assert.deepEqual(problems, []);
    });

    it('picks up a new build on the next load', async () => {
      const before = await page.evaluate(() => kBuild.version);
      const next = 'f'.repeat(16);
      for (const file of ['index.html', 'sw.js']) {
        const path = join(folder, file);
        writeFileSync(path, readFileSync(path, 'utf8').replaceAll(before, next));
        for (const suffix of ['.br', '.gz']) unlinkSync(path + suffix);
      }
      await page.reload();
      await gameRunning(page);
      assert.equal(await page.evaluate(() => kBuild.version), next);
      // The new worker takes over and lets the old version's files go.
      let caches = [];
      for (let tries = 0; tries < 60 && caches.join() !== `frostshot-${next}`; ++tries) {
        await page.waitForTimeout(500);
        caches = await page.evaluate(() => window.caches.keys());
      }
      assert.deepEqual(caches, [`frostshot-${next}`]);
      assert.deepEqual(problems, []);
    });
  });

  it('offers a reload when the WebGL context is lost, and starts again from it', async () => {
    const context = await browser.newContext(kPhone);
    const { page, problems } = await watchedPage(context);
    try {
      await page.goto(served.address);
      await gameRunning(page);
      await page.evaluate(() => document.querySelector('#canvas').getContext('webgl2')
        .getExtension('WEBGL_lose_context').loseContext());
      await page.waitForSelector('#lost', { state: 'visible', timeout: 10_000 });
      assert.match(await page.textContent('#lost'), /Tap to reload/);
      await Promise.all([page.waitForEvent('load', { timeout: 30_000 }), page.click('#lost')]);
      await gameRunning(page);
      assert.equal(await page.isVisible('#lost'), false);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });

  it('says in plain words what to do when the browser has no WebGL 2, and downloads nothing more', async () => {
    const context = await browser.newContext(kPhone);
    await context.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function(kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    });
    const page = await context.newPage();
    const asked = [];
    page.on('request', (request) => asked.push(new URL(request.url()).pathname));
    try {
      await page.goto(served.address);
      await page.waitForSelector('body[data-no-webgl2]', { state: 'attached', timeout: 10_000 });
      const message = await page.textContent('#problem');
      assert.match(message, /cannot draw the game: it needs WebGL 2/);
      assert.match(message, /Update the browser/);
      assert.ok(await page.isVisible('#problem'));
      assert.deepEqual(asked.filter((path) => /index\.(wasm|data|js)$/.test(path)), []);
    } finally {
      await context.close();
    }
  });

  it('says on screen that progress will not be kept when the browser refuses its storage', async () => {
    const context = await browser.newContext(kPhone);
    await context.addInitScript(() => {
      indexedDB.open = () => {
        throw new DOMException('storage is refused', 'SecurityError');
      };
    });
    const { page, problems } = await watchedPage(context);
    try {
      await page.goto(`${served.address}?frames=60`);
      await page.waitForSelector('body[data-run-ended]', { state: 'attached', timeout: 120_000 });
      assert.equal(await page.evaluate(() => document.body.dataset.runEnded), '0', 'the game did not run without storage');
      assert.ok(await page.isVisible('#notice'));
      assert.match(await page.textContent('#notice'), /progress lasts only until the page closes/);
      assert.deepEqual(problems, []);
    } finally {
      await context.close();
    }
  });
});
