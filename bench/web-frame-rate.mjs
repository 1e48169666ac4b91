#!/usr/bin/env node
// The browser build against the desktop window on the same machine, in one run, at the same 780x1688
// picture (a 390x844 phone at twice the pixels), the same seed and the same bot:
// - the first draw: from launch (the page's navigation, the window's process start) to the first frame
//   shown and to the first frame with the menu and the level, median of 5 rounds taken alternately;
// - the frame rate, paced by the display and uncapped. The page is uncapped by starting the browser
//   without its frame-rate limit and vsync, so that every frame counted is also drawn and shown.
// The browser is headless chromium with WebGL 2 on its software rasteriser, the window Mesa's software
// renderer under Xvfb. Prints each figure, the ratio of the browser's to the window's, and the picture
// size each ended at (both follow their frame times unless given resolution-scale).
// Run by hand after make build and make web: node bench/web-frame-rate.mjs [frames] [rounds]
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../scripts/web-server.mjs';
import { launchPhoneBrowser } from '../tests/browser/browser.mjs';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const frames = Number(process.argv[2] ?? 1200);
const rounds = Number(process.argv[3] ?? 5);
const kStartFrames = 60;
const kUncapped = ['--disable-frame-rate-limit', '--disable-gpu-vsync'];

function statsOf(text) {
  const line = /frame-stats:.*/.exec(text)?.[0] ?? '';
  const field = (name) => Number(new RegExp(`\\b${name}=([0-9.-]+)`).exec(line)?.[1] ?? NaN);
  return {
    fps: field('fps'),
    firstFrameMs: field('launch_to_first_frame_ms'),
    firstContentMs: field('first_content_frame_ms'),
    scale: field('resolution_scale'),
    lowestScale: field('resolution_scale_min'),
  };
}

// One virtual display for every window run, so that its start-up is in none of them.
async function startDisplay() {
  const server = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1800x24', '-nolisten', 'tcp'],
                       { stdio: ['ignore', 'pipe', 'ignore'] });
  const display = await new Promise((done, fail) => {
    server.stdout.once('data', (text) => done(`:${String(text).trim()}`));
    server.once('exit', () => fail(new Error('Xvfb did not start')));
  });
  return { display, stop: () => server.kill() };
}

function runWindow(display, data, frameCount, options) {
  const run = spawnSync(join(repository, 'build/release/frostshot'),
    ['--size', '780x1688', '--frames', String(frameCount), '--seed', '3', '--stats', '--data-dir', data, ...options],
    { encoding: 'utf8', env: { ...process.env, DISPLAY: display, LIBGL_ALWAYS_SOFTWARE: '1',
                               FROSTSHOT_LAUNCH_NS: String(BigInt(Date.now()) * 1000000n) } });
  return statsOf(`${run.stdout}${run.stderr}`);
}

async function runPage(page, address, query) {
  let text = '';
  const listen = (message) => { if (message.text().startsWith('frame-stats:')) text = message.text(); };
  page.on('console', listen);
  await page.goto(`${address}?seed=3&stats=1&${query}`);
  await page.waitForSelector('body[data-run-ended]', { timeout: 900_000 });
  page.off('console', listen);
  return statsOf(text);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ratio = (a, b) => (a / b).toFixed(2);
const scales = (s) => `picture ${s.scale.toFixed(2)} (lowest ${s.lowestScale.toFixed(2)})`;

const server = await startServer(join(repository, 'build/web'));
const address = `http://127.0.0.1:${server.address().port}/index.html`;
const { display, stop } = await startDisplay();
const data = mkdtempSync(join(tmpdir(), 'frostshot-web-bench-'));
const phone = { width: 390, height: 844, deviceScaleFactor: 2 };
let paced = await launchPhoneBrowser(phone);
let uncapped = null;
try {
  const page = [], desktop = [];
  for (let i = 0; i < rounds; ++i) { // alternated, so that a busy moment of the machine falls on both
    page.push(await runPage(paced.page, address, `frames=${kStartFrames}`));
    desktop.push(runWindow(display, join(data, 'start'), kStartFrames, []));
  }
  for (const [label, key] of [['first frame', 'firstFrameMs'], ['first frame with the menu and the level', 'firstContentMs']]) {
    const p = median(page.map((s) => s[key])), w = median(desktop.map((s) => s[key]));
    console.log(`${label} (median of ${rounds}): browser ${p.toFixed(0)} ms, window ${w.toFixed(0)} ms, ` +
                `browser/window ${ratio(p, w)}`);
  }
  const pacedPage = await runPage(paced.page, address, `autoplay=1&frames=${frames}`);
  const pacedWindow = runWindow(display, join(data, 'paced'), frames, ['--autoplay']);
  await paced.browser.close();
  paced = null;
  uncapped = await launchPhoneBrowser({ ...phone, browserArgs: kUncapped });
  const freePage = await runPage(uncapped.page, address, `autoplay=1&frames=${frames}`);
  const freeWindow = runWindow(display, join(data, 'uncapped'), frames, ['--autoplay', '--unthrottled']);
  for (const [label, p, w] of [['display-paced', pacedPage, pacedWindow], ['uncapped', freePage, freeWindow]])
    console.log(`${label}, ${frames} frames: browser ${p.fps.toFixed(1)} fps, ${scales(p)}; ` +
                `window ${w.fps.toFixed(1)} fps, ${scales(w)}; browser/window ${ratio(p.fps, w.fps)}`);
} finally {
  await paced?.browser.close();
  await uncapped?.browser.close();
  server.close();
  stop();
  rmSync(data, { recursive: true, force: true });
}
