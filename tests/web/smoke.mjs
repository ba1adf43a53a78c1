// Opens the smoke page in Debian's headless chromium (WebGL through its
// software rasteriser) and checks that the engine runs there: it starts, draws
// the title picture, follows a tap, keeps its visit count in IndexedDB across
// a reload and gives the desktop's bits for the portable maths.
//   node tests/web/smoke.mjs URL SCREENSHOT [EXPECTED_DIGEST]
import puppeteer from "puppeteer-core";
import {inflateSync} from "node:zlib";

// The RGB(A) pixels of an 8-bit, non-interlaced PNG such as the browser's
// screenshots: {width, height, channels, pixels}.
function decodePng(bytes) {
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

const [url, screenshot, expectedDigest] = process.argv.slice(2);
const browser = await puppeteer.launch({
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"],
  defaultViewport: {width: 480, height: 800, deviceScaleFactor: 1, hasTouch: true, isMobile: true},
});
let failed = 0, checks = 0;
const check = (ok, what) => {
  checks += 1;
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok)
    failed += 1;
};
try {
  const page = await browser.newPage();
  const lines = [];
  page.on("console", (message) => lines.push(message.text()));
  page.on("pageerror", (error) => lines.push("page error: " + error.message));
  const waitFor = async (pattern, ms = 20000) => {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      const found = lines.find((line) => pattern.test(line));
      if (found)
        return found;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return null;
  };

  const loadStart = Date.now();
  await page.goto(url);
  const started = await waitFor(/^smoke: started/);
  check(started, `the engine starts (${started ?? lines.slice(-5).join(" | ")})`);
  console.log(`from the page's load to the engine's start: ${Date.now() - loadStart} ms`);
  const frame = await waitFor(/^smoke: frame \d+/);
  console.log(frame);
  const shot = decodePng(await page.screenshot({path: screenshot}));
  // The title picture covers the canvas: no row of the middle column is
  // black, as the bars or an empty canvas would be.
  const dark = [];
  for (let y = 0; y < shot.height; y += 40) {
    const at = (y * shot.width + shot.width / 2) * shot.channels;
    if (shot.pixels[at] + shot.pixels[at + 1] + shot.pixels[at + 2] < 24)
      dark.push(y);
  }
  check(dark.length === 0, `the page shows the title picture (${shot.width} x ${shot.height}; black rows ${dark})`);

  await page.touchscreen.tap(120, 200);
  const down = await waitFor(/^smoke: finger down/);
  check(down && /at 120\.0 600\.0/.test(down), `a tap reaches the engine in design points (${down})`);
  const up = await waitFor(/^smoke: finger up/);
  check(up, `and lifts (${up})`);
  // The first touch lets the page's sound start; the music asked for at the
  // start plays from then on.
  const sound = await page.evaluate(() => Module.cbAudio.context && Module.cbAudio.context.state);
  const music = await waitFor(/^smoke: music/);
  check(sound === "running" && music === "smoke: music playing", `the first touch starts the sound (${sound}, ${music})`);

  // The first finger down is the one followed: a second finger neither
  // moves nor lifts it.
  lines.length = 0;
  const cdp = await page.target().createCDPSession();
  const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {type, touchPoints: points});
  const first = {x: 100, y: 100, id: 1};
  const second = {x: 300, y: 500, id: 2};
  // Each event lists the fingers down; the browser makes the changes into
  // touch events one finger at a time.
  await touch("touchStart", [first]);
  await touch("touchStart", [first, second]);
  await touch("touchMove", [first, {...second, x: 320}]);
  await touch("touchMove", [first]);
  await touch("touchMove", [{...first, x: 140}]);
  await touch("touchEnd", []);
  await waitFor(/^smoke: finger up/);
  await new Promise((resolve) => setTimeout(resolve, 200));
  const fingers = lines.filter((line) => line.startsWith("smoke: finger"));
  check(fingers.join("|") === "smoke: finger down at 100.0 700.0|smoke: finger move at 140.0 700.0|smoke: finger up at 140.0 700.0",
        `a second finger does not steal the drag (${fingers.join(" | ")})`);

  // On a desktop browser the mouse is the finger; the keys and Escape come
  // as the engine's keys and the back key.
  lines.length = 0;
  await page.mouse.move(50, 50);
  await page.mouse.down();
  await page.mouse.move(60, 70);
  await page.mouse.up();
  await page.keyboard.press("ArrowLeft");
  await page.keyboard.press("KeyP");
  await page.keyboard.press("Escape");
  await waitFor(/^smoke: back/);
  const inputs = lines.filter((line) => /^smoke: (finger|key|back)/.test(line));
  check(inputs.join("|") === ["smoke: finger down at 50.0 750.0", "smoke: finger move at 60.0 730.0",
                              "smoke: finger up at 60.0 730.0", "smoke: key 0 down", "smoke: key 0 up",
                              "smoke: key 20 down", "smoke: key 20 up", "smoke: back"].join("|"),
        `the mouse and the keys reach the engine (${inputs.join(" | ")})`);

  // Another tab in front hides the page: the game goes to the background.
  lines.length = 0;
  const other = await browser.newPage();
  await other.bringToFront();
  const hidden = await waitFor(/^smoke: background/, 5000);
  await page.bringToFront();
  const shown = await waitFor(/^smoke: foreground/, 5000);
  await other.close();
  check(hidden === "smoke: background, music silent" && shown === "smoke: foreground, music playing",
        `hiding the page pauses the music and showing it resumes it (${hidden}, ${shown})`);

  const digest = started && started.match(/digest ([0-9a-f]+)/);
  if (expectedDigest)
    check(digest && digest[1] === expectedDigest, `the portable maths give the desktop's bits (${digest && digest[1]})`);

  const visit = Number(started && started.match(/visit (\d+)/)[1]);
  lines.length = 0;
  await new Promise((resolve) => setTimeout(resolve, 500));
  await page.reload();
  const again = await waitFor(/^smoke: started/);
  const next = Number(again && again.match(/visit (\d+)/)[1]);
  check(next === visit + 1, `the visit count survives a reload in IndexedDB (${visit} then ${next})`);

  // A screen of twice the density gets a canvas of twice the pixels.
  await page.setViewport({width: 480, height: 800, deviceScaleFactor: 2, hasTouch: true, isMobile: true});
  lines.length = 0;
  const sharp = await waitFor(/^smoke: frame \d+/);
  check(sharp && /canvas 960 x 1600/.test(sharp), `the canvas is sized in device pixels (${sharp})`);
} finally {
  await browser.close();
}
console.log(`smoke: ${checks - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
