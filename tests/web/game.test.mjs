// The game in Debian's headless chromium, played as a player would: real
// touch events, the mouse, the keys, the back gesture, a reload, a hidden
// page; and compared with the desktop program where the two must agree (the
// title's pixels, the pilot's summary).
//   CB_PAGE=build-web/page CB_DESKTOP=build-web/native/cloudbreaker node --test tests/web/
import {test} from "node:test";
import assert from "node:assert/strict";
import {spawnSync} from "node:child_process";
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join, resolve} from "node:path";
import {battleStarted, closeContext, decodePng, dump, emptySaves, findNode, frame, frames, plane, savedFiles, slidIn,
        started, testBrowser, toLevelOne, toMainMenu, toUpgradeScreen, touchscreen, waitForDump} from "./browser.mjs";

const pageFolder = resolve(process.env.CB_PAGE ?? "build-web/page");
const desktop = resolve(process.env.CB_DESKTOP ?? "build-web/native/cloudbreaker");

const suite = testBrowser(pageFolder);

// A page of its own storage (a fresh browser context), 480 x 800 CSS pixels
// at the given density, touch and mouse, opened at query and drawn once.
const open = (query = "", {density = 1, ...options} = {}) => suite.open(query, {
  viewport: {width: 480, height: 800, deviceScaleFactor: density, hasTouch: true, isMobile: true}, ...options});

test("the title shows on a canvas of device pixels that covers the design surface", async () => {
  const {page, context} = await open("", {density: 2});
  await started(page);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return {width: c.width, height: c.height, box: [r.left, r.top, r.width, r.height]};
  });
  assert.deepEqual(canvas, {width: 960, height: 1600, box: [0, 0, 480, 800]});
  const state = await dump(page);
  assert.equal(findNode(state.scene, "ReadyScene").children[0].texture, "ready_page1.jpg");
  assert.equal(state.battle, null);
  await closeContext(context);
});

test("the title matches the desktop's software-rendered frame", async () => {
  const shown = 60;
  const folder = mkdtempSync(join(tmpdir(), "cloudbreaker-title-"));
  try {
    writeFileSync(join(folder, "title.txt"), `wait ${shown}\nscreenshot ${join(folder, "desktop.png")}\nquit\n`);
    const run = spawnSync(desktop, ["--headless", "--seed", "1", "--data-dir", join(folder, "data"), "--script",
                                    join(folder, "title.txt")], {encoding: "utf8"});
    assert.equal(run.status, 0, run.stderr);
    const {page, context} = await open(`?seed=1&frames=${shown}`);
    await page.waitForFunction((n) => window.cloudbreaker && window.cloudbreaker.frame() === n &&
                                      window.cloudbreaker.firstFrameMs() > 0, {}, shown);
    await frames(page, 0);
    const web = decodePng(await page.screenshot());
    const reference = decodePng(readFileSync(join(folder, "desktop.png")));
    assert.deepEqual([web.width, web.height], [reference.width, reference.height]);
    // Two rasterisers filter and round differently; a picture misplaced by
    // a pixel or drawn with the wrong opacity differs by far more.
    let worst = 0;
    for (let i = 0; i < web.width * web.height; ++i)
      for (let c = 0; c < 3; ++c)
        worst = Math.max(worst, Math.abs(web.pixels[i * web.channels + c] - reference.pixels[i * reference.channels + c]));
    assert.ok(worst <= 8, `a pixel differs by ${worst} of 255`);
    await closeContext(context);
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
});

test("touches tap through the title, the main menu and the level select into level 1, the menu's music playing",
     async () => {
  const {page, context} = await open();
  await started(page);
  const sound = () => page.evaluate(() => Module.cbAudio.context.state);
  const touch = await touchscreen(page);
  await toMainMenu(page, touch);
  assert.equal(await sound(), "running");
  assert.ok(await page.evaluate(() => Module.cbAudio.music.source !== null), "the menu's music plays");
  await toLevelOne(page, touch);
  const state = await waitForDump(page, (s) => s.battle && findNode(s.scene, "GameScene")?.pos[0] === 0,
                                  "the battle");
  assert.equal(state.globals.CurrentLevel, 1);
  assert.equal(state.battle.runState, 0);
  await closeContext(context);
});

test("the first finger, the mouse and the keys steer the plane, and the page stays put", async () => {
  const {page, context} = await open("?level=1");
  await battleStarted(page);
  const touch = await touchscreen(page);
  // A drag from wherever the finger goes down; a second finger neither
  // steals nor ends it.
  await touch.send("touchStart", [touch.at(100, 400)]);
  await frames(page, 1);
  await touch.send("touchStart", [touch.at(100, 400), touch.at(300, 200, 2)]);
  await touch.send("touchMove", [touch.at(120, 410), touch.at(200, 100, 2)]);
  await frames(page, 1);
  // Each event lists the fingers still down: the second one lifts.
  await touch.send("touchMove", [touch.at(120, 410)]);
  await touch.send("touchMove", [touch.at(140, 420)]);
  await frames(page, 1);
  await touch.send("touchEnd", []);
  await frames(page, 1);
  let state = await dump(page);
  assert.deepEqual(plane(state).pos, [280, 320]);
  assert.equal(state.battle.isDragging, false);

  // The mouse is the finger.
  await page.mouse.move(200, 300);
  await page.mouse.down();
  await frames(page, 1);
  await page.mouse.move(150, 300);
  await frames(page, 1);
  await page.mouse.up();
  await frames(page, 1);
  state = await dump(page);
  assert.deepEqual(plane(state).pos, [230, 320]);

  // An arrow key held steers 6 points a frame until it is let go.
  await page.keyboard.down("ArrowUp");
  await frames(page, 5);
  await page.keyboard.up("ArrowUp");
  await frames(page, 1);
  const y = plane(await dump(page)).pos[1];
  assert.ok(y >= 320 + 5 * 6 && (y - 320) % 6 === 0, `the plane went from 320 to ${y}`);

  const view = await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport.scale]);
  assert.deepEqual(view, [0, 0, 1]);
  await closeContext(context);
});

