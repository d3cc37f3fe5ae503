// The app in headless Chromium, on the site build-web.sh makes, with a fake camera filming a
// video of the printed poster (made with ffmpeg from the content's poster picture).
//   node browser-test.mjs tour|offline|start|layout|globe|camera-refused SITE WORK
//   node browser-test.mjs coloring SITE WORK CONTENT
//     tour     the intro, the home menu, the language question, the main scene's menu, the
//              camera notice, the poster found in the camera's picture and a country's popup
//              opened by a tap on the poster; prints the frame rate while the poster is tracked
//     offline  a first visit (which stores English as the language, as ?lang= does), then the
//              network off and the server gone: the app starts again from what the service
//              worker kept, with the language read back from the browser's storage
//     start    a first visit fetches under 8 MB before its first frame (the program and the
//              first content archive, each once), draws the intro and the home menu with every
//              picture and sound they name, and the whole app under 40 MB; a second visit
//              fetches neither the program nor any content from the server; prints the start
//              times of both (measured, never asserted); a kept archive cut short is reported
//              on the page and fetched again on the next visit
//     layout   phones and tablets emulated (touch, 2-3 device pixels a CSS pixel) and wide
//              desktops: upright, the turn-device picture covers the app until the phone is
//              turned; on every landscape shape from 4:3 to 21:9, every control a finger can
//              reach on the home menu, the poster view, the popup and the globe lies whole in
//              the page's safe area (the landscape phone's camera cutout emulated), is at least
//              48 CSS pixels each way and takes a tap at its centre (the walk itself taps at
//              drawn centres); prints the frame rates, the main thread's time a frame and the
//              drawing ratios
//     globe    a flag on the globe opens its country by a quick click, a held click and a tap
//     camera-refused  the page is refused the camera: the poster view says so, with how to
//              allow it
//     coloring the coloring mode with a coloured page in the camera (made from CONTENT's page
//              picture, its figure coloured in with crayons unlike the figure's own art): the
//              figure stands up in 3D, never the flat fallback, and its pixels, which move as it
//              sways and turns on a tap, take the crayons' colours
// WORK holds the browser profile, the camera video, screenshots and the DevTools client
// (WORK/node_modules, installed by the caller). Every wait is for a condition, with a generous
// overall limit so a stuck run fails instead of hanging.
import { spawn, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { join, resolve } from "node:path";

const [mode, siteArg, workArg, contentArg] = process.argv.slice(2);
const MODES = ["tour", "offline", "start", "layout", "globe", "camera-refused", "coloring"];
if (!MODES.includes(mode) || !siteArg || !workArg || (mode === "coloring") !== Boolean(contentArg)) {
  console.error("usage: browser-test.mjs " + MODES.join("|") + " SITE WORK, and CONTENT (the built content folder) for coloring");
  process.exit(2);
}
const site = resolve(siteArg), work = resolve(workArg);
const here = new URL(".", import.meta.url).pathname;
const { default: chromium } = await import(join(work, "node_modules", "puppeteer-core", "lib", "esm", "puppeteer", "puppeteer-core.js"));
const LIMIT_MS = Number(process.env.ORVANTA_BROWSER_LIMIT_MS || 180000);  // for any one condition; a healthy run needs a few seconds each

function fail(message) {
  console.error("FAIL: " + message);
  process.exitCode = 1;
  throw new Error(message);
}

// The fake camera's video: the poster, still, in the middle of a grey 640x480 frame.
function posterVideo() {
  const video = join(work, "poster.y4m");
  if (existsSync(video)) return video;
  // The content as the site packed it, which make-site.py stages beside the site.
  const poster = join(site, "..", "site-content", "Textures", "Poster", "Poster.png");
  const made = spawnSync("ffmpeg", ["-loglevel", "error", "-y", "-loop", "1", "-i", poster, "-vf",
    "scale=600:-2,pad=640:480:(ow-iw)/2:(oh-ih)/2:color=0x808080", "-t", "2", "-r", "15",
    "-pix_fmt", "yuv420p", video], { stdio: "inherit" });
  if (made.status !== 0) fail("ffmpeg could not make the camera video");
  return video;
}

// A picture file as RGB bytes, through ffmpeg.
function rgbOf(picture) {
  const probe = spawnSync("ffmpeg", ["-loglevel", "error", "-i", picture, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                          { maxBuffer: 1 << 28 });
  const size = spawnSync("ffprobe", ["-loglevel", "error", "-select_streams", "v:0", "-show_entries", "stream=width,height",
                                     "-of", "csv=p=0", picture], { encoding: "utf8" });
  if (probe.status !== 0 || size.status !== 0) fail("ffmpeg could not read " + picture);
  const [width, height] = size.stdout.trim().split(",").map(Number);
  return { width, height, rgb: probe.stdout };
}

// The crayons the coloring mode's page is coloured with: hues the figure's own art has none of
// (its art is brown, red, blue, green and yellow), so its pixels tell lifted colours apart.
const CRAYONS = [[225, 40, 200], [30, 195, 215], [135, 60, 230]];

// Hue in 12-degree bins (0..29), or -1 for a pixel too grey to have one.
function hueBin(r, g, b) {
  const high = Math.max(r, g, b), low = Math.min(r, g, b), c = high - low;
  if (c < 40) return -1;
  let hue = high === r ? (g - b) / c : high === g ? 2 + (b - r) / c : 4 + (r - g) / c;
  if (hue < 0) hue += 6;
  return Math.min(29, Math.floor(hue * 5));
}

// The fake camera's video for the coloring mode: page 9 with every closed white area of its
// figure (the box its layout gives) filled with a crayon in turn, as a child colours it; areas
// open to the page around the figure stay white. The page stands upright in a grey 640x480 frame.
// The crayons' hues (once the app has taken them from the camera and drawn them) are the test's
// measure, so a picture drawn in the wrong channel order fails it too.
function colouredPageVideo(content) {
  const video = join(work, "coloured-page.y4m");
  const pictures = join(content, "Textures", "Coloring");
  const { width, height, rgb } = rgbOf(join(pictures, "Page9.png"));
  const [bx, by, bw, bh] = JSON.parse(readFileSync(join(pictures, "Page9.json"), "utf8")).figure.map(Math.round);
  const white = (i) => rgb[3 * i] > 200 && rgb[3 * i + 1] > 200 && rgb[3 * i + 2] > 200;
  const seen = new Uint8Array(width * height);
  let next = 0;
  for (let y = by; y < by + bh; y += 3)
    for (let x = bx; x < bx + bw; x += 3) {
      if (seen[y * width + x] || !white(y * width + x)) continue;
      const area = [], queue = [y * width + x];
      let leaks = false;
      seen[queue[0]] = 1;
      while (queue.length) {
        const i = queue.pop(), px = i % width, py = (i - px) / width;
        area.push(i);
        if (px < bx || py < by || px >= bx + bw || py >= by + bh) leaks = true;
        for (const [nx, ny] of [[px + 1, py], [px - 1, py], [px, py + 1], [px, py - 1]]) {
          const n = ny * width + nx;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height || seen[n] || !white(n)) continue;
          seen[n] = 1;
          queue.push(n);
        }
      }
      if (leaks || area.length < 200) continue;  // the paper around the figure, or a speck
      const crayon = CRAYONS[next++ % CRAYONS.length];
      for (const i of area) rgb.set(crayon, 3 * i);
    }
  if (next < 5) fail(`only ${next} areas of the page's figure could be coloured in`);
  // In a room's light the paper reads below the camera's top: a border at 255 would be clipped,
  // and from a clipped border the app judges no light and lifts no colours.
  for (let i = 0; i < rgb.length; ++i) rgb[i] = Math.round(rgb[i] * 0.85);
  const made = spawnSync("ffmpeg", ["-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", `${width}x${height}`,
    "-i", "-", "-vf", "scale=-2:456,pad=640:480:(ow-iw)/2:(oh-ih)/2:color=0x808080", "-t", "2", "-r", "15",
    "-pix_fmt", "yuv420p", video], { input: rgb, stdio: ["pipe", "inherit", "inherit"], maxBuffer: 1 << 28 });
  if (made.status !== 0) fail("ffmpeg could not make the coloured page's video");
  console.log(`the page's figure coloured in ${next} areas`);
  return video;
}

// What the server has sent so far: [{bytes, path}].
const sentLog = join(work, "sent.log");
function sent() {
  const lines = existsSync(sentLog) ? readFileSync(sentLog, "utf8").trim().split("\n").filter(Boolean) : [];
  return lines.map((line) => ({ bytes: parseInt(line, 10) || 0, path: line.slice(line.indexOf(" ") + 1) }));
}

// What the server has sent so far, in MB; without `later`, the content archives the loader
// fetches while the app runs (which it starts on as the first screen shows) are not counted.
function sentMegabytes(later = true) {
  const fetchedLater = new Set(JSON.parse(readFileSync(join(site, "content-list.json"), "utf8")).later
    .map((path) => "/" + path));
  return sent().filter((s) => later || !fetchedLater.has(s.path)).reduce((sum, s) => sum + s.bytes, 0) / 1e6;
}

function startServer() {
  rmSync(sentLog, { force: true });
  const server = spawn(process.execPath, [join(here, "..", "..", "scripts", "web", "serve.mjs"), site, "0"],
                       { stdio: ["ignore", "pipe", "inherit"], env: { ...process.env, ORVANTA_SERVE_LOG: sentLog } });
  return new Promise((done, refuse) => {
    server.stdout.on("data", (text) => {
      const found = /serving (http:\/\/\S+)/.exec(String(text));
      if (found) done({ server, url: found[1] });
    });
    server.on("exit", () => refuse(new Error("the server ended")));
  });
}

// `askForCamera`: the fake camera's prompt answers yes by itself; without it the page's
// permissions decide.
async function launch(profile, { askForCamera = true, width = 1024, height = 768, video = null } = {}) {
  return chromium.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist",
           ...(askForCamera ? ["--use-fake-ui-for-media-stream"] : []), "--use-fake-device-for-media-stream",
           "--use-file-for-fake-video-capture=" + (video || posterVideo()), "--autoplay-policy=no-user-gesture-required",
           `--window-size=${width},${height}`],
    defaultViewport: { width, height },
  });
}

