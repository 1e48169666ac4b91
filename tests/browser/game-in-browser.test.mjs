// The browser build in a real browser: headless chromium with WebGL 2 on its software rasteriser
// loads the page from a local server at a phone's size, the bot plays a level through the screens,
// the picture shows the game, a reload finds the saved progress, and the console stays free of errors.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../../scripts/web-server.mjs';
import { launchPhoneBrowser } from './browser.mjs';
import { colourSpread, decodePng } from './png.mjs';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const pageFolder = process.env.FROSTSHOT_WEB_DIR ?? join(repository, 'build/web');
const shots = process.env.FROSTSHOT_BROWSER_SHOTS ?? join(repository, 'build/browser-test');
const kLevelTimeoutMs = 240_000;

// The save as the browser keeps it: the file's bytes in the page's IndexedDB, whose record root
// is the JSON text of the player's record.
async function savedRecord(page) {
  const bytes = await page.evaluate(() => new Promise((done) => {
    const open = indexedDB.open('/data');
    open.onerror = () => done(null);
    open.onupgradeneeded = () => open.transaction.abort();
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); done(null); return; }
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/product.sav');
      get.onsuccess = () => { db.close(); done(get.result ? Array.from(get.result.contents) : null); };
      get.onerror = () => { db.close(); done(null); };
    };
  }));
  if (!bytes) return null;
  const text = Buffer.from(bytes).toString('utf8');
  return JSON.parse(text.slice(text.indexOf('{'), text.lastIndexOf('}') + 1));
}

// Polls the page until `test` holds there, through reloads of the page; false when the time is spent.
async function untilTrue(page, test, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if (await page.evaluate(test).catch(() => false)) return true;
    await page.waitForTimeout(250);
  }
  return false;
}

// The line across the screen that says progress is not saved: a band of its dark red a third of the way
// down, across most of the width.
function hasBannerRow({ width, height, channels, pixels }) {
  for (let y = Math.floor(height * 0.3); y < Math.floor(height * 0.4); ++y) {
    let red = 0;
    for (let x = 0; x < width; ++x) {
      const i = (y * width + x) * channels;
      if (pixels[i] > 80 && pixels[i] > 2.5 * pixels[i + 1] && pixels[i] > 2.5 * pixels[i + 2]) ++red;
    }
    if (red > width * 0.6) return true;
  }
  return false;
}

async function waitForRecord(page, test, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const record = await savedRecord(page);
    if (record && test(record)) return record;
    if (Date.now() > deadline) return record;
    await page.waitForTimeout(500);
  }
}

// Every file in the page's storage, by path.
function storedFiles(page) {
  return page.evaluate(() => new Promise((done, fail) => {
    const open = indexedDB.open('/data');
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const request = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
      const files = {};
      request.onsuccess = () => {
        const cursor = request.result;
        if (!cursor) { open.result.close(); done(files); return; }
        if (cursor.value.contents) files[cursor.key] = new TextDecoder().decode(cursor.value.contents);
        cursor.continue();
      };
    };
  }));
}

