// Keeps this build's files for playing offline: all of them in one cache named after their contents, so a
// new build's worker fills a new cache and, once no page of the old build is open, drops the old one whole.
'use strict';

const CACHE = '@CACHE_NAME@';
const FILES = [
  @FILES@
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys().then((names) =>
      Promise.all(names.filter((name) => name.startsWith('cimerpar-') && name !== CACHE)
        .map((name) => caches.delete(name)))));
});

// The build's own files from its cache; the page whatever its address's query (?gl=es2).
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const page = request.mode === 'navigate';
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(page ? './' : request, { ignoreSearch: page }).then((kept) => kept || fetch(request))));
});
