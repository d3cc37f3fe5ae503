// Starts the app in the page: fetches the first part of the content (what the first screens
// draw), mounts the folders kept in IndexedDB, runs orvanta.js, and then fetches the rest of
// the content (voices, music, the coloring pages) while the app runs. The service worker keeps
// every file it served, so the next visit works offline. window.orvanta is what the page and
// its tests may ask the running app.
"use strict";

const CONTENT = "/content";
const KEPT_FOLDERS = ["/home/web_user/.local/share", "/home/web_user/.cache"];
const PARALLEL = 8;
const status = document.getElementById("status");

function show(text) {
  status.textContent = text;
  status.style.display = text ? "flex" : "none";
}

// Fetches every path, PARALLEL at a time; calls `arrived(path, bytes)` as each comes in.
async function fetchAll(paths, arrived) {
  let next = 0;
  async function worker() {
    while (next < paths.length) {
      const path = paths[next++];
      const response = await fetch("content/" + path.split("/").map(encodeURIComponent).join("/"));
      if (!response.ok) throw new Error(path + ": " + response.status);
      arrived(path, new Uint8Array(await response.arrayBuffer()));
    }
  }
  await Promise.all(Array.from({length: PARALLEL}, worker));
}

function afterFirstFrame(then) {
  const state = window.orvanta.state();
  if (state.started && state.frames > 0) then();
  else requestAnimationFrame(function() { afterFirstFrame(then); });
}

function writeContent(path, bytes) {
  const file = CONTENT + "/" + path;
  Module.FS.mkdirTree(file.substring(0, file.lastIndexOf("/")));
  Module.FS.writeFile(file, bytes);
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
  const first = new Map();
  let done = 0;
  await fetchAll(list.first, function(path, bytes) {
    first.set(path, bytes);
    show("불러오는 중 · Loading " + Math.round(100 * ++done / list.first.length) + "%");
  });

  window.Module = {
    canvas: document.getElementById("canvas"),
    orvantaSyncStorage: syncStorage,
    orvantaFirstScenes: list.firstScenes,
    preRun: [function() {
      for (const [path, bytes] of first) writeContent(path, bytes);
      first.clear();
      for (const folder of KEPT_FOLDERS) {
        Module.FS.mkdirTree(folder);
        Module.FS.mount(Module.IDBFS, {}, folder);
      }
      Module.addRunDependency("storage");
      Module.FS.syncfs(true, function(error) {
        if (error) console.log("storage: " + error);
        Module.removeRunDependency("storage");
      });
    }],
    postRun: [function() {
      show("");
      // Scene loads wait for this part on their workers (ContentArrival.h); they go on when it
      // fails too, and report the files that did not come. It starts once the first frame is
      // drawn, so it never competes with the first screen.
      afterFirstFrame(function() {
        fetchAll(list.later, writeContent)
          .then(function() { window.orvanta.contentComplete = true; })
          .catch(function(error) { console.log("content: " + error); })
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