test("the back gesture and Escape ask in a dialog; No plays on, Yes ends with a page to play again", async () => {
  const {page, context, log} = await open();
  await started(page);
  const touch = await touchscreen(page);
  await toMainMenu(page, touch);
  const question = () => page.evaluate(() => document.querySelector("dialog[open] p")?.textContent ?? null);

  await page.goBack();
  await page.waitForSelector("dialog[open]");
  assert.equal(await question(), "Quit the game?");
  assert.equal((await dump(page)).host.exitQuestions, 1);
  // The game stands still while it asks.
  const asked = await frame(page);
  await new Promise((r) => setTimeout(r, 200));
  assert.equal(await frame(page), asked);
  await page.click("dialog button[value=no]");
  // The main menu takes a back key 200 ms after the last.
  await frames(page, 15);
  assert.equal(await question(), null);
  assert.ok(findNode((await dump(page)).scene, "MainScene"), "the main menu is still there");

  await page.keyboard.press("Escape");
  await page.waitForSelector("dialog[open]");
  assert.equal((await dump(page)).host.exitQuestions, 2);
  await page.click("dialog button[value=yes]");
  await log.waitFor(/^cloudbreaker: the application ended$/);
  await page.waitForSelector("#again", {visible: true});
  assert.equal(await page.evaluate(() => document.getElementById("canvas").style.display), "none");
  await Promise.all([page.waitForNavigation(), page.click("#again")]);
  await started(page);
  assert.ok(findNode((await dump(page)).scene, "ReadyScene"), "the title again");
  await closeContext(context);
});

test("gold bought on the upgrade screen is still there after a reload", async () => {
  const {page, context} = await open();
  await started(page);
  const touch = await touchscreen(page);
  await toMainMenu(page, touch);
  await toUpgradeScreen(page, touch);
  await touch.tap(240, 78);
  await touch.tap(408, 656);
  const bought = await dump(page);
  assert.equal(bought.settings.current_Gold, 800);
  assert.equal(bought.settings.current_levels0, 1);
  // Saved at once, and in IndexedDB by the next frame or so.
  await new Promise((r) => setTimeout(r, 300));
  await page.reload();
  await started(page);
  const again = await dump(page);
  assert.equal(again.settings.current_Gold, 800);
  assert.equal(again.globals.current_Gold, 800);
  assert.equal(again.settings.current_levels0, 1);
  await closeContext(context);
});

