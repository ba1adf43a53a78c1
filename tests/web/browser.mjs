// What the browser tests and the benchmark share: the page's folder served
// on 127.0.0.1, Debian's chromium found on PATH (or named by CB_CHROMIUM)
// and started headless through puppeteer-core, which never downloads a
// browser of its own, a phone's screen to emulate, the game's JavaScript
// object read, touches at design points, the saves in IndexedDB, and the
// PNG screenshots decoded.
import puppeteer from "puppeteer-core";
import {after, before} from "node:test";
import {createServer} from "node:http";
import {existsSync, readFileSync, statSync} from "node:fs";
import {delimiter, extname, join, normalize} from "node:path";
import {inflateSync} from "node:zlib";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".txt": "text/plain; charset=utf-8",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// Serves folder on a free port of 127.0.0.1 only: {url, close(), swap,
// cut}. swap(name, bytes) serves bytes for that file of the folder from then
// on (a new build's file; undefined puts the folder's back); cut(true)
// answers every request 503, as a server that is gone.
export async function serve(folder) {
  const swapped = new Map();
  let refusing = false;
  const server = createServer((request, response) => {
    if (refusing) {
      response.writeHead(503).end();
      return;
    }
    const path = normalize(join(folder, decodeURIComponent(new URL(request.url, "http://x").pathname)));
    const file = path.endsWith("/") ? join(path, "index.html") : path;
    const bytes = swapped.get(file.slice(folder.length + 1)) ??
                  (file.startsWith(folder) && existsSync(file) && statSync(file).isFile() ? readFileSync(file) : null);
    if (!bytes) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {"Content-Type": kTypes[extname(file)] ?? "application/octet-stream"});
    response.end(bytes);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((r) => {
      server.closeAllConnections();
      server.close(r);
    }),
    swap: (name, bytes) => swapped.set(name, bytes),
    cut: (on) => {
      refusing = on;
    },
  };
}

export function findChromium() {
  if (process.env.CB_CHROMIUM)
    return process.env.CB_CHROMIUM;
  for (const folder of (process.env.PATH ?? "").split(delimiter))
    for (const name of ["chromium", "chromium-browser"])
      if (folder && existsSync(join(folder, name)))
        return join(folder, name);
  throw new Error("no chromium on PATH; install Debian's chromium or name one in CB_CHROMIUM");
}

// WebGL through the browser's software rasteriser; the sandbox only goes
// where chromium will not start with it, as root.
export function launch(options = {}) {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-quic", "--no-first-run",
                "--autoplay-policy=user-gesture-required"];
  if (process.getuid?.() === 0)
    args.push("--no-sandbox");
  return puppeteer.launch({executablePath: findChromium(), headless: true, args, ...options});
}

// For a file of tests: the page's folder served and the browser started
// before its tests, both stopped after them ({server, browser} by then),
// and open(query, {viewport, context, beforeLoad, insets}): a page at
// query, of its own storage (a fresh browser context) unless context is
// given, with beforeLoad run in it before the page's own scripts and the
// screen's safe-area insets ({top, bottom, ...} in CSS pixels) emulated,
// its console kept in log and a protocol session to it in cdp.
export function testBrowser(folder) {
  const suite = {};
  before(async () => {
    suite.server = await serve(folder);
    suite.browser = await launch();
  });
  after(async () => {
    await suite.browser?.close();
    await suite.server?.close();
  });
  suite.open = async (query, {viewport, context = null, beforeLoad = null, insets = null} = {}) => {
    context ??= await suite.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    const log = watchConsole(page);
    if (beforeLoad)
      await page.evaluateOnNewDocument(beforeLoad);
    const cdp = await page.createCDPSession();
    if (insets)
      await cdp.send("Emulation.setSafeAreaInsetsOverride", {insets});
    await page.goto(suite.server.url + query);
    return {page, context, log, cdp};
  };
  return suite;
}

// A phone held upright: 390 x 844 CSS pixels at three device pixels each,
// touch only.
export const kPhone = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
export const kPhoneTurned = {...kPhone, width: kPhone.height, height: kPhone.width, isLandscape: true};

// The page's console, kept line by line, with a way to wait for a line.
export function watchConsole(page) {
  const lines = [];
  page.on("console", (message) => lines.push(message.text()));
  page.on("pageerror", (error) => lines.push("page error: " + error.message));
  const waitFor = async (pattern, ms = 30000) => {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      const found = lines.find((line) => pattern.test(line));
      if (found)
        return found;
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    throw new Error(`no console line matches ${pattern} in ${ms} ms; the last ones: ${lines.slice(-8).join(" | ")}`);
  };
  return {lines, waitFor};
}

// The state dump as the desktop writes it, parsed; null before the game runs.
export async function dump(page) {
  return JSON.parse(await page.evaluate(() => (window.cloudbreaker ? window.cloudbreaker.dump() : "null")));
}

