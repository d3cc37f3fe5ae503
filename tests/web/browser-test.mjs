// The app in headless Chromium, on the site build-web.sh makes, with a fake camera filming a
// video of the printed poster (made with ffmpeg from the content's poster picture).
//   node browser-test.mjs tour|offline|layout|globe|camera-refused SITE WORK
//     tour     the intro, the home menu, the language question, the main scene's menu, the
//              camera notice, the poster found in the camera's picture and a country's popup
//              opened by a tap on the poster; prints the frame rate while the poster is tracked
//     offline  a first visit (which stores English as the language, as ?lang= does), then the
//              network off and the server gone: the app starts again from what the service
//              worker kept, with the language read back from the browser's storage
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
// WORK holds the browser profile, the camera video, screenshots and the DevTools client
// (WORK/node_modules, installed by the caller). Every wait is for a condition, with a generous
// overall limit so a stuck run fails instead of hanging.
import { spawn, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { join, resolve } from "node:path";

const [mode, siteArg, workArg] = process.argv.slice(2);
const MODES = ["tour", "offline", "layout", "globe", "camera-refused"];
if (!MODES.includes(mode) || !siteArg || !workArg) {
  console.error("usage: browser-test.mjs " + MODES.join("|") + " SITE WORK");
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
  const poster = join(site, "content", "Textures", "Poster", "Poster.png");
  const made = spawnSync("ffmpeg", ["-loglevel", "error", "-y", "-loop", "1", "-i", poster, "-vf",
    "scale=600:-2,pad=640:480:(ow-iw)/2:(oh-ih)/2:color=0x808080", "-t", "2", "-r", "15",
    "-pix_fmt", "yuv420p", video], { stdio: "inherit" });
  if (made.status !== 0) fail("ffmpeg could not make the camera video");
  return video;
}

// What the server has sent so far, in MB; without `later`, the content the loader fetches
// while the app runs (which it starts on as the first screen shows) is not counted.
const sentLog = join(work, "sent.log");
function sentMegabytes(later = true) {
  const fetchedLater = new Set(JSON.parse(readFileSync(join(site, "content-list.json"), "utf8")).later
    .map((path) => "/content/" + path));
  const lines = existsSync(sentLog) ? readFileSync(sentLog, "utf8").trim().split("\n") : [];
  return lines.filter((line) => later || !fetchedLater.has(line.slice(line.indexOf(" ") + 1)))
    .reduce((sum, line) => sum + (parseInt(line, 10) || 0), 0) / 1e6;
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
async function launch(profile, { askForCamera = true, width = 1024, height = 768 } = {}) {
  return chromium.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist",
           ...(askForCamera ? ["--use-fake-ui-for-media-stream"] : []), "--use-fake-device-for-media-stream",
           "--use-file-for-fake-video-capture=" + posterVideo(), "--autoplay-policy=no-user-gesture-required",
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

const profile = mkdtempSync(join(work, "profile-"));
const { server, url } = await startServer();
try {
  if (mode === "tour") await tour(url, profile);
  else if (mode === "offline") await offline(url, profile, server);
  else if (mode === "layout") await layout(url, profile);
  else if (mode === "globe") await globe(url, profile);
  else await cameraRefused(url, profile);
  console.log("PASS " + mode);
} catch (error) {
  if (!process.exitCode) console.error("FAIL: " + error.message);
  process.exitCode = 1;
} finally {
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