// Resolves with the value once `probe` (run in the page) gives a truthy one.
async function until(page, what, probe, arg) {
  const start = Date.now();
  let polls = 0;
  for (;;) {
    // A page whose main thread hangs answers nothing: the wait for its answer is bounded too.
    const value = await Promise.race([page.evaluate(probe, arg).catch(() => null),
                                      new Promise((done) => setTimeout(done, 10000, null))]);
    if (value) return value;
    if (++polls % 100 === 0) {
      const state = await Promise.race([page.evaluate(() => window.orvanta && window.orvanta.state()).catch(() => null),
                                        new Promise((done) => setTimeout(done, 5000, "no answer"))]);
      console.log("still waiting for " + what + ": " + JSON.stringify(state));
    }
    if (Date.now() - start > LIMIT_MS) {
      const state = await page.evaluate(() => window.orvanta && window.orvanta.state()).catch(() => null);
      if (process.env.ORVANTA_BROWSER_STACK) await printMainThreadStack(page);
      await Promise.race([page.screenshot({ path: join(work, "failed.png") }).catch(() => {}),
                          new Promise((done) => setTimeout(done, 10000))]);
      fail("waited in vain for " + what + " (app: " + JSON.stringify(state) + ", screenshot failed.png)");
    }
    await new Promise((done) => setTimeout(done, 100));
  }
}

