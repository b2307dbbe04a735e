// Keeps the page's files for offline play. The build writes its own stamp
// below: a new build is a new worker, which fetches the new files, drops the
// old ones and serves the next load.
const build = '@VEVO_BUILD@';
const cacheName = `vevo-${build}`;
const files = ['./', 'index.html', 'vevo.js', 'vevo.wasm', 'vevo.data', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  // (no-cache: the browser's own copy only once the server says it is current.)
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('vevo-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The kept files first (the address's arguments do not change the page), the
// network for anything else.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept ?? fetch(request)));
});