test("a hidden page writes every saved key to IndexedDB and pauses the music; shown, it plays on", async () => {
  const {page, context} = await open();
  await started(page);
  await toMainMenu(page, await touchscreen(page));
  const playing = () => page.evaluate(() => Module.cbAudio.music.source !== null);
  assert.ok(await playing());
  // What the game wrote so far goes; only the trip to the background can
  // put it back while the page is hidden, as a hidden page runs no frames.
  await emptySaves(page);
  const other = await context.newPage();
  await other.bringToFront();
  const hidden = await waitForDump(page, (s) => s.host.background, "the background", 5000);
  assert.equal(await playing(), false);
  let files = {};
  for (let i = 0; i < 100 && !files["/data/settings.xml"]; ++i) {
    await new Promise((r) => setTimeout(r, 50));
    files = await savedFiles(page);
  }
  assert.ok(files["/data/settings.xml"], `no settings in IndexedDB (${Object.keys(files)})`);
  const saved = Object.fromEntries([...files["/data/settings.xml"].matchAll(/<entry key="(\w+)" type="\w+" value="([^"]*)"/g)]
                                     .map((entry) => [entry[1], entry[2]]));
  assert.deepEqual(saved, Object.fromEntries(Object.entries(hidden.settings).map(([key, value]) => [key, `${value}`])));
  assert.ok(files["/data/level.xml"] && files["/data/string.xml"], "the copies of the data files are kept too");
  const heldAt = await frame(page);

  await page.bringToFront();
  await waitForDump(page, (s) => !s.host.background && s.frame > heldAt, "the foreground", 5000);
  assert.ok(await playing());
  await closeContext(context);
});

test("a write IndexedDB refuses is logged once, and the game plays on", async () => {
  const {page, context, log} = await open("", {
    beforeLoad: () => {
      IDBObjectStore.prototype.put = () => {
        throw new DOMException("the storage is full", "QuotaExceededError");
      };
    },
  });
  await started(page);
  const touch = await touchscreen(page);
  await toMainMenu(page, touch);
  await toUpgradeScreen(page, touch);
  await touch.tap(240, 78);
  await touch.tap(120, 78);
  await frames(page, 10);
  assert.equal((await dump(page)).settings.current_Gold, 1000 + 200);
  const refused = log.lines.filter((line) => line.includes("the browser does not keep the saves"));
  assert.equal(refused.length, 1, refused.join(" | "));
  await closeContext(context);
});

test("a browser without WebGL, without WebAssembly or an address the game does not take shows why", async () => {
  const cases = [
    {
      query: "",
      beforeLoad: () => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function(type, ...rest) {
          return /webgl/.test(type) ? null : getContext.call(this, type, ...rest);
        };
      },
      says: "This browser gives the page no WebGL, which the game needs to draw.",
    },
    {query: "", beforeLoad: () => delete window.WebAssembly,
     says: "This browser cannot run WebAssembly, which the game needs."},
    {query: "?level=9", beforeLoad: null, says: "The address asks for level=9: level takes a level from 1 to 6."},
  ];
  for (const {query, beforeLoad, says} of cases) {
    const {page, context} = await open(query, {beforeLoad});
    await page.waitForFunction((text) => document.getElementById("words").textContent === text, {timeout: 10000},
                               says);
    await closeContext(context);
  }
});

test("the battle's part of the dump is the desktop's, frame for frame", async () => {
  const at = 1500;
  const folder = mkdtempSync(join(tmpdir(), "cloudbreaker-dump-"));
  try {
    const file = join(folder, "dump.json");
    const run = spawnSync(desktop, ["--headless", "--level", "1", "--seed", "1", "--data-dir", join(folder, "data"),
                                    "--frames", `${at}`, "--dump-at", `${at}`, "--dump-to", file], {encoding: "utf8"});
    assert.equal(run.status, 0, run.stderr);
    const {page, context} = await open(`?level=1&seed=1&fast=1&frames=${at}`);
    const state = await waitForDump(page, (s) => s.frame === at, `frame ${at}`);
    const expected = JSON.parse(readFileSync(file, "utf8"));
    assert.ok(expected.battle.enemyBullets.length > 0, "enemies fire by then");
    assert.deepEqual(state.battle, expected.battle);
    await closeContext(context);
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
});

test("?level=1&seed=1&autoplay=1&fast=1 flies level 1 to the desktop pilot's summary", async () => {
  const folder = mkdtempSync(join(tmpdir(), "cloudbreaker-pilot-"));
  try {
    const run = spawnSync(desktop, ["--headless", "--level", "1", "--seed", "1", "--autoplay", "--data-dir", folder],
                          {encoding: "utf8"});
    assert.equal(run.status, 0, run.stderr);
    const timingsAside = (line) => line.replace(/ wall_seconds=.*$/, "");
    const expected = timingsAside(run.stdout.split("\n").find((line) => line.startsWith("autoplay ")));
    const {page, context, log} = await open("?level=1&seed=1&autoplay=1&fast=1");
    const line = await log.waitFor(/^autoplay /, 120000);
    assert.equal(timingsAside(line), expected);
    await closeContext(context);
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
});