// Debugging a page that hangs: the main thread's call stack, paused over DevTools.
async function printMainThreadStack(page) {
  const client = await page.createCDPSession();
  await client.send("Debugger.enable");
  const paused = new Promise((done) => client.once("Debugger.paused", done));
  await client.send("Debugger.pause");
  const event = await Promise.race([paused, new Promise((done) => setTimeout(done, 10000, null))]);
  console.log("main thread: " + (event ? event.callFrames.map((f) => f.functionName).join(" < ") : "did not pause"));
}

const started = () => window.orvanta && window.orvanta.state().started && window.orvanta.state();
const sceneIs = (name) => window.orvanta && window.orvanta.state().scene === name;
const shows = (path) => window.orvanta && window.orvanta.shows && window.orvanta.state().started && window.orvanta.shows(path);
const hides = (path) => window.orvanta && window.orvanta.state().started && !window.orvanta.shows(path);

// Clicks where a finger would press `path`, as a real mouse on the canvas; `how` "touch" taps
// it with a finger instead, "held" keeps the mouse button down for 0.4 s.
async function press(page, path, how = "click") {
  const at = await until(page, "something to press at " + path, (p) => window.orvanta.locate(p), path);
  const box = await (await page.$("#canvas")).boundingBox();
  const x = box.x + at.x, y = box.y + at.y;
  const done = how === "touch" ? page.touchscreen.tap(x, y)
             : how === "held" ? page.mouse.click(x, y, { delay: 400 })
             : page.mouse.click(x, y);
  const clicked = await Promise.race([done.then(() => true), new Promise((done) => setTimeout(done, 30000, false))]);
  if (!clicked) {
    if (process.env.ORVANTA_BROWSER_STACK) await printMainThreadStack(page);
    fail("the page did not take a click on " + path + ": its main thread is stuck");
  }
}

