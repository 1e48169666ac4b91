// Keeps the page's files so the game starts and plays offline after its first visit. Each build has
// its own version and cache; the files it names carry the version in their address, so a cached one
// is never stale. The page itself is asked from the network first, so a new build is picked up on
// the next load, and comes from the cache when the network is away.
const kVersion = 'dev';
const kFiles = [];
const kCache = `frostshot-${kVersion}`;

self.addEventListener('install', (event) => {
  // The page puts what it downloaded into the cache already; only the rest is fetched.
  event.waitUntil(caches.open(kCache).then(async (cache) => {
    for (const file of kFiles) {
      if (!(await cache.match(file))) await cache.add(file);
    }
  }).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('frostshot-') && name !== kCache).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

async function pageFromNetworkOrCache(request) {
  const cache = await caches.open(kCache);
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put('index.html', response.clone());
    return response;
  } catch (error) {
    const cached = await cache.match('index.html');
    if (cached) return cached;
    throw error;
  }
}

async function fileFromCacheOrNetwork(request) {
  const cached = await caches.match(request);
  return cached ?? fetch(request);
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  // Only the page itself is kept under its name; another file opened in the tab is just a file.
  const isPage = url.pathname.endsWith('/index.html') || url.pathname.endsWith('/');
  event.respondWith(isPage ? pageFromNetworkOrCache(event.request) : fileFromCacheOrNetwork(event.request));
});
