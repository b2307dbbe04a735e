// The browser build in headless Chromium: the page opens and draws the menu,
// a tap on Play reaches screen 1, and after a reload the menu offers Continue
// (the save kept in the browser); a hidden tab pauses the chapter and Escape
// resumes it. Any console error fails it.
// Usage: node browser_test.mjs [BUILD_DIR]   (default: build-web of the clone)
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(process.argv[2] ?? path.join(here, '..', '..', 'build-web'));
const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';
const timeoutMs = 60_000;

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
};

function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The log lines of the page, with a wait for the first one that matches.
class Console {
  constructor(page) {
    this.lines = [];
    this.errors = [];
    this.waiters = [];
    page.on('console', (message) => {
      const text = message.text();
      if (message.type() === 'error') this.errors.push(text);
      this.lines.push(text);
      this.waiters = this.waiters.filter((w) => !(w.pattern.test(text) && (w.resolve(text), true)));
    });
    page.on('pageerror', (error) => this.errors.push(`page error: ${error.message}`));
    page.on('requestfailed', (r) => this.errors.push(`request failed: ${r.url()}`));
  }
  waitFor(pattern, what) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`timed out waiting for ${what}`)), timeoutMs);
      this.waiters.push({ pattern, resolve: (text) => { clearTimeout(timer); resolve(text); } });
    });
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function poll(page, fn, arg, what, ms = timeoutMs) {
  const start = Date.now();
  for (;;) {
    const value = await page.evaluate(fn, arg);
    if (value) return value;
    if (Date.now() - start > ms) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

// Where the element of that name is, in the page's pixels (the game answers in the canvas's).
function locate(page, name, ms = timeoutMs) {
  return poll(page, (element) => {
    if (typeof Module === 'undefined' || !Module.calledRun) return null;
    const answer = Module.ccall('vevo_locate', 'string', ['string'], [element]);
    if (!answer) return null;
    const [x, y] = answer.split(' ').map(Number);
    const canvas = document.getElementById('canvas');
    const scale = canvas.clientWidth / canvas.width;
    return { x: x * scale, y: y * scale };
  }, name, `the element ${name}`, ms);
}

// How many different colours a screenshot of the page holds, on a grid of points.
async function colours(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let y = 0; y < image.height; y += 8)
      for (let x = 0; x < image.width; x += 8) {
        const i = 4 * (y * image.width + x);
        seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
      }
    return seen.size;
  }, png);
}

async function main() {
  if (!fs.existsSync(path.join(root, 'vevo.wasm'))) throw new Error(`no browser build in ${root}`);
  const server = await serve(root);
  const address = `http://127.0.0.1:${server.address().port}/index.html`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vevo-web-test-'));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    // The browser's own autoplay rule stays: the sound must wait for a tap.
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--window-size=1280,720'],
  });
  const figures = {};
  let log = null;
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 720, hasTouch: true });
    log = new Console(page);

    const opened = Date.now();
    const firstFrame = log.waitFor(/First frame drawn/, 'the first frame');
    await page.goto(address);
    await firstFrame;
    figures.firstFrameMs = Date.now() - opened;
    const play = await locate(page, 'PlayButton');
    figures.menuMs = Date.now() - opened;
    const drawn = await colours(page);
    if (drawn < 16) throw new Error(`the menu looks blank: ${drawn} colours`);
    figures.menuColours = drawn;

    figures.soundBeforeTap = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
    // The menu fades in: a tap before it takes presses is tried again, as a player would.
    let reached = false;
    const screen1 = log.waitFor(/Starting screen: 1\b/, 'screen 1').then(() => { reached = true; });
    for (let at = play; !reached && Date.now() - opened < timeoutMs;) {
      if (at) await page.touchscreen.tap(at.x, at.y);
      await Promise.race([screen1, sleep(3000)]);
      at = reached ? null : await locate(page, 'PlayButton', 1000).catch(() => null);
    }
    await screen1;
    // The browser holds the sound until the first tap; the tap on Play let it go.
    await poll(page, () => Module.SDL2?.audioContext?.state === 'running', null, 'the sound to start', 5000);
    // The checkpoint of screen 1, then its write to the browser's storage.
    await poll(page, () => Module.vevoStored > 0, null, 'the save in the browser');

    // A hidden tab pauses the chapter, as focus loss does on the desktop.
    if (await locate(page, 'ResumeButton', 0).catch(() => null)) throw new Error('paused too soon');
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await locate(page, 'ResumeButton', 10_000);
    // Back in sight, Escape resumes it: keys reach the game.
    await page.evaluate(() => {
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.keyboard.press('Escape');
    await poll(page, () => !Module.ccall('vevo_locate', 'string', ['string'], ['ResumeButton']),
      null, 'Escape to resume the chapter', 10_000);

    await page.reload();
    await locate(page, 'ContinueButton');
    if (log.errors.length) throw new Error(`console errors:\n  ${log.errors.join('\n  ')}`);
    console.log(`browser test passed: first frame ${figures.firstFrameMs} ms after opening, ` +
      `menu ready at ${figures.menuMs} ms, ${figures.menuColours} colours drawn, ` +
      `sound ${figures.soundBeforeTap} before the first tap and running after it`);
  } catch (error) {
    if (log) console.error(`The page's last lines:\n  ${log.lines.slice(-40).join('\n  ')}`);
    throw error;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`browser test failed: ${error.message}`);
  process.exit(1);
});
