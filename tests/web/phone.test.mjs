// The page on a phone's screen in Debian's headless chromium: installed
// and offline, letterboxed inside the safe area at the screen's own
// pixels, played by touch alone, hidden and shown, turned on its side, and
// drawing nothing while nothing moves.
//   CB_PAGE=build-web/page node --test tests/web/phone.test.mjs
import {test} from "node:test";
import assert from "node:assert/strict";
import {createHash} from "node:crypto";
import {readdirSync, readFileSync, statSync} from "node:fs";
import {resolve} from "node:path";
import {battleStarted, closeContext, decodePng, dump, emptySaves, findNode, frames, kPhone, kPhoneTurned, plane,
        savedFiles, started, testBrowser, toLevelOne, toMainMenu, touchscreen, waitForDump} from "./browser.mjs";

const pageFolder = resolve(process.env.CB_PAGE ?? "build-web/page");

const suite = testBrowser(pageFolder);
const open = (query = "", options = {}) => suite.open(query, {viewport: kPhone, ...options});

const canvasBox = (page) => page.evaluate(() => {
  const c = document.getElementById("canvas");
  const r = c.getBoundingClientRect();
  return {left: r.left, top: r.top, width: r.width, height: r.height, pixelWidth: c.width, pixelHeight: c.height};
});

const drawn = (page) => page.evaluate(() => window.cloudbreaker.framesDrawn());

// What the page shows that a cached start must not: the loading bar.
const loadingBar = (page) => page.evaluate(() => ({
  shown: document.getElementById("status").style.display !== "none",
  width: document.querySelector("#bar > div").style.width,
  words: document.getElementById("words").textContent,
}));

// The page's cache and what it holds, by path from the page's folder.
const kept = (page) => page.evaluate(async () => {
  const names = await caches.keys();
  const files = {};
  for (const name of names)
    files[name] = (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
  return files;
});

async function workerReady(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
}

// Has the browser look for a new worker now and waits until it has
// installed ("installed") or failed to ("redundant").
const lookForNewBuild = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  await registration.update();
  const worker = registration.installing;
  if (!worker)
    return registration.waiting ? "installed" : "none";
  return new Promise((resolve) => worker.addEventListener("statechange", () => {
    if (worker.state === "installed" || worker.state === "redundant")
      resolve(worker.state);
  }));
});

// The page's text once it holds marker, across the page's own reloads.
async function waitForText(page, marker, ms = 10000) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    try {
      if (await page.evaluate((m) => document.documentElement.innerHTML.includes(m), marker))
        return;
    } catch {
      // The page is between two documents.
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`the page never showed ${marker}`);
}

test("installable: a valid manifest naming icons that exist, and a worker that keeps every file for an offline start",
     async () => {
  // The default context, as installing is not offered in a private one.
  const context = suite.browser.defaultBrowserContext();
  const {page, cdp} = await open("", {context});
  await started(page);
  const bar = await loadingBar(page);
  const bytes = (name) => readFileSync(resolve(pageFolder, name)).length;
  const kib = Math.round((bytes("cloudbreaker.wasm") + bytes("cloudbreaker.data")) / 1024);
  assert.deepEqual(bar, {shown: false, width: "100%", words: `Loading ${kib} of ${kib} KiB`},
                   "the first visit counted the bytes");

  const manifest = await cdp.send("Page.getAppManifest");
  assert.deepEqual(manifest.errors, []);
  const data = JSON.parse(manifest.data);
  assert.equal(data.display, "standalone");
  assert.equal(data.orientation, "portrait");
  assert.ok(data.name && data.short_name && data.theme_color && data.background_color && data.start_url);
  const purposes = new Set();
  for (const icon of data.icons) {
    const response = await fetch(new URL(icon.src, manifest.url));
    assert.equal(response.status, 200, icon.src);
    const png = decodePng(Buffer.from(await response.arrayBuffer()));
    assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
    purposes.add(`${icon.purpose} ${icon.sizes}`);
  }
  for (const needed of ["any 192x192", "any 512x512", "maskable 512x512"])
    assert.ok(purposes.has(needed), `no ${needed} icon`);

  await workerReady(page);
  assert.deepEqual((await cdp.send("Page.getInstallabilityErrors")).installabilityErrors, []);
  const worker = readFileSync(resolve(pageFolder, "service-worker.js"), "utf8");
  const version = worker.match(/const kVersion = "(\w+)"/)[1];
  const listed = [...worker.matchAll(/^ {2}"([^"]+)": "[0-9a-f]{64}"/gm)].map((m) => m[1]).sort();
  const everyFile = readdirSync(pageFolder, {recursive: true})
                        .filter((name) => name !== "service-worker.js" && statSync(resolve(pageFolder, name)).isFile())
                        .sort();
  assert.deepEqual(listed, everyFile);
  assert.deepEqual(await kept(page), {[`cloudbreaker-${version}`]: everyFile});

  // The network gone: the page, the title and a battle come from the cache,
  // without the loading bar.
  await page.setOfflineMode(true);
  suite.server.cut(true);
  try {
    await page.reload();
    await started(page);
    assert.deepEqual(await loadingBar(page), {shown: false, width: "", words: "Loading"});
    assert.ok(findNode((await dump(page)).scene, "ReadyScene"), "the title");
    await page.goto(suite.server.url + "?level=1");
    await battleStarted(page);
  } finally {
    suite.server.cut(false);
    await page.setOfflineMode(false);
    await page.evaluate(async () => {
      for (const registration of await navigator.serviceWorker.getRegistrations())
        await registration.unregister();
      for (const name of await caches.keys())
        await caches.delete(name);
    });
    await page.close();
  }
});

