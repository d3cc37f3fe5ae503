// Starts the app in the page: fetches the first content archive (what the first screens draw),
// mounts the folders kept in IndexedDB and runs orvanta.js, which unpacks the archive into its
// content folder. Once the first frame is drawn it fetches the other archives (the main scenes'
// pictures, the voices and music, the coloring pages) and hands each to the app as it comes.
// The service worker keeps every file it served, so the next visit reads a few kept files and
// works offline. window.orvanta is what the page and its tests may ask the running app.
"use strict";

const KEPT_FOLDERS = ["/home/web_user/.local/share", "/home/web_user/.cache"];
const status = document.getElementById("status");
let cannotStart = false;

function show(text) {
  status.textContent = text;
  status.style.display = text ? "flex" : "none";
}

async function fetchBytes(path) {
  const response = await fetch(path);
  if (!response.ok) throw new Error(path + ": " + response.status);
  return new Uint8Array(await response.arrayBuffer());
}

// Drops what the service worker keeps of `path` (a damaged copy), so the next visit fetches it.
async function forgetKept(path) {
  if (!("caches" in window)) return;
  const url = new URL(path, location.href).href;
  for (const name of await caches.keys()) await (await caches.open(name)).delete(url, {ignoreSearch: true});
}

// Hands an archive that came while the app runs to the app, which unpacks it.
function unpack(path, bytes) {
  const at = Module._malloc(bytes.length);
  if (!at) throw new Error(path + ": no memory to unpack it");
  try {
    new Uint8Array(Module.wasmMemory.buffer, at, bytes.length).set(bytes);
    if (withText(path, function(name) { return Module._orv_web_unpack_content(at, bytes.length, name); }) !== 1) {
      forgetKept(path);
      throw new Error(path + " is damaged");
    }
  } finally {
    Module._free(at);
  }
}

// The archives after the first, all at once, each unpacked as it comes.
function fetchLater(paths) {
  return Promise.all(paths.map(function(path) {
    return fetchBytes(path).then(function(bytes) { unpack(path, bytes); });
  }));
}

function afterFirstFrame(then) {
  const state = window.orvanta.state();
  if (state.started && state.frames > 0) then();
  else requestAnimationFrame(function() { afterFirstFrame(then); });
}

// One sync at a time; a request while one runs is done after it. IDBFS carries a sync's
// changes in one IndexedDB transaction.
let syncing = false, syncAgain = false;
function syncStorage() {
  if (syncing) { syncAgain = true; return; }
  syncing = true;
  Module.FS.syncfs(false, function(error) {
    if (error) console.log("storage: " + error);
    syncing = false;
    if (syncAgain) { syncAgain = false; syncStorage(); }
  });
}

// Registers the service worker and, on a first visit, waits (a few seconds at most) until it
// controls the page, so everything fetched from then on passes through it and is kept.
async function controlledByServiceWorker() {
  if (!("serviceWorker" in navigator)) return;
  try {
    await navigator.serviceWorker.register("sw.js");
  } catch (error) {
    console.log("service worker: " + error);
    return;
  }
  if (navigator.serviceWorker.controller) return;
  await new Promise(function(done) {
    navigator.serviceWorker.addEventListener("controllerchange", done, {once: true});
    setTimeout(done, 3000);
  });
}

async function start() {
  if (!window.crossOriginIsolated) {
    show("이 브라우저에서는 실행할 수 없어요 · This page needs cross-origin isolation (COOP/COEP headers)");
    return;
  }
  await controlledByServiceWorker();
  const list = await (await fetch("content-list.json")).json();
  const firstArchive = fetchBytes(list.first);  // while the program loads and compiles

  window.Module = {
    canvas: document.getElementById("canvas"),
    orvantaSyncStorage: syncStorage,
    orvantaFirstScenes: list.firstScenes,
    orvantaFirstArchive: null,  // the first archive's bytes, which the app takes at its start
    orvantaCannotStart: function(why, damagedContent) {
      cannotStart = true;
      show("시작할 수 없어요 · The app could not start: " + why);
      if (damagedContent) forgetKept(list.first);
    },
    preRun: [function() {
      for (const folder of KEPT_FOLDERS) {
        Module.FS.mkdirTree(folder);
        Module.FS.mount(Module.IDBFS, {}, folder);
      }
      Module.addRunDependency("storage");
      Module.FS.syncfs(true, function(error) {
        if (error) console.log("storage: " + error);
        Module.removeRunDependency("storage");
      });
      // Without its first archive the app does not start, and the page says why.
      Module.addRunDependency("first archive");
      firstArchive.then(function(bytes) {
        Module.orvantaFirstArchive = bytes;
        Module.removeRunDependency("first archive");
      }, function(error) {
        console.log("content: " + error.message);
        Module.orvantaCannotStart(error.message, false);
      });
    }],
    postRun: [function() {
      if (cannotStart) return;
      show("");
      // Scene loads wait for these archives on their workers (ContentArrival.h); they go on
      // when one fails too, and report the files that did not come. They start once the first
      // frame is drawn, so they never compete with the first screen.
      afterFirstFrame(function() {
        fetchLater(list.later)
          .then(function() { window.orvanta.contentComplete = true; })
          .catch(function(error) {
            console.log("content: " + error.message);
            show("일부 내용을 불러오지 못했어요 · Some of the app's content did not load: reload the page");
            setTimeout(function() { show(""); }, 8000);
          })
          .finally(function() { Module._orv_web_content_complete(); });
      });
    }],
    print: function(text) { console.log(text); },
    printErr: function(text) { console.log(text); },
  };
  document.addEventListener("visibilitychange", function() {
    if (document.visibilityState === "hidden" && Module.FS) syncStorage();
  });
  const script = document.createElement("script");
  script.src = "orvanta.js";
  document.body.appendChild(script);
}

window.orvanta = {
  contentComplete: false,
  state: function() { return Module._orv_web_state ? JSON.parse(Module.UTF8ToString(Module._orv_web_state())) : {started: false}; },
  shows: function(path) { return withText(path, function(at) { return Module._orv_web_shows(at) === 1; }); },
  // CSS pixels from the canvas's top-left corner where a finger presses `path`, or null.
  locate: function(path) {
    return withText(path, function(at) {
      if (Module._orv_web_locate(at) !== 1) return null;
      const point = Module._orv_web_point() >> 2;
      return {x: Module.HEAPF32[point], y: Module.HEAPF32[point + 1]};
    });
  },
  logContains: function(text) { return withText(text, function(at) { return Module._orv_web_log_contains(at) === 1; }); },
  text: function(path) { return withText(path, function(at) { return Module.UTF8ToString(Module._orv_web_text(at)); }); },
  // The controls a finger can reach now, in CSS pixels: [{name, left, top, width, height, takesTouch}].
  controls: function() { return JSON.parse(Module.UTF8ToString(Module._orv_web_controls())); },
};

function withText(text, use) {
  const size = Module.lengthBytesUTF8(text) + 1;
  const at = Module._malloc(size);
  Module.stringToUTF8(text, at, size);
  try { return use(at); } finally { Module._free(at); }
}

start().catch(function(error) {
  console.log("start: " + error);
  show("시작할 수 없어요 · The app could not start: " + error.message);
});
