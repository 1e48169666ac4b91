#!/usr/bin/env node
// The browser build's frame rate in headless chromium (WebGL 2 on its software rasteriser) against the
// desktop window under Xvfb (Mesa's software renderer) on the same machine, in one run: the same seed,
// the bot playing, the same 780x1688 picture (a phone at twice the pixels), both with and without
// waiting for the display. Prints the frames per second of each and their ratio.
// Run by hand after make build and make web: node bench/web-frame-rate.mjs [frames]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../scripts/web-server.mjs';
import { launchPhoneBrowser } from '../tests/browser/browser.mjs';

const repository = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const frames = Number(process.argv[2] ?? 600);
const fpsOf = (text) => Number(/frame-stats: frames=\d+ fps=([0-9.]+)/.exec(text)?.[1] ?? NaN);

function desktopFps(unthrottled) {
  const data = mkdtempSync(join(tmpdir(), 'frostshot-fps-'));
  try {
    const run = spawnSync('xvfb-run', ['-a', '-s', '-screen 0 1280x1800x24',
      join(repository, 'build/release/frostshot'), '--size', '780x1688', '--frames', String(frames), '--seed', '3',
      '--autoplay', '--stats', '--data-dir', data, ...(unthrottled ? ['--unthrottled'] : [])],
      { encoding: 'utf8', env: { ...process.env, LIBGL_ALWAYS_SOFTWARE: '1' } });
    return fpsOf(`${run.stdout}${run.stderr}`);
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

async function browserFps(page, address, unthrottled) {
  let stats = '';
  const listen = (message) => { if (message.text().startsWith('frame-stats:')) stats = message.text(); };
  page.on('console', listen);
  await page.goto(`${address}?seed=3&autoplay=1&stats=1&frames=${frames}${unthrottled ? '&unthrottled=1' : ''}`);
  await page.waitForSelector('body[data-run-ended]', { timeout: 600_000 });
  page.off('console', listen);
  return fpsOf(stats);
}

const server = await startServer(join(repository, 'build/web'));
const { browser, page } = await launchPhoneBrowser({ width: 390, height: 844, deviceScaleFactor: 2 });
try {
  const address = `http://127.0.0.1:${server.address().port}/index.html`;
  for (const unthrottled of [false, true]) {
    const web = await browserFps(page, address, unthrottled);
    const desktop = desktopFps(unthrottled);
    const label = unthrottled ? 'unthrottled' : 'display-paced';
    console.log(`${label}: browser ${web.toFixed(1)} fps, desktop window ${desktop.toFixed(1)} fps, ` +
      `browser/desktop ${(web / desktop).toFixed(2)}`);
  }
} finally {
  await browser.close();
  server.close();
}