test("a new build replaces the cached one whole, and a server half-way through an update changes nothing", async () => {
  const {page, context} = await open();
  await started(page);
  await workerReady(page);
  const worker = readFileSync(resolve(pageFolder, "service-worker.js"), "utf8");
  const index = readFileSync(resolve(pageFolder, "index.html"), "utf8");
  const newIndex = Buffer.from(index.replace("<title>", "<!-- the next build -->\n<title>"));
  const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");
  const nextWorker = (version, indexSha) => Buffer.from(
      worker.replace(/const kVersion = "\w+"/, `const kVersion = "${version}"`)
            .replace(/("index\.html": )"[0-9a-f]+"/, `$1"${indexSha}"`));
  const before = await kept(page);
  try {
    // The worker lists a new index.html that the server does not have yet.
    suite.server.swap("service-worker.js", nextWorker("half", sha256(newIndex)));
    assert.equal(await lookForNewBuild(page), "redundant");
    assert.deepEqual(await kept(page), before);

    // The whole new build: it waits while the page runs the old one, then
    // takes over at the next start, before any old file is loaded.
    suite.server.swap("index.html", newIndex);
    suite.server.swap("service-worker.js", nextWorker("next", sha256(newIndex)));
    assert.equal(await lookForNewBuild(page), "installed");
    assert.deepEqual(await kept(page), {...before, "cloudbreaker-next": before[Object.keys(before)[0]]});
    await page.reload();
    await waitForText(page, "the next build");
    await started(page);
    assert.deepEqual(Object.keys(await kept(page)), ["cloudbreaker-next"]);
  } finally {
    suite.server.swap("index.html", undefined);
    suite.server.swap("service-worker.js", undefined);
    await closeContext(context);
  }
});

test("full screen at 390 x 844 by 3: the design surface at 3:5 inside the safe area, at the screen's own pixels",
     async () => {
  // A notch above, a home bar below.
  const {page, context} = await open("?seed=1", {insets: {top: 47, bottom: 34}});
  await started(page);
  const touch = await touchscreen(page);
  await touch.tap(240, 400);
  await page.waitForFunction(() => document.fullscreenElement !== null);
  // The title's next page, slid in.
  await frames(page, 90);
  const box = await canvasBox(page);
  assert.ok(box.top >= 47 && box.top + box.height <= 844 - 34 && box.left >= 0 && box.left + box.width <= 390,
            JSON.stringify(box));
  assert.equal(box.width, 390);
  assert.deepEqual([box.pixelWidth, box.pixelHeight], [box.width * 3, box.height * 3]);
  assert.ok(Math.abs(box.pixelWidth * 5 - box.pixelHeight * 3) <= 5, "3:5 to a device pixel");

  const shot = decodePng(await page.screenshot());
  assert.deepEqual([shot.width, shot.height], [390 * 3, 844 * 3]);
  const top = Math.round(box.top * 3), bottom = top + box.pixelHeight;
  const rowIsBlack = (y) => {
    for (let x = 0; x < shot.width; ++x)
      for (let c = 0; c < 3; ++c)
        if (shot.pixels[(y * shot.width + x) * shot.channels + c] > 0)
          return false;
    return true;
  };
  assert.ok(rowIsBlack(top - 1) && rowIsBlack(bottom) && rowIsBlack(0) && rowIsBlack(shot.height - 1), "the letterbox");
  assert.ok(!rowIsBlack(top + 1) && !rowIsBlack(bottom - 2), "the surface fills its box");
  // A picture the browser scaled up 2.4 times from 480 x 800 changes by at
  // most 255 / 2.4 between neighbouring pixels; drawn at the screen's
  // pixels, the pictures keep edges harder than that.
  let hardEdges = 0;
  const at = (x, y, c) => shot.pixels[(y * shot.width + x) * shot.channels + c];
  for (let y = top + 3; y < bottom - 3; ++y)
    for (let x = 3; x < shot.width - 4; ++x)
      for (let c = 0; c < 3; ++c)
        if (Math.abs(at(x + 1, y, c) - at(x, y, c)) > 128 || Math.abs(at(x, y + 1, c) - at(x, y, c)) > 128) {
          ++hardEdges;
          break;
        }
  assert.ok(hardEdges > 1000, `${hardEdges} hard edges`);
  await closeContext(context);
});

