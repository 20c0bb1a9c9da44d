// Keeps this build's files so the game also starts offline. The build fills in its version and
// file names (web/package.py). Content-hashed files come from the cache first (those fetched
// only when needed, as the whole font, are kept once fetched); the page itself from the network
// first, so a new build is picked up as soon as it is online.
'use strict';
const BUILD = /*GLINT_BUILD*/null;
const CACHE = 'glintbox-' + BUILD.version;
const FILES = BUILD.shell.concat(Object.values(BUILD.files).map((file) => file.name));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('glintbox-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put('./', copy));
      }
      return response;
    }).catch(() => caches.match('./', { cacheName: CACHE })));
    return;
  }
  const later = Object.values(BUILD.later).some((file) => request.url.endsWith('/' + file.name));
  event.respondWith(caches.match(request, { cacheName: CACHE, ignoreSearch: true }).then((kept) => kept ||
    fetch(request).then((response) => {
      if (later && response.ok) {
        const copy = response.clone();
        caches.open(CACHE).then((cache) => cache.put(request, copy));
      }
      return response;
    })));
});