// Frames per second over three seconds and the main thread's mean time in a frame, measured
// (never asserted: SwiftShader's speed is the machine's).
async function frameRate(page) {
  const counted = await page.evaluate(() => new Promise((done) => {
    const first = window.orvanta.state(), start = performance.now();
    setTimeout(() => {
      const last = window.orvanta.state();
      done({ frames: last.frames - first.frames, ms: performance.now() - start,
             busyMs: last.frameMeanMs * last.frames - first.frameMeanMs * first.frames });
    }, 3000);
  }));
  return `${(1000 * counted.frames / counted.ms).toFixed(1)} fps (main thread ${(counted.busyMs / counted.frames).toFixed(1)} ms a frame)`;
}

async function openApp(browser, url, query = "") {
  const page = await browser.newPage();
  page.on("console", (message) => console.log("page: " + message.text()));
  page.on("pageerror", (error) => console.log("page error: " + error.message));
  await page.goto(url + "index.html" + query);
  const state = await until(page, "the app to start", started);
  console.log("started: " + JSON.stringify(state));
  await until(page, "the intro", sceneIs, "Intro");
  return page;
}

async function tour(url, profile) {
  const browser = await launch(profile);
  try {
    const page = await openApp(browser, url);
    console.log(`sent for the first screen: ${sentMegabytes(false).toFixed(2)} MB ` +
                `(${sentMegabytes().toFixed(2)} MB with the content fetched while it runs)`);
    await walkToPoster(page, "click", async (screen) => {
      if (screen === "home menu") console.log(`frame rate on the home menu: ${await frameRate(page)}`);
    });
    await until(page, "the browser's camera allowed", (t) => window.orvanta.logContains(t), "the browser's camera is allowed");
    await until(page, "the poster found", shows, "Posterband/Canvas2D");
    await page.screenshot({ path: join(work, "poster-found.png") });

    console.log(`frame rate while tracking: ${await frameRate(page)}`);

    // A tap on the poster's country; the camera picture may move, so it is tried again.
    const country = "Posterband/ImageTarget_World/Artwork/Hotspots/Country_17/TouchBox";
    const popup = "UICanvas/FinishParent17";
    const start = Date.now();
    while (!(await page.evaluate(shows, popup))) {
      if (Date.now() - start > LIMIT_MS) fail("the country's popup never opened");
      await press(page, country);
      await until(page, "a frame or two", (f) => window.orvanta.state().frames > f + 30,
                  (await page.evaluate(started)).frames);
    }
    await page.screenshot({ path: join(work, "popup.png") });
    console.log("the country's popup is open: " + JSON.stringify(await page.evaluate(started)));
    await until(page, "the whole content fetched", () => window.orvanta.contentComplete);
    console.log(`sent for the whole app: ${sentMegabytes().toFixed(2)} MB`);
  } finally {
    await browser.close();
  }
}

async function offline(url, profile, server) {
  let browser = await launch(profile);
  try {
    const page = await openApp(browser, url, "?lang=English");
    await until(page, "the service worker to control the page", () => navigator.serviceWorker.controller !== null);
    await until(page, "the whole content fetched", () => window.orvanta.contentComplete);
  } finally {
    await browser.close();
  }
  server.kill();  // nothing can come from the network now
  browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await page.setOfflineMode(true);
    page.on("console", (message) => console.log("page: " + message.text()));
    await page.goto(url + "index.html");
    const state = await until(page, "the app to start offline", started);
    await until(page, "the intro offline", sceneIs, "Intro");
    const frames = state.frames;
    await until(page, "frames offline", (f) => window.orvanta.state().frames > f + 60, frames);
    const language = (await page.evaluate(started)).language;
    if (language !== "English") fail(`the stored language is '${language}', not the first visit's English`);
    await page.screenshot({ path: join(work, "offline.png") });
    console.log("started offline: " + JSON.stringify(await page.evaluate(started)));
  } finally {
    await browser.close();
  }
}

