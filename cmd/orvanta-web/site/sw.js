// Keeps every file of the site it serves, so the app starts and runs offline after the first
// visit: the page and its loader when it installs, everything else (the program, its threads'
// script, the content archives) as the page fetches it (the loader waits until this worker
// controls the page). Files are served from the cache first, so a second visit reads the
// program and a few archives from it; the cache is named after the build, so a new build
// replaces it whole. A file asked for again while it is still on its way (the program's
// script, by every thread's worker at once) is fetched once and handed to each asker.
"use strict";
const CACHE = "orvanta-@BUILD@";
const SHELL = ["./", "index.html", "loader.js", "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) { return cache.addAll(SHELL); }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener("activate", function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) { return name !== CACHE; }).map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

const arriving = new Map();  // URL without its query -> the response on its way, kept once it comes

function fetchOnce(cache, request) {
  const url = new URL(request.url);
  url.search = "";
  let pending = arriving.get(url.href);
  if (!pending) {
    pending = fetch(request).then(function(response) {
      if (!response.ok) return response;
      return cache.put(request, response.clone()).then(function() { return response; });
    }).finally(function() { arriving.delete(url.href); });
    arriving.set(url.href, pending);
  }
  return pending.then(function(response) { return response.clone(); });
}

self.addEventListener("fetch", function(event) {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function(kept) {
      return kept || fetchOnce(cache, event.request);
    });
  }));
});
