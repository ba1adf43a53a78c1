// What the browser tests and the benchmark share: the page's folder served
// on 127.0.0.1, Debian's chromium found on PATH (or named by CB_CHROMIUM)
// and started headless through puppeteer-core, which never downloads a
// browser of its own, the game's JavaScript object read, and the PNG
// screenshots decoded.
import puppeteer from "puppeteer-core";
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
};

// Serves folder on a free port of 127.0.0.1 only; {url, close()}.
export async function serve(folder) {
  const server = createServer((request, response) => {
    const path = normalize(join(folder, decodeURIComponent(new URL(request.url, "http://x").pathname)));
    const file = path.endsWith("/") ? join(path, "index.html") : path;
    if (!file.startsWith(folder) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {"Content-Type": kTypes[extname(file)] ?? "application/octet-stream"});
    response.end(readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r))};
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
