// The page's figures (a benchmark, not a test): what a first visit
// downloads, raw and gzipped; the time from the page's load to the title's
// first frame; and level 6 flown by the pilot up to its busiest frame, then
// the frames around it timed in headless chromium, each updated, drawn and
// waited for until the GPU is done, with the draw calls of the busiest:
// first on a 480 x 800 page, then on a phone's screen (390 x 844 by 3) with
// the CPU slowed four times, where the time to the title is taken on a
// first visit and on a visit started from the service worker's cache.
//   node tests/web/bench.mjs PAGE_FOLDER PEAK_FRAME
import {readdirSync, readFileSync, statSync} from "node:fs";
import {join, resolve} from "node:path";
import {gzipSync} from "node:zlib";
import {closeContext, kPhone, launch, serve} from "./browser.mjs";

const [folderArgument, peakArgument] = process.argv.slice(2);
const folder = resolve(folderArgument ?? "build-web/page");
const peak = Number(peakArgument ?? 0);
const kAround = 60;
const kLoads = 5;
const kPhoneSlowdown = 4;

const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;

console.log("download (raw, gzipped):");
const files = [];
const walk = (at) => {
  for (const name of readdirSync(at)) {
    const path = join(at, name);
    if (statSync(path).isDirectory())
      walk(path);
    else
      files.push(path);
  }
};
walk(folder);
let raw = 0, packed = 0;
for (const file of files.sort()) {
  const bytes = readFileSync(file);
  const zipped = gzipSync(bytes).length;
  raw += bytes.length;
  packed += zipped;
  const name = file.slice(folder.length + 1);
  console.log(`  ${name.padEnd(36)} ${kib(bytes.length).padStart(10)} ${kib(zipped).padStart(10)}`);
}
console.log(`  ${"all".padEnd(36)} ${kib(raw).padStart(10)} ${kib(packed).padStart(10)}`);

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const list = (values) => values.map((ms) => ms.toFixed(0)).join(", ");

const server = await serve(folder);
const browser = await launch();
try {
  // A page of its own context (none given) or of context, with the CPU
  // slowed by slowdown once it is open.
  const open = async (query, {viewport, context = null, slowdown = 1}) => {
    context ??= await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    const cdp = await page.createCDPSession();
    await cdp.send("Emulation.setCPUThrottlingRate", {rate: slowdown});
    await page.goto(server.url + query);
    return {page, context, cdp};
  };
  // When the title was first drawn; the service worker is let finish its
  // install before the page goes.
  const firstFrame = async (page) => {
    await page.waitForFunction(() => window.cloudbreaker && window.cloudbreaker.firstFrameMs() > 0, {timeout: 60000});
    const ms = await page.evaluate(() => window.cloudbreaker.firstFrameMs());
    await page.evaluate(() => navigator.serviceWorker.ready);
    return ms;
  };

  // Level 6 from a while before its busiest frame, then the frames around it.
  const busiest = async (viewport, slowdown, what) => {
    if (peak <= kAround)
      return;
    const from = peak - kAround;
    const {page, context, cdp} = await open(`?level=6&seed=1&autoplay=1&fast=1&frames=${from}`, {viewport});
    await page.waitForFunction((n) => window.cloudbreaker && window.cloudbreaker.frame() === n, {timeout: 120000},
                               from);
    await cdp.send("Emulation.setCPUThrottlingRate", {rate: slowdown});
    const times = await page.evaluate((count) => window.cloudbreaker.timeFrames(count), 2 * kAround);
    console.log(`level 6, frames ${from} to ${peak + kAround} around its busiest (${peak}), ${what}: ` +
                `median ${times.medianMs.toFixed(2)} ms a frame (${(1000 / times.medianMs).toFixed(0)} a second), ` +
                `worst ${times.worstMs.toFixed(2)} ms, ${(100 * times.overStepShare).toFixed(0)}% over 16.7 ms, ` +
                `at most ${times.mostDrawCalls} draw calls`);
    await closeContext(context);
  };

  const desktop = {width: 480, height: 800, deviceScaleFactor: 1};
  const firsts = [];
  for (let i = 0; i < kLoads; ++i) {
    const {page, context} = await open("?seed=1", {viewport: desktop});
    firsts.push(await firstFrame(page));
    await closeContext(context);
  }
  console.log(`480 x 800, from the page's load to the title's first frame: median ${median(firsts).toFixed(0)} ms ` +
              `(${list(firsts)}; a fresh browser context each, from 127.0.0.1)`);
  await busiest(desktop, 1, "480 x 800");

  const phone = `${kPhone.width} x ${kPhone.height} by ${kPhone.deviceScaleFactor}, CPU slowed ${kPhoneSlowdown} times`;
  const first = [], cached = [];
  for (let i = 0; i < kLoads; ++i) {
    const {page, context} = await open("?seed=1", {viewport: kPhone, slowdown: kPhoneSlowdown});
    first.push(await firstFrame(page));
    await page.reload();
    const fromCache = await page.evaluate(() => navigator.serviceWorker.controller !== null);
    cached.push(await firstFrame(page));
    if (!fromCache)
      throw new Error("the second visit did not start from the service worker's cache");
    await closeContext(context);
  }
  console.log(`${phone}, from the page's load to the title's first frame: first visit median ` +
              `${median(first).toFixed(0)} ms (${list(first)}), from the cache median ` +
              `${median(cached).toFixed(0)} ms (${list(cached)})`);
  await busiest(kPhone, kPhoneSlowdown, phone);
} finally {
  await browser.close();
  await server.close();
}