test("touch alone: taps through the menus into a battle; a drag from the letterbox steers, a second finger does not",
     async () => {
  const {page, context, cdp} = await open();
  await started(page);
  const touch = await touchscreen(page);
  await toMainMenu(page, touch);
  await toLevelOne(page, touch);
  const from = plane(await battleStarted(page)).pos;

  // The thumb goes down on the letterbox under the surface, where the
  // surface's bottom edge counts, and the game has it in the next frame.
  const box = await canvasBox(page);
  const toDesign = 480 / box.width;
  const below = {x: box.left + box.width / 2, y: box.top + box.height + 40, id: 1};
  const send = (type, points) => cdp.send("Input.dispatchTouchEvent", {type, touchPoints: points});
  await send("touchStart", [below]);
  await frames(page, 1);
  assert.equal((await dump(page)).battle.isDragging, true, "the touch came in the frame it arrived");
  const moved = {...below, x: below.x + 40, y: below.y - 100};
  await send("touchMove", [moved]);
  await frames(page, 1);
  const steered = plane(await dump(page)).pos;
  // From the edge (y 0) up to 60 CSS pixels inside the surface.
  const near = (value, expected) => Math.abs(value - expected) <= 1;
  assert.ok(near(steered[0], from[0] + 40 * toDesign) && near(steered[1], from[1] + 60 * toDesign),
            `from ${from} to ${steered}`);

  const second = touch.at(100, 600, 2);
  await send("touchStart", [moved, second]);
  await send("touchMove", [moved, {...second, x: second.x + 80, y: second.y + 80}]);
  await frames(page, 1);
  // Each event lists the fingers still down: the second one lifts.
  await send("touchMove", [moved]);
  await frames(page, 1);
  let state = await dump(page);
  assert.deepEqual(plane(state).pos, steered);
  assert.equal(state.battle.isDragging, true);
  await send("touchEnd", []);
  await frames(page, 1);
  state = await dump(page);
  assert.equal(state.battle.isDragging, false);
  await closeContext(context);
});

test("a hidden page runs no frames and asks for none, has written the saves, and plays on when shown", async () => {
  const {page, context} = await open("", {
    beforeLoad: () => {
      window.cbFramesAsked = 0;
      const ask = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => {
        ++window.cbFramesAsked;
        return ask(callback);
      };
    },
  });
  await started(page);
  await toMainMenu(page, await touchscreen(page));
  await emptySaves(page);
  const other = await context.newPage();
  await other.bringToFront();
  await waitForDump(page, (s) => s.host.background, "the background", 5000);
  const now = () => page.evaluate(() => [document.visibilityState, window.cloudbreaker.frame(), window.cbFramesAsked]);
  const held = await now();
  await new Promise((r) => setTimeout(r, 500));
  assert.deepEqual(await now(), held);
  assert.equal(held[0], "hidden");
  const files = await savedFiles(page);
  assert.match(files["/data/settings.xml"] ?? "", /<entry key="current_Gold"/);

  await page.bringToFront();
  await waitForDump(page, (s) => !s.host.background && s.frame > held[1] + 10, "the game again", 5000);
  await closeContext(context);
});

test("a paused battle draws nothing; turned on its side and back, the canvas follows and the game is as it was",
     async () => {
  const {page, context} = await open("?level=1&seed=1");
  await battleStarted(page);
  const touch = await touchscreen(page);
  let count = await drawn(page);
  await frames(page, 10);
  assert.ok((await drawn(page)) - count >= 5, "a battle draws as it moves");

  await touch.tap(436, 771.4);
  await waitForDump(page, (s) => findNode(s.scene, "PauseScene"), "the pause overlay");
  await frames(page, 5);
  count = await drawn(page);
  await frames(page, 30);
  assert.equal(await drawn(page), count, "the pause overlay stands still");

  const withoutTime = (state) => ({...state, frame: undefined, ms: undefined});
  const paused = withoutTime(await dump(page));
  await page.setViewport(kPhoneTurned);
  await page.waitForFunction(() => document.getElementById("canvas").width === 702);
  const turned = await canvasBox(page);
  assert.deepEqual([turned.pixelWidth, turned.pixelHeight, turned.left], [702, 1170, (844 - 234) / 2]);
  await frames(page, 2);
  assert.ok((await drawn(page)) > count, "drawn again at the new size");
  await page.setViewport(kPhone);
  await page.waitForFunction(() => document.getElementById("canvas").width === 1170);
  await frames(page, 5);
  assert.equal((await canvasBox(page)).pixelHeight, 1950);
  assert.deepEqual(withoutTime(await dump(page)), paused);
  await closeContext(context);
});