describe('the game in a phone browser', () => {
  let server, browser, page, address;
  const problems = [];
  let won = null;

  before(async () => {
    server = await startServer(pageFolder);
    address = `http://127.0.0.1:${server.address().port}/index.html`;
    ({ browser, page } = await launchPhoneBrowser({ width: 390, height: 844, deviceScaleFactor: 2 }));
    page.on('console', (message) => { if (message.type() === 'error') problems.push(`console: ${message.text()}`); });
    page.on('pageerror', (error) => problems.push(`page: ${error.message}`));
    page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
    page.on('response', (response) => { if (response.status() >= 400) problems.push(`${response.status()}: ${response.url()}`); });
    mkdirSync(shots, { recursive: true });
  });

  after(async () => {
    await browser?.close();
    server?.close();
  });

  it('plays a level with autoplay and saves the win in the browser', async () => {
    await page.goto(`${address}?seed=3&autoplay=1`);
    // The bot is on the ice a few seconds in: the picture of the game being played.
    await page.waitForTimeout(4000);
    writeFileSync(join(shots, 'autoplay-playing.png'), await page.screenshot());
    // Won and paid: the bot has tapped through the win panel's collect.
    won = await waitForRecord(page, (record) => record.levelProgression >= 1 && record.softCurrency > 0, kLevelTimeoutMs);
    assert.ok(won, 'no save reached the browser storage');
    assert.ok(won.levelProgression >= 1, `the level was not won: ${JSON.stringify(won)}`);
  });

  it('shows the game on the phone screen', async () => {
    const png = await page.screenshot();
    writeFileSync(join(shots, 'autoplay-won.png'), png);
    const picture = decodePng(png);
    assert.deepEqual([picture.width, picture.height], [780, 1688]);
    const canvas = await page.evaluate(() => {
      const c = document.querySelector('#canvas');
      return { width: c.width, height: c.height, problem: document.querySelector('#problem').textContent };
    });
    assert.deepEqual(canvas, { width: 780, height: 1688, problem: '' }, 'the canvas is not at device pixels, or the page shows a problem');
    const spread = colourSpread(picture);
    assert.ok(spread.colours >= 64 && spread.largestShare < 0.85, `the screenshot looks blank: ${JSON.stringify(spread)}`);
  });

  it('finds the saved progress after a reload', async () => {
    assert.ok(won, 'no level was won before');
    // A short run of the reloaded page ends by quitting, which writes the record it read back.
    await page.goto(`${address}?frames=90`);
    await page.waitForSelector('body[data-run-ended]', { timeout: 120_000 });
    assert.equal(await page.evaluate(() => document.body.dataset.runEnded), '0');
    const again = await waitForRecord(page, (record) => record.sessionCount > won.sessionCount, 30_000);
    writeFileSync(join(shots, 'reloaded.png'), await page.screenshot());
    assert.equal(again.sessionCount, won.sessionCount + 1, 'the reloaded game did not count one more launch');
    assert.equal(again.levelProgression, won.levelProgression, 'the reloaded game lost the won level');
    assert.equal(again.softCurrency, won.softCurrency, 'the reloaded game lost coins');
  });

  it('pauses while its tab is hidden and saves at once, as a window that loses focus does', async () => {
    const lines = [];
    const listen = (message) => lines.push(message.text());
    page.on('console', listen);
    await page.goto(address);
    await page.waitForFunction(() => document.querySelector('#status').textContent === '', null, { timeout: 60_000 });
    await page.waitForTimeout(1000);
    const copies = () => page.evaluate(() => Module.persistentData.copies);
    const copiesBefore = await copies();
    const setHidden = (hidden) => page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    // The pause saves at once, and the copy reaches the browser's storage while the tab is away.
    await page.waitForFunction((before) => Module.persistentData.copies > before, copiesBefore, { timeout: 10_000 });
    await setHidden(false);
    page.off('console', listen);
    assert.ok(lines.includes('[info] OnApplicationPause : True'), 'the hidden tab did not pause the game');
    assert.ok(lines.includes('[info] OnApplicationPause : False'), 'the visible tab did not resume the game');
    assert.ok((await savedRecord(page)).levelProgression >= won.levelProgression);
  });

  it('keeps a damaged save aside in the browser storage and starts over', async () => {
    // A page of its own, so its storage starts empty and its expected warning stays out of the others.
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
    const fresh = await context.newPage();
    const errors = [], warnings = [];
    fresh.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
      if (message.type() === 'warning') warnings.push(message.text());
    });
    fresh.on('pageerror', (error) => errors.push(error.message));
    try {
      await fresh.goto(`${address}?frames=30`);
      await fresh.waitForSelector('body[data-run-ended]', { timeout: 120_000 });
      const damaged = 'this is no save file of the game';
      await fresh.evaluate((text) => new Promise((done, fail) => {
        const open = indexedDB.open('/data');
        open.onsuccess = () => {
          const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
          const put = store.put({ timestamp: new Date(), mode: 0o100600, contents: new TextEncoder().encode(text) },
                                '/data/product.sav');
          put.onsuccess = () => { open.result.close(); done(); };
          put.onerror = () => fail(put.error);
        };
      }), damaged);
      await fresh.goto(`${address}?frames=30`);
      await fresh.waitForSelector('body[data-run-ended]', { timeout: 120_000 });
      assert.equal(await fresh.evaluate(() => document.body.dataset.runEnded), '0');
      let kept = [];
      for (let tries = 0; tries < 20 && kept.length === 0; ++tries) {
        const files = await storedFiles(fresh);
        kept = Object.keys(files).filter((path) => path.startsWith('/data/product.sav.') && files[path] === damaged);
        if (kept.length === 0) await fresh.waitForTimeout(500);
      }
      assert.equal(kept.length, 1, 'the damaged save was not kept aside under its own name');
      assert.ok(warnings.some((line) => line.includes('is unreadable') && line.includes(`kept as ${kept[0]}`)),
                `no warning names the copy kept aside: ${warnings.join(' | ')}`);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  it('asks a phone held sideways to be turned upright, and leaves a desktop window its column', async () => {
    const hintShown = (target) => target.evaluate(() => getComputedStyle(document.querySelector('#turn')).display !== 'none');
    assert.equal(await hintShown(page), false, 'the hint covers the game held upright');
    await page.setViewportSize({ width: 844, height: 390 });
    try {
      assert.equal(await hintShown(page), true, 'no hint on a phone held sideways');
      writeFileSync(join(shots, 'landscape-hint.png'), await page.screenshot());
    } finally {
      await page.setViewportSize({ width: 390, height: 844 });
    }
    const desktop = await browser.newPage({ viewport: { width: 1280, height: 720 } });
    try {
      await desktop.goto(`${address}?frames=1`);
      assert.equal(await hintShown(desktop), false, 'a desktop window shows the hint');
    } finally {
      await desktop.close();
    }
  });

  it('lets one tab of a profile save: a second says so and leaves the save alone until the first closes', async () => {
    // A browser of its own: its storage starts empty, and the tabs of the other tests hold no lock of the
    // page's (the browser's contexts share them).
    const { browser: ownBrowser, context } = await launchPhoneBrowser({ width: 390, height: 844, deviceScaleFactor: 1 });
    const errors = [];
    const watch = (page, lines) => {
      page.on('console', (message) => {
        lines.push(message.text());
        if (message.type() === 'error') errors.push(message.text());
      });
      page.on('pageerror', (error) => errors.push(error.message));
    };
    try {
      const owner = await context.newPage(), ownerLines = [];
      watch(owner, ownerLines);
      await owner.goto(`${address}?seed=3&autoplay=1`);
      const first = await waitForRecord(owner, (record) => record.sessionCount === 1, 60_000);
      assert.equal(first?.sessionCount, 1, 'the first tab did not save');
      const second = await context.newPage(), secondLines = [];
      watch(second, secondLines);
      await second.goto(`${address}?seed=4&autoplay=1`);
      await second.waitForFunction(() => document.querySelector('#status').textContent === '', null, { timeout: 60_000 });
      // The bot of the second tab plays and earns; none of it may reach the storage.
      await second.waitForTimeout(12_000);
      const shot = await second.screenshot();
      writeFileSync(join(shots, 'second-tab.png'), shot);
      assert.ok(secondLines.some((line) => line.includes('open in another tab')), secondLines.join(' | '));
      assert.ok(hasBannerRow(decodePng(shot)), 'the second tab shows no line about the other tab');
      const stored = await savedRecord(second);
      assert.equal(stored.sessionCount, 1, 'the second tab wrote its record over the first one\'s');
      assert.ok(!ownerLines.some((line) => line.includes('open in another tab')), 'the owner was told it is not');
      // The owner closes: the second tab starts again as the owner, from the progress the owner left, and
      // its pause saves at once.
      await owner.close();
      const owning = await untilTrue(second, () => window.Module?.persistentData?.owner === true &&
                                     document.querySelector('#status').textContent === '', 60_000);
      assert.ok(owning, `the second tab did not take the storage over: ${secondLines.slice(-6).join(' | ')}`);
      await second.evaluate(() => {
        Object.defineProperty(document, 'hidden', { value: true, configurable: true });
        Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      const taken = await waitForRecord(second, (record) => record.sessionCount === 2, 30_000);
      assert.equal(taken?.sessionCount, 2, `the second tab did not take over and save: ${JSON.stringify(taken)}`);
      assert.ok(taken.softCurrency >= stored.softCurrency, 'the second tab lost the coins the owner had kept');
      assert.deepEqual(errors, []);
    } finally {
      await ownBrowser.close();
    }
  });

  it('keeps the console free of errors', () => {
    assert.deepEqual(problems, []);
  });
});