// Seconds from the page's request to its first frame; polled, so late by up to a tenth.
async function firstFrameSeconds(page) {
  const ms = await until(page, "the first frame", () =>
    window.orvanta && window.orvanta.state().started && window.orvanta.state().frames > 0 && performance.now());
  return (ms / 1000).toFixed(2);
}

const MISSING_CONTENT = ["could not be loaded", "cannot open", "not loaded:", "cannot be used"];

async function start(url, profile) {
  const faults = [];
  let browser = await launch(profile);
  try {
    const page = await browser.newPage();
    page.on("console", (message) => console.log("page: " + message.text()));
    await page.goto(url + "index.html");
    const cold = await firstFrameSeconds(page);
    const first = sentMegabytes(false);
    await until(page, "the intro", sceneIs, "Intro");
    await press(page, "Canvas/IntroButton");
    await until(page, "the home menu", sceneIs, "Menu");
    await until(page, "the whole content fetched", () => window.orvanta.contentComplete);
    const whole = sentMegabytes();
    console.log(`first visit: first frame after ${cold} s, ${first.toFixed(2)} MB before it, ${whole.toFixed(2)} MB for the whole app`);
    for (const line of MISSING_CONTENT)
      if (await page.evaluate((t) => window.orvanta.logContains(t), line)) faults.push(`the first screens logged '${line}'`);
    if (first >= 8) faults.push(`the first screen took ${first.toFixed(2)} MB, not under 8`);
    if (whole >= 40) faults.push(`the whole app took ${whole.toFixed(2)} MB, not under 40`);
    const list = JSON.parse(readFileSync(join(site, "content-list.json"), "utf8"));
    for (const file of ["orvanta.js", "orvanta.wasm", "orvanta.worker.js", list.first, ...list.later]) {
      const times = sent().filter((s) => s.path === "/" + file).length;
      if (times !== 1) faults.push(`${file} was sent ${times} times, not once`);
    }
  } finally {
    await browser.close();
  }

  rmSync(sentLog, { force: true });
  browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await page.goto(url + "index.html");
    const warm = await firstFrameSeconds(page);
    await until(page, "the intro", sceneIs, "Intro");
    await until(page, "the whole content again", () => window.orvanta.contentComplete);
    // The browser checks the service worker's script for a new build, and may ask the network
    // for the page itself while its service worker starts; everything else comes from the cache.
    const fetched = sent().filter((s) => s.path !== "/sw.js" && s.path !== "/index.html");
    console.log(`second visit: first frame after ${warm} s, ${sentMegabytes().toFixed(2)} MB from the server`);
    if (fetched.length) faults.push("the second visit fetched " + fetched.map((s) => s.path).join(", ") + " from the server");

    // The kept first archive cut short: the page says the content is damaged and drops the
    // copy, so the next visit fetches it again and starts.
    const first = JSON.parse(readFileSync(join(site, "content-list.json"), "utf8")).first;
    await page.evaluate(async (path) => {
      const url = new URL(path, location.href).href;
      for (const name of await caches.keys()) {
        const cache = await caches.open(name);
        const kept = await cache.match(url);
        if (kept) await cache.put(url, new Response((await kept.arrayBuffer()).slice(0, -1000)));
      }
    }, first);
    await page.reload();
    const said = await until(page, "the damaged archive reported", () =>
      document.getElementById("status").textContent.includes("damaged") && document.getElementById("status").textContent);
    console.log("with a damaged archive the page says: " + said);
    await until(page, "the damaged copy dropped", async (path) => !(await caches.match(path)), first);
    await page.reload();
    await until(page, "the app to start again", started);
    await until(page, "the intro again", sceneIs, "Intro");
  } finally {
    await browser.close();
  }
  for (const fault of faults) console.error(fault);
  if (faults.length) fail(faults.join("; "));
}

