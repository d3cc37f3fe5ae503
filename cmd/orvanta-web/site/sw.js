// Keeps every file of the site it serves, so the app starts and runs offline after the first
// visit: the page and its loader when it installs, everything else as the page fetches it (the
// loader waits until this worker controls the page). Files are served from the cache first;
// the cache is named after the build, so a new build replaces it whole.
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

self.addEventListener("fetch", function(event) {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function(kept) {
      if (kept) return kept;
      return fetch(event.request).then(function(response) {
        if (response.ok) cache.put(event.request, response.clone());
        return response;
      });
    });
  }));
});
