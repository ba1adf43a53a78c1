// The page's figures (a benchmark, not a test): what a first visit
// downloads, raw and gzipped; the time from the page's load to the title's
// first frame; and level 6 flown by the pilot up to its busiest frame, then
// the frames around it timed in headless chromium, each updated, drawn and
// waited for until the GPU is done, with the draw calls of the busiest.
//   node tests/web/bench.mjs PAGE_FOLDER PEAK_FRAME
import {readdirSync, readFileSync, statSync} from "node:fs";
import {join, resolve} from "node:path";
import {gzipSync} from "node:zlib";
import {launch, serve} from "./browser.mjs";

const [folderArgument, peakArgument] = process.argv.slice(2);
const folder = resolve(folderArgument ?? "build-web/page");
const peak = Number(peakArgument ?? 0);
const kAround = 60;
const kLoads = 5;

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
  console.log(`  ${file.slice(folder.length + 1).padEnd(32)} ${kib(bytes.length).padStart(10)} ${kib(zipped).padStart(10)}`);
}
console.log(`  ${"all".padEnd(32)} ${kib(raw).padStart(10)} ${kib(packed).padStart(10)}`);

const server = await serve(folder);
const browser = await launch();
try {
  const open = async (query) => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width: 480, height: 800, deviceScaleFactor: 1});
    await page.goto(server.url + query);
    return {page, context};
  };

  const firsts = [];
  for (let i = 0; i < kLoads; ++i) {
    const {page, context} = await open("?seed=1");
    await page.waitForFunction(() => window.cloudbreaker && window.cloudbreaker.firstFrameMs() > 0);
    firsts.push(await page.evaluate(() => window.cloudbreaker.firstFrameMs()));
    await context.close();
  }
  firsts.sort((a, b) => a - b);
  console.log(`from the page's load to the title's first frame: median ${firsts[kLoads >> 1].toFixed(0)} ms ` +
              `(${firsts.map((ms) => ms.toFixed(0)).join(", ")}; a fresh browser context each, from 127.0.0.1)`);

  if (peak > kAround) {
    const from = peak - kAround;
    const {page, context} = await open(`?level=6&seed=1&autoplay=1&fast=1&frames=${from}`);
    await page.waitForFunction((n) => window.cloudbreaker && window.cloudbreaker.frame() === n, {timeout: 120000},
                               from);
    const times = await page.evaluate((count) => window.cloudbreaker.timeFrames(count), 2 * kAround);
    console.log(`level 6, frames ${from} to ${peak + kAround} around its busiest (${peak}), 480 x 800: ` +
                `median ${times.medianMs.toFixed(2)} ms a frame (${(1000 / times.medianMs).toFixed(0)} a second), ` +
                `worst ${times.worstMs.toFixed(2)} ms, at most ${times.mostDrawCalls} draw calls`);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