// From the intro to the poster view of the English main scene, pressing as `how` says.
async function walkToPoster(page, how, check = async () => {}) {
  await press(page, "Canvas/IntroButton", how);
  await until(page, "the home menu", sceneIs, "Menu");
  await check("home menu");
  await press(page, "Canvas/LoadingBand/StartButton", how);
  await until(page, "the content band", shows, "Canvas/MainBand");
  await check("content band");
  // The language question and the camera notice come on the profile's first visit only.
  await press(page, "Canvas/MainBand/ArWorldButton", how);
  await until(page, "the language question or the main scene", () =>
    window.orvanta.shows("Canvas/LanguageSelectBand") || window.orvanta.state().scene === "Main_Combine_Plane_Eng");
  if (await page.evaluate(shows, "Canvas/LanguageSelectBand"))
    await press(page, "Canvas/LanguageSelectBand/EnglishButton", how);
  await until(page, "the main scene", sceneIs, "Main_Combine_Plane_Eng");
  await until(page, "the main scene's menu", shows, "Menu");
  await check("main menu");
  await press(page, "Menu/PosterButton", how);
  await until(page, "the camera notice or the poster view", () =>
    window.orvanta.shows("NoticePanel") || !window.orvanta.shows("Menu"));
  if (await page.evaluate(shows, "NoticePanel")) {
    await check("camera notice");
    await page.keyboard.press("Escape");
    await until(page, "the notice closed", hides, "NoticePanel");
    await press(page, "Menu/PosterButton", how);
  }
  await until(page, "the poster searched for", hides, "Menu");
}

// From the intro to the globe view.
async function walkToGlobe(page, how) {
  await until(page, "the intro", sceneIs, "Intro");
  await press(page, "Canvas/IntroButton", how);
  await until(page, "the home menu", sceneIs, "Menu");
  await press(page, "Canvas/LoadingBand/StartButton", how);
  await until(page, "the content band", shows, "Canvas/MainBand");
  await press(page, "Canvas/MainBand/GlobeButton", how);
  await until(page, "the globe", sceneIs, "Globe");
}

// Every control a finger can reach now lies whole in the page's safe area, is at least 48 CSS
// pixels each way and takes a tap at its centre; returns what is wrong, as lines.
async function controlFaults(page, screen, shape) {
  const controls = await page.evaluate(() => window.orvanta.controls());
  const inset = shape.insets || { left: 0, right: 0, top: 0, bottom: 0 };
  const faults = [];
  for (const c of controls) {
    const where = `${screen}: ${c.name} at ${c.left.toFixed(0)},${c.top.toFixed(0)} ${c.width.toFixed(0)}x${c.height.toFixed(0)}`;
    if (!c.takesTouch) faults.push(where + " does not take a tap at its centre");
    if (c.left < inset.left - 0.5 || c.top < inset.top - 0.5 || c.left + c.width > shape.width - inset.right + 0.5 ||
        c.top + c.height > shape.height - inset.bottom + 0.5)
      faults.push(where + " is not whole in the page's safe area");
    if (c.width < 47.5 || c.height < 47.5) faults.push(where + " is smaller than 48 CSS pixels");
  }
  if (controls.length === 0) faults.push(screen + ": no control to reach");
  return faults;
}

// A page of `shape`'s size; its `insets` (CSS pixels) stand for the notch and the system bars,
// set where the page reads env(safe-area-inset-*) (headless Chromium has none of its own).
async function shapedPage(browser, shape) {
  const page = await browser.newPage();
  page.on("pageerror", (error) => console.log("page error: " + error.message));
  await page.setViewport(shape);
  if (shape.insets) {
    const { top, right, bottom, left } = shape.insets;
    await page.evaluateOnNewDocument((padding) => document.addEventListener("DOMContentLoaded", () => {
      const style = document.createElement("style");
      style.textContent = `#safe-area-probe { padding: ${padding} !important; }`;
      document.head.appendChild(style);
    }), `${top}px ${right}px ${bottom}px ${left}px`);
  }
  return page;
}

