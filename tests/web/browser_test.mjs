// The browser build in headless Chromium, played as a phone player would, by touch alone.
// - A fresh page, whose first gesture is a real touch on Play: the sound must run after it.
//   Nothing the test reads from the page counts as a gesture (quiet() below), and nothing is
//   read before the first tap but where Play is.
// - Screen 1 is reached and saved. Another tab brought to the front hides the page for real:
//   the sound goes silent at once (what the device had mixed plays out, under 150 ms); shown
//   again, the pause overlay is up and the sound stays silent until Resume is touched.
// - Turned to portrait with the pause panel open, then on the menu, every element sits where a
//   fresh portrait load puts it.
// - A reload offers Continue, without the earphone notice (once per device) and without Quit.
// - A screen without sounds finds its clip folder (empty), and a wrong address argument
//   shows its message on the page.
// - The offline worker keeps the page's files: with the server stopped the page loads from them.
// Any console error fails it. It prints the download, raw and as sent compressed, and the
// frames around the screen change.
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
const landscape = { width: 1280, height: 720, hasTouch: true, isMobile: true, isLandscape: true };
const portrait = { width: 720, height: 1280, hasTouch: true, isMobile: true, isLandscape: false };
// The loudest sample heard (of 1) below which the output counts as silent.
const silence = 1e-4;

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// Serves the build as play-web.sh does: the build's .br or .gz of a file when the browser takes
// it. Counts the bytes sent for each file; stop() cuts it off, open connections included.
function serve(folder) {
  const sent = new Map();
  const sockets = new Set();
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache' };
    let body = file;
    const accepted = request.headers['accept-encoding'] ?? '';
    for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (accepted.includes(encoding) && fs.existsSync(file + suffix)) {
        body = file + suffix;
        headers['Content-Encoding'] = encoding;
        break;
      }
    }
    const size = fs.statSync(body).size;
    headers['Content-Length'] = size;
    // (The first time only: the offline worker's copies come after the page's.)
    if (!sent.has(path.basename(file))) sent.set(path.basename(file), size);
    response.writeHead(200, headers);
    fs.createReadStream(body).pipe(response);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  server.sent = sent;
  server.stop = () => new Promise((resolve) => {
    server.close(resolve);
    for (const socket of sockets) socket.destroy();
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
    page.on('requestfailed', (r) => {
      if (!this.offline) this.errors.push(`request failed: ${r.url()}`);
    });
  }
  waitFor(pattern, what) {
    const seen = this.lines.find((line) => pattern.test(line));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`timed out waiting for ${what}`)), timeoutMs);
      this.waiters.push({ pattern, resolve: (text) => { clearTimeout(timer); resolve(text); } });
    });
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Runs an expression in the page without counting as a gesture of the player's, which
// page.evaluate does (it would let the sound start with no tap at all).
async function quiet(page, expression) {
  const session = page.vevoSession ??= await page.createCDPSession();
  const { result, exceptionDetails } = await session.send('Runtime.evaluate', {
    expression, returnByValue: true, awaitPromise: true, userGesture: false,
  });
  if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.exception?.description}`);
  return result.value;
}

async function poll(page, expression, what, ms = timeoutMs) {
  const start = Date.now();
  for (;;) {
    const value = await quiet(page, expression);
    if (value) return value;
    if (Date.now() - start > ms) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

// Where the element of that name is, in the page's pixels (the game answers in the canvas's).
function locate(page, name, ms = timeoutMs) {
  return poll(page, `(() => {
    if (typeof Module === 'undefined' || !Module.calledRun) return null;
    const answer = Module.ccall('vevo_locate', 'string', ['string'], [${JSON.stringify(name)}]);
    if (!answer) return null;
    const [x, y] = answer.split(' ').map(Number);
    const canvas = document.getElementById('canvas');
    const scale = canvas.clientWidth / canvas.width;
    return { x: x * scale, y: y * scale };
  })()`, `the element ${name}`, ms);
}

const absent = (page, name) => locate(page, name, 0).then(() => false, () => true);

// Touches an element until the game takes it (a fading screen ignores presses), as a player
// would; done() says when it has.
async function touchUntil(page, name, done, what) {
  const start = Date.now();
  while (!(await done())) {
    if (Date.now() - start > timeoutMs) throw new Error(`timed out touching ${name} for ${what}`);
    const at = await locate(page, name, 2000).catch(() => null);
    if (at) await page.touchscreen.tap(at.x, at.y);
    await sleep(at ? 1500 : 200);
  }
}

// The game's output over about a second: how many blocks the game fed to the browser's sound
// and the loudest sample in them, read where SDL hands each block over.
async function listen(page) {
  await quiet(page, `(() => {
    const node = Module.SDL2?.audio?.scriptProcessorNode;
    if (!window.vevoOut && node) {
      const feed = node.onaudioprocess;
      window.vevoOut = { blocks: 0, loudest: 0 };
      window.vevoBlocks = [];
      node.onaudioprocess = (event) => {
        feed(event);
        const out = event.outputBuffer;
        let loudest = 0;
        for (let c = 0; c < out.numberOfChannels; ++c)
          for (const sample of out.getChannelData(c)) loudest = Math.max(loudest, Math.abs(sample));
        window.vevoOut.blocks++;
        window.vevoOut.loudest = Math.max(window.vevoOut.loudest, loudest);
        window.vevoBlocks.push([performance.now(), loudest]);
        if (window.vevoBlocks.length > 2000) window.vevoBlocks.shift();
      };
    }
    if (window.vevoOut) window.vevoOut = { blocks: 0, loudest: 0 };
    return !!window.vevoOut;
  })()`);
  await sleep(1000);
  return quiet(page, 'window.vevoOut');
}

// How many different colours a screenshot of the page holds, on a grid of points.
async function colours(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return quiet(page, `(async () => {
    const image = new Image();
    image.src = 'data:image/png;base64,${png}';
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
  })()`);
}

// The frames the page shows and when the game said it changed screens, on the page's own clock.
const frameTimer = `(() => {
  window.vevoFrames = [];
  window.vevoMarks = {};
  const tick = (t) => { window.vevoFrames.push(performance.now()); requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') window.vevoHiddenAt ??= performance.now();
  });
  const log = console.log.bind(console);
  console.log = (...parts) => {
    const text = String(parts[0]);
    if (/Screen changed from|Starting screen|Loading sounds for|Number of sounds loaded/.test(text))
      window.vevoMarks[text] ??= performance.now();
    log(...parts);
  };
})()`;

// The frames of a screen change: from the change to 2 s into the new screen.
async function changeFrames(page, from, to) {
  const { frames, marks } = await quiet(page, '({ frames: window.vevoFrames, marks: window.vevoMarks })');
  const change = marks[`[info] Screen changed from: ${from} to: ${to}`];
  const start = marks[`[info] Starting screen: ${to}`];
  if (change === undefined || start === undefined) throw new Error('the screen change was not seen');
  const gaps = [];
  for (let i = 1; i < frames.length; ++i)
    if (frames[i] > change && frames[i - 1] < start + 2000) gaps.push(frames[i] - frames[i - 1]);
  const sorted = [...gaps].sort((a, b) => a - b);
  const loaded = Object.keys(marks).find((text) => text.startsWith('[info] Number of sounds loaded') &&
    marks[text] > change);
  return {
    changeToStartMs: start - change,
    soundLoadingMs: marks[loaded] - marks[`[info] Loading sounds for screen ${to}`],
    firstFrameOfScreenMs: frames.find((t) => t > start) - start,
    longestFrameMs: sorted[sorted.length - 1],
    medianFrameMs: sorted[sorted.length >> 1],
    framesOver50Ms: gaps.filter((gap) => gap > 50).length,
  };
}

async function positions(page, names) {
  const found = {};
  for (const name of names) found[name] = await locate(page, name, 20_000);
  return found;
}

function sameLayout(turned, fresh, what) {
  for (const name of Object.keys(fresh)) {
    const a = turned[name];
    const b = fresh[name];
    if (Math.abs(a.x - b.x) > 2 || Math.abs(a.y - b.y) > 2)
      throw new Error(`${what}: ${name} at ${a.x.toFixed(0)},${a.y.toFixed(0)} after the turn, ` +
        `${b.x.toFixed(0)},${b.y.toFixed(0)} on a fresh load`);
    if (a.x < 0 || a.y < 0 || a.x > portrait.width || a.y > portrait.height)
      throw new Error(`${what}: ${name} off the page at ${a.x},${a.y}`);
  }
}

async function main() {
  if (!fs.existsSync(path.join(root, 'vevo.wasm'))) throw new Error(`no browser build in ${root}`);
  const server = await serve(root);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const address = `${origin}/index.html`;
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
    await page.setViewport(landscape);
    log = new Console(page);
    await page.evaluateOnNewDocument(frameTimer);

    const opened = Date.now();
    await page.goto(address);
    await log.waitFor(/First frame drawn/, 'the first frame');
    figures.firstFrameMs = Date.now() - opened;
    figures.sentMB = ['index.html', 'vevo.js', 'vevo.wasm', 'vevo.data']
      .reduce((sum, file) => sum + (server.sent.get(file) ?? 0), 0) / 1e6;
    figures.rawMB = ['index.html', 'vevo.js', 'vevo.wasm', 'vevo.data']
      .reduce((sum, file) => sum + fs.statSync(path.join(root, file)).size, 0) / 1e6;

    // The first gesture of the page: a touch on Play, once the menu takes presses.
    const play = await locate(page, 'PlayButton');
    figures.menuMs = Date.now() - opened;
    await page.touchscreen.tap(play.x, play.y);
    figures.soundAfterTap = await poll(page,
      `Module.SDL2?.audioContext?.state === 'running' && 'running'`,
      'the sound to run after the first touch', 5000).catch(() =>
      quiet(page, `Module.SDL2?.audioContext?.state ?? 'none'`));
    if (figures.soundAfterTap !== 'running')
      throw new Error(`the sound is ${figures.soundAfterTap} after the first touch`);
    // A first visit on this device: the earphone notice shows (and took that touch).
    if (await absent(page, 'Card')) throw new Error('no earphone notice on the first visit');
    const drawn = await colours(page);
    if (drawn < 16) throw new Error(`the menu looks blank: ${drawn} colours`);
    if (!(await absent(page, 'DTQuitButton'))) throw new Error('the page offers Quit');

    // The menu may have faded in still: Play is touched again until the game goes on.
    let reached = false;
    const screen1 = log.waitFor(/Starting screen: 1\b/, 'screen 1').then(() => { reached = true; });
    await touchUntil(page, 'PlayButton', async () => reached, 'screen 1');
    await screen1;
    await sleep(2500);
    figures.screenChange = await changeFrames(page, 0, 1);
    await poll(page, 'Module.vevoStored > 0', 'the save in the browser');

    // Hidden for real: another tab in front. Silent at once, whatever the overlay does.
    if (!(await absent(page, 'ResumeButton'))) throw new Error('paused too soon');
    figures.playing = await listen(page);
    if (!(figures.playing.blocks > 0 && figures.playing.loudest > 0.01))
      throw new Error(`screen 1 is silent before the hide: ${JSON.stringify(figures.playing)}`);
    const other = await browser.newPage();
    await other.bringToFront();
    await poll(page, `document.visibilityState === 'hidden'`, 'the page to be hidden', 5000);
    // (The game hears of it in an event of its own, which may come just after.)
    await log.waitFor(/Sent to the background/, 'the game to hear of the hide');
    figures.hidden = await listen(page);
    // What the sound device had mixed already still plays out: a block or two.
    figures.hidden.lastSoundAfterHideMs = await quiet(page, `(() => {
      const loud = window.vevoBlocks.filter(([t, m]) => t > window.vevoHiddenAt && m >= ${silence});
      return loud.length ? loud[loud.length - 1][0] - window.vevoHiddenAt : 0;
    })()`);
    figures.hidden.loudestLater = await quiet(page, `window.vevoBlocks
      .filter(([t]) => t > window.vevoHiddenAt + 150).reduce((m, [, l]) => Math.max(m, l), 0)`);
    if (!(figures.hidden.lastSoundAfterHideMs < 150 && figures.hidden.loudestLater < silence))
      throw new Error(`the hidden page still sounds: ${JSON.stringify(figures.hidden)}`);
    // Shown again: the pause overlay is up and the sound waits for Resume.
    await page.bringToFront();
    await poll(page, `document.visibilityState === 'visible'`, 'the page to show', 5000);
    await locate(page, 'ResumeButton', 10_000);
    figures.shown = await listen(page);
    if (!(figures.shown.blocks > 0 && figures.shown.loudest < silence))
      throw new Error(`the sound came back before Resume: ${JSON.stringify(figures.shown)}`);

    // Turned with the pause panel open: it fits as on a fresh portrait load.
    const pausePanel = ['ResumeButton', 'MainMenuButton'];
    await page.setViewport(portrait);
    await sleep(500);
    const turnedPause = await positions(page, pausePanel);
    await page.setViewport(landscape);
    await sleep(300);
    await touchUntil(page, 'ResumeButton', () => absent(page, 'ResumeButton'), 'Resume');
    figures.resumed = await listen(page);
    if (!(figures.resumed.loudest > 0.01))
      throw new Error(`no sound after Resume: ${JSON.stringify(figures.resumed)}`);
    await other.close();

    // The save kept: the reload offers Continue, with no earphone notice this time.
    await page.reload();
    await locate(page, 'ContinueButton');
    if (!(await absent(page, 'Card'))) throw new Error('the earphone notice shows again');
    // Turned on the menu: logo and buttons as a fresh portrait load puts them.
    const menu = ['DTLogo', 'ContinueButton', 'NewGameButton'];
    await page.setViewport(portrait);
    await sleep(500);
    const turnedMenu = await positions(page, menu);

    const fresh = await browser.newPage();
    await fresh.setViewport(portrait);
    const freshLog = new Console(fresh);
    await fresh.goto(address);
    sameLayout(turnedMenu, await positions(fresh, menu), 'the menu turned to portrait');
    await fresh.goto(`${address}?arg=--screen&arg=1`);
    await freshLog.waitFor(/Starting screen: 1\b/, 'screen 1 in portrait');
    await locate(fresh, 'PauseButton');
    await sleep(1500);
    await fresh.keyboard.press('Escape');
    sameLayout(turnedPause, await positions(fresh, pausePanel), 'the pause panel turned');
    await fresh.close();

    // A screen without sounds of its own finds its clip folder, empty.
    const quietScreen = await browser.newPage();
    const quietLog = new Console(quietScreen);
    await quietScreen.goto(`${address}?arg=--screen&arg=2`);
    await quietLog.waitFor(/Starting screen: 2\b/, 'screen 2');
    await sleep(500);
    await quietScreen.close();

    // A wrong argument says so on the page.
    const wrong = await browser.newPage();
    await wrong.goto(`${address}?arg=--bogus`);
    const said = await poll(wrong, `(() => {
      const text = document.getElementById('status').textContent;
      return getComputedStyle(document.getElementById('loading')).display !== 'none' &&
        text.includes('--bogus') && text;
    })()`, 'the message about --bogus on the page', 20_000);
    figures.wrongArgument = said.split('\n')[0];
    await wrong.close();

    // Offline: the worker keeps the page's files; with the server gone the page still plays.
    await poll(page, `navigator.serviceWorker.ready.then(() =>
      caches.keys()).then((names) => Promise.all(names.map((n) => caches.open(n).then((c) =>
      c.match('vevo.data'))))).then((found) => found.some(Boolean))`,
    'the offline worker to keep the files');
    await server.stop();
    log.offline = true;
    await page.setViewport(landscape);
    await page.reload();
    await locate(page, 'ContinueButton');
    figures.offline = 'loads and offers Continue with the server stopped';

    const unexpected = log.lines.concat(quietLog.lines).filter((line) => /folder not found/.test(line));
    if (unexpected.length) throw new Error(`unexpected lines:\n  ${unexpected.join('\n  ')}`);
    const errors = log.errors.concat(freshLog.errors, quietLog.errors);
    if (errors.length) throw new Error(`console errors:\n  ${errors.join('\n  ')}`);
    console.log(`browser test passed: ${JSON.stringify(figures, (key, value) =>
      typeof value === 'number' ? Number(value.toPrecision(4)) : value, 1)}`);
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