// Polls the dump until test(dump) holds; returns that dump.
export async function waitForDump(page, test, what, ms = 30000) {
  const end = Date.now() + ms;
  let last = null;
  while (Date.now() < end) {
    last = await dump(page);
    if (last && test(last))
      return last;
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
  throw new Error(`the game never reached ${what} in ${ms} ms (frame ${last && last.frame})`);
}

// The first node of a class in the scene, depth first in drawing order, as
// the scripts' find: paths take it.
export function findNode(node, className) {
  if (!node)
    return null;
  if (node.class === className)
    return node;
  for (const child of node.children ?? []) {
    const found = findNode(child, className);
    if (found)
      return found;
  }
  return null;
}

// The RGB(A) pixels of an 8-bit, non-interlaced PNG such as the browser's
// screenshots and the desktop's: {width, height, channels, pixels}.
export function decodePng(bytes) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString("ascii", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = {2: 3, 6: 4}[body[9]];
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const paeth = () => {
        const p = left + up - corner, a = Math.abs(p - left), b = Math.abs(p - up), c = Math.abs(p - corner);
        return a <= b && a <= c ? left : b <= c ? up : corner;
      };
      const predictor = [0, left, up, (left + up) >> 1, paeth()][filter];
      pixels[y * stride + x] = (value + predictor) & 255;
    }
  }
  return {width, height, channels, pixels};
}

export async function started(page) {
  await page.waitForFunction(() => window.cloudbreaker && window.cloudbreaker.firstFrameMs() > 0);
}

export const frame = (page) => page.evaluate(() => window.cloudbreaker.frame());

export async function frames(page, count) {
  const from = await frame(page);
  await page.waitForFunction((target) => window.cloudbreaker.frame() >= target, {polling: "raf"}, from + count);
}

// Touches at design points (480 x 800, y up), placed by the canvas's box
// alone, sent as the browser's own touch events.
export async function touchscreen(page) {
  const cdp = await page.createCDPSession();
  const box = await page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return {x: r.left, y: r.top, width: r.width, height: r.height};
  });
  const at = (x, y, id = 1) => ({x: box.x + (x / 480) * box.width, y: box.y + ((800 - y) / 800) * box.height, id});
  const send = (type, points) => cdp.send("Input.dispatchTouchEvent", {type, touchPoints: points});
  return {
    at,
    send,
    // Down, a frame, up, a frame: as a script's tap.
    async tap(x, y) {
      await send("touchStart", [at(x, y)]);
      await frames(page, 1);
      await send("touchEnd", []);
      await frames(page, 1);
    },
  };
}

export const plane = (state) => state.battle && state.battle.plane;
export const slidIn = (className) => (state) => findNode(state.scene, className)?.pos[0] === 0;

// The title's two taps lead to the main menu.
export async function toMainMenu(page, touch) {
  await touch.tap(240, 400);
  await touch.tap(240, 400);
  await waitForDump(page, slidIn("MainScene"), "the main menu");
}

// From the main menu, its upgrade button and the screen sliding in.
export async function toUpgradeScreen(page, touch) {
  await touch.tap(240, 206);
  await waitForDump(page, slidIn("ChangeScene"), "the upgrade screen");
}

// From the main menu, the start and then the level select's first card.
export async function toLevelOne(page, touch) {
  await touch.tap(240, 274);
  await waitForDump(page, slidIn("ChooseScene"), "the level select");
  await touch.tap(240, 400);
}

// A battle started with ?level=N that takes input (2.5 s after it was built).
export async function battleStarted(page) {
  return waitForDump(page, (state) => state.battle && state.battle.isStarted, "a started battle");
}

// The IndexedDB store behind the data folder: each file's text by name.
export const savedFiles = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const request = indexedDB.open("/data");
  request.onerror = () => reject(request.error);
  request.onsuccess = () => {
    const db = request.result;
    const files = {};
    const cursor = db.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA").openCursor();
    cursor.onsuccess = () => {
      const at = cursor.result;
      if (!at) {
        db.close();
        resolve(files);
        return;
      }
      if (at.value.contents)
        files[at.key] = new TextDecoder().decode(at.value.contents);
      at.continue();
    };
  };
}));

export const emptySaves = (page) => page.evaluate(() => new Promise((resolve) => {
  const request = indexedDB.open("/data");
  request.onsuccess = () => {
    const db = request.result;
    const transaction = db.transaction(["FILE_DATA"], "readwrite");
    transaction.objectStore("FILE_DATA").clear();
    transaction.oncomplete = () => {
      db.close();
      resolve();
    };
  };
}));

// Closes a browser context once the service worker of its pages has
// settled: a context closed while its worker installs leaves the browser
// unable to make the next context.
export async function closeContext(context) {
  for (const page of await context.pages()) {
    await page.evaluate(async () => {
      const registration = await navigator.serviceWorker?.getRegistration();
      const busy = () => registration && (registration.installing || (registration.waiting && !registration.active) ||
                                          registration.active?.state === "activating");
      for (let i = 0; i < 200 && busy(); ++i)
        await new Promise((resolve) => setTimeout(resolve, 50));
    }).catch(() => {});
  }
  await context.close();
}