const LANDSCAPES = [
  { name: "phone landscape", width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    insets: { left: 40, right: 0, top: 0, bottom: 0 } },  // a camera cutout on the left
  { name: "tablet 4:3", width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  { name: "desktop 16:9", width: 1280, height: 720, deviceScaleFactor: 1 },
  { name: "ultrawide 21:9", width: 2560, height: 1080, deviceScaleFactor: 1 },
];

async function layout(url, profile) {
  const browser = await launch(profile, { width: 2560, height: 1080 });
  const faults = [];
  try {
    // Upright: the prompt covers everything until the phone is turned.
    let page = await browser.newPage();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.goto(url + "index.html?camera=synthetic");
    await until(page, "the app to start", started);
    await until(page, "the turn-device picture", shows, "TurnDevicePrompt/Band");
    const reachable = await page.evaluate(() => window.orvanta.controls());
    if (reachable.length) faults.push("upright: " + reachable.map((c) => c.name).join(", ") + " reachable under the prompt");
    await page.screenshot({ path: join(work, "upright.png") });
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await until(page, "the prompt gone once turned", hides, "TurnDevicePrompt/Band");
    await page.close();

    for (const shape of LANDSCAPES) {
      page = await shapedPage(browser, shape);
      await page.goto(url + "index.html");
      await until(page, "the app to start", started);
      await until(page, "the intro", sceneIs, "Intro");
      const how = shape.hasTouch ? "touch" : "click";
      const check = async (screen) => faults.push(...await controlFaults(page, `${shape.name}, ${screen}`, shape));
      await walkToPoster(page, how, check);
      await until(page, "the poster found", shows, "Posterband/Canvas2D");
      await check("poster found");
      const tracking = await frameRate(page);
      const country = "Posterband/ImageTarget_World/Artwork/Hotspots/Country_17/TouchBox";
      const popup = "UICanvas/FinishParent17";
      const start = Date.now();
      while (!(await page.evaluate(shows, popup))) {
        if (Date.now() - start > LIMIT_MS) fail(`${shape.name}: the country's popup never opened`);
        await press(page, country, how);
        await until(page, "a frame or two", (f) => window.orvanta.state().frames > f + 30, (await page.evaluate(started)).frames);
      }
      await check("popup");
      await page.screenshot({ path: join(work, `popup-${shape.width}x${shape.height}.png`) });
      await page.close();

      page = await shapedPage(browser, shape);
      await page.goto(url + "index.html?camera=synthetic");
      await walkToGlobe(page, how);
      await check("globe");
      const globe = await frameRate(page);
      const ratio = (await page.evaluate(started)).pixelRatio;
      console.log(`${shape.name} (${shape.width}x${shape.height} at ${shape.deviceScaleFactor || 1}): tracking ${tracking}, ` +
                  `globe ${globe}, drawn at ${ratio} pixels a CSS pixel`);
      await page.screenshot({ path: join(work, `globe-${shape.width}x${shape.height}.png`) });
      await page.close();
    }
  } finally {
    await browser.close();
  }
  for (const fault of faults) console.error(fault);
  if (faults.length) fail(`${faults.length} controls out of place`);
}

async function globe(url, profile) {
  const browser = await launch(profile);
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    page.on("console", (message) => console.log("page: " + message.text()));
    await page.goto(url + "index.html?camera=synthetic");
    await walkToGlobe(page, "click");
    for (const [how, marker] of [["click", "Earth/Marker_13"], ["held", "Earth/Marker_13"], ["touch", "Earth/Marker_13"]]) {
      // The flight back to the whole globe takes 3 seconds; the flag stands still after it.
      await new Promise((done) => setTimeout(done, 4000));
      await press(page, marker, how);
      await until(page, `the country of ${marker} after a ${how}`, shows, "Canvas/BuildingInfo");
      console.log(`a ${how} on ${marker} opened its country`);
      await page.keyboard.press("Escape");
      await until(page, "the whole globe again", hides, "Canvas/BuildingInfo");
    }
  } finally {
    await browser.close();
  }
}

async function cameraRefused(url, profile) {
  const browser = await launch(profile, { askForCamera: false });
  try {
    await browser.defaultBrowserContext().overridePermissions(url, []);  // every permission refused
    const page = await openApp(browser, url);
    await walkToPoster(page, "click");
    await until(page, "the camera refused", (t) => window.orvanta.logContains(t), "the browser's camera is not allowed");
    const line = "Posterband/CameraStatus/Plate/Line";
    const said = await until(page, "the poster view to say so", (p) => window.orvanta.shows(p) && window.orvanta.text(p), line);
    await page.screenshot({ path: join(work, "camera-refused.png") });
    if (!said.includes("does not allow the camera") || !said.includes("Allow"))
      fail(`the poster view says '${said}', not that the browser refused the camera and how to allow it`);
    console.log("the poster view says: " + said);
  } finally {
    await browser.close();
  }
}

