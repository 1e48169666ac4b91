#!/usr/bin/env node
// Makes the linked browser build an installable page that plays offline:
// `node scripts/finish-web-build.mjs FOLDER MAKE_ICON`.
// - the home-screen icons, drawn by the game's art code (make_icon), and the web app manifest;
// - one version for the build, from the bytes of its files: the page asks for `index.wasm?v=VERSION`
//   and the others, so a new build is new addresses, and the service worker keeps each version's
//   files in a cache of that name;
// - the sizes of the downloads, for the page's loading bar;
// - a .br and a .gz copy beside every file that compresses, for a server to send as they are.
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, statSync, unlinkSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [folder, makeIcon] = process.argv.slice(2);
if (!folder || !makeIcon) {
  console.error('usage: finish-web-build.mjs FOLDER MAKE_ICON');
  process.exit(2);
}
const repository = join(dirname(fileURLToPath(import.meta.url)), '..');
const kThemeColour = '#0d2238';
const kIconSizes = [192, 512];
// Downloaded by the page with its loading bar, under addresses that carry the build's version.
const kVersioned = ['index.wasm', 'index.data', 'index.js'];

function writeIcons() {
  mkdirSync(join(folder, 'icons'), { recursive: true });
  for (const size of kIconSizes) execFileSync(makeIcon, [String(size), join(folder, 'icons', `icon-${size}.png`)]);
}

// The licence goes with the page: the font's requires its notice in every copy.
function copyLicence() {
  writeFileSync(join(folder, 'LICENSE.txt'), readFileSync(join(repository, 'LICENSE')));
}

function writeManifest() {
  const manifest = {
    name: 'Frostshot',
    short_name: 'Frostshot',
    description: 'Launch a car from a slingshot and steer it along the ice',
    start_url: './index.html',
    scope: './',
    display: 'standalone',
    orientation: 'portrait',
    background_color: kThemeColour,
    theme_color: kThemeColour,
    icons: kIconSizes.map((size) => ({
      src: `icons/icon-${size}.png`, sizes: `${size}x${size}`, type: 'image/png', purpose: 'any',
    })),
  };
  writeFileSync(join(folder, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');
}

// The files that make up the page besides itself and the worker: what the worker keeps.
function pageFiles() {
  return ['manifest.webmanifest', 'LICENSE.txt', ...kIconSizes.map((size) => `icons/icon-${size}.png`), ...kVersioned];
}

function buildVersion() {
  const hash = createHash('sha256');
  for (const file of pageFiles()) hash.update(file).update(readFileSync(join(folder, file)));
  return hash.digest('hex').slice(0, 16);
}

// The page as linked names its script plainly; it gets the build's facts and loads the script itself.
function stampPage(version) {
  const path = join(folder, 'index.html');
  const sizes = Object.fromEntries(kVersioned.map((file) => [file, statSync(join(folder, file)).size]));
  const facts = `var kBuild = ${JSON.stringify({ version, sizes })};`;
  const page = readFileSync(path, 'utf8')
    .replace(/<script[^>]*src="index\.js[^"]*"[^>]*><\/script>\n?/, '')
    .replace(/var kBuild = \{.*\};/, facts);
  if (!page.includes(facts)) throw new Error(`${path} has no "var kBuild = {...};" line to fill in`);
  writeFileSync(path, page);
}

function writeWorker(version) {
  const template = readFileSync(join(repository, 'src/app/web/service-worker.js'), 'utf8');
  const files = ['index.html', ...pageFiles().map((file) => (kVersioned.includes(file) ? `${file}?v=${version}` : file))];
  const worker = template.replace("const kVersion = 'dev';", `const kVersion = '${version}';`)
    .replace('const kFiles = [];', `const kFiles = ${JSON.stringify(files)};`);
  if (worker === template) throw new Error('the service worker template has no version line to fill in');
  writeFileSync(join(folder, 'sw.js'), worker);
}

// Every file but the already compressed pictures, at the strongest settings; the bytes depend only on
// the file, so the copies are reproducible too.
function filesUnder(base, inner = '') {
  return readdirSync(join(base, inner), { withFileTypes: true }).flatMap((entry) => {
    const name = join(inner, entry.name);
    return entry.isDirectory() ? filesUnder(base, name) : [name];
  });
}

function precompress() {
  const names = filesUnder(folder);
  for (const name of names.filter((name) => /\.(br|gz)$/.test(name))) unlinkSync(join(folder, name));
  for (const name of names.filter((name) => !/\.(br|gz|png)$/.test(name))) {
    const path = join(folder, name);
    const bytes = readFileSync(path);
    writeFileSync(`${path}.br`, brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }));
    writeFileSync(`${path}.gz`, gzipSync(bytes, { level: 9 }));
  }
}

writeIcons();
copyLicence();
writeManifest();
const version = buildVersion();
stampPage(version);
writeWorker(version);
precompress();
console.log(`finish-web-build: version ${version}, installable and playable offline, compressed copies beside each file`);
