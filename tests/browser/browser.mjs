// Debian's chromium, headless, with WebGL 2 drawn by its software rasteriser, at a phone's size.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';

export function chromiumPath() {
  if (process.env.FROSTSHOT_CHROMIUM) return process.env.FROSTSHOT_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (set FROSTSHOT_CHROMIUM to its path)');
}

// `browserArgs` are more of chromium's switches, for a benchmark.
export async function launchPhoneBrowser({ width, height, deviceScaleFactor, browserArgs = [] }) {
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: [
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
      // The machine has no network to speak of: nothing of the browser's own may reach out.
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
      '--disable-quic',
      // As a player who has touched the page: its sound starts.
      '--autoplay-policy=no-user-gesture-required',
      ...browserArgs,
    ],
  });
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor, isMobile: true, hasTouch: true });
  return { browser, context, page: await context.newPage() };
}