// The canvas as RGB bytes now, its screenshot kept as WORK/NAME.png.
async function canvasShot(page, name) {
  const path = join(work, name + ".png");
  await (await page.$("#canvas")).screenshot({ path });
  return rgbOf(path);
}

async function coloring(url, profile, content) {
  const browser = await launch(profile, { video: colouredPageVideo(content) });
  try {
    const page = await openApp(browser, url, "?lang=English");
    await press(page, "Canvas/IntroButton");
    await until(page, "the home menu", sceneIs, "Menu");
    await press(page, "Canvas/LoadingBand/StartButton");
    await until(page, "the content band", shows, "Canvas/MainBand");
    await press(page, "Canvas/MainBand/ColoringButton");
    await until(page, "the coloring scene", sceneIs, "Coloring");
    // The first touch puts the menu band away; the page is then looked for.
    const box = await (await page.$("#canvas")).boundingBox();
    const startFrames = (await page.evaluate(started)).frames;
    await until(page, "a few frames of the coloring scene", (f) => window.orvanta.state().frames > f + 10, startFrames);
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    const model = "Pages/ColoringPage9/Figure_09/Model";
    await until(page, "the page's figure standing in 3D", shows, model);
    // Colours are lifted from measured frames: a second of them.
    const found = (await page.evaluate(started)).frames;
    await until(page, "frames with the page in view", (f) => window.orvanta.state().frames > f + 30, found);
    for (const line of ["showing the flat figure", "figure model"])
      if (await page.evaluate((t) => window.orvanta.logContains(t), line)) fail(`the log says '${line}'`);
    const rest = await canvasShot(page, "coloring-figure");

    // A tap on the figure turns it round; a moment into the turn its pixels have moved.
    await press(page, model);
    const tapped = Date.now(), frames = (await page.evaluate(started)).frames;
    await until(page, "the turn under way", (f) => window.orvanta.state().frames > f + 4, frames);
    await new Promise((done) => setTimeout(done, Math.max(0, 700 - (Date.now() - tapped))));
    const turned = await canvasShot(page, "coloring-figure-turning");
    if (turned.width !== rest.width || turned.height !== rest.height) fail("the canvas changed size");

    // Where the two differ, the figure stands in one of them; the page seen behind it has the
    // same crayons, the figure's own art other hues.
    const crayonBins = new Set(CRAYONS.map(([r, g, b]) => hueBin(r, g, b)));
    const isCrayon = (bin) => crayonBins.has(bin) || crayonBins.has((bin + 1) % 30) || crayonBins.has((bin + 29) % 30);
    let moved = 0, coloured = 0, foreign = 0;
    for (let i = 0; i < rest.width * rest.height; ++i) {
      const a = rest.rgb.subarray(3 * i, 3 * i + 3), b = turned.rgb.subarray(3 * i, 3 * i + 3);
      if (Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]) < 60) continue;
      ++moved;
      for (const p of [a, b]) {
        const bin = hueBin(p[0], p[1], p[2]);
        if (bin < 0) continue;
        ++coloured;
        if (!isCrayon(bin)) ++foreign;
      }
    }
    const summary = `${moved} pixels moved, ${coloured} coloured values among them, ${foreign} in hues the page has not`;
    console.log("the figure: " + summary + " (screenshots coloring-figure.png, coloring-figure-turning.png)");
    if (moved < 0.01 * rest.width * rest.height) fail("the figure did not move as it turned: " + summary);
    if (coloured < 0.3 * moved) fail("the figure is not in colour: " + summary);
    if (foreign > 0.15 * coloured) fail("the figure is not in the page's colours: " + summary);
  } finally {
    await browser.close();
  }
}

const profile = mkdtempSync(join(work, "profile-"));
const { server, url } = await startServer();
try {
  if (mode === "tour") await tour(url, profile);
  else if (mode === "offline") await offline(url, profile, server);
  else if (mode === "start") await start(url, profile);
  else if (mode === "layout") await layout(url, profile);
  else if (mode === "globe") await globe(url, profile);
  else if (mode === "coloring") await coloring(url, profile, resolve(contentArg));
  else await cameraRefused(url, profile);
  console.log("PASS " + mode);
} catch (error) {
  if (!process.exitCode) console.error("FAIL: " + error.message);
  process.exitCode = 1;
} finally {
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
