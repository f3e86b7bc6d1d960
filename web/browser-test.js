// Plays the built page in headless Chromium: waits for the first frame, keeps a screenshot of it, checks
// that frames advance, reloads into the board of level 1 (the saved statistics must survive), shoots by
// mouse, then by touch on a landscape page, and restarts the board by key.
// Run by scripts/web-test, which passes the page folder, the browser and where to put its output.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const [pageDir, browserPath, outDir] = process.argv.slice(2);
const FIRST_FRAME_GOAL_MS = 3000;
const LOAD_TIMEOUT_MS = 30000;
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

function serve(dir) {
  const server = http.createServer((request, response) => {
    const name = path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = path.join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Decodes an 8-bit RGB(A) PNG as the browser writes it; returns its width, height and pixels as RGBA.
function decodePng(buffer) {
  let offset = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset);
    const type = buffer.toString('ascii', offset + 4, offset + 8);
    const body = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels) throw new Error('unexpected PNG format');
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? line[x - channels] : 0, b = previous[x], c = x >= channels ? previous[x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[x] = (line[x] + predictor) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 4; ++k) pixels[(y * width + x) * 4 + k] = k < channels ? line[x * channels + k] : 255;
    }
    previous = line;
  }
  return { width, height, pixels };
}

// Distinct colours (reduced to 4 bits a channel) inside a rectangle of the image.
function colours(image, box) {
  const seen = new Set();
  for (let y = Math.floor(box.y); y < Math.floor(box.y + box.height); ++y) {
    for (let x = Math.floor(box.x); x < Math.floor(box.x + box.width); ++x) {
      const i = (y * image.width + x) * 4;
      seen.add((image.pixels[i] >> 4) << 8 | (image.pixels[i + 1] >> 4) << 4 | image.pixels[i + 2] >> 4);
    }
  }
  return seen.size;
}

// Pixels of the collect button's blue in the bottom band of the canvas: it replaces the aiming slider
// while the balls of a shot fly.
function collectPixels(image, box) {
  let count = 0;
  for (let y = Math.floor(box.y + box.height * 0.85); y < Math.floor(box.y + box.height); ++y) {
    for (let x = Math.floor(box.x); x < Math.floor(box.x + box.width); ++x) {
      const i = (y * image.width + x) * 4;
      if (image.pixels[i + 2] > 180 && image.pixels[i] < 120 && image.pixels[i + 1] < 160) ++count;
    }
  }
  return count;
}

function check(condition, message) {
  if (!condition) throw new Error(message);
  console.log('web-test: ok: ' + message);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function screenshot(page, outDir, name) {
  const file = path.join(outDir, name);
  await page.screenshot({ path: file });
  return { file, image: decodePng(fs.readFileSync(file)) };
}

async function openGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.reboundReady && window.reboundLaunch, { timeout: LOAD_TIMEOUT_MS });
  const ready = await page.evaluate(() => window.reboundReady);
  const box = await (await page.$('#canvas')).boundingBox();
  check(Math.abs(box.width / box.height - 9 / 16) < 0.01,
        `canvas ${box.width.toFixed(0)}x${box.height.toFixed(0)} is 9:16 on a page of ${page.viewport().width}x${page.viewport().height}`);
  return { ready, box };
}

// A shot as a player makes it: press in the middle of the board, drag up and to the left, hold, release.
async function shoot(pointer, box) {
  const x = box.x + box.width * 0.5, y = box.y + box.height * 0.6;
  const path = [];
  for (let step = 1; step <= 12; ++step) path.push([x - box.width * 0.15 * step / 12, y - box.height * 0.3 * step / 12]);
  await pointer.down(x, y);
  for (const [px, py] of path) await pointer.move(px, py);
  await sleep(300);
  await pointer.up(...path[path.length - 1]);
  await sleep(600);
}

async function checkShot(page, box, outDir, name, how) {
  const before = await screenshot(page, outDir, `before-${name}.png`);
  check(collectPixels(before.image, box) === 0, `no collect button before the ${how} shot`);
  await shoot(how === 'touch' ? touch(page) : mouse(page), box);
  const after = await screenshot(page, outDir, `${name}.png`);
  check(collectPixels(after.image, box) > 0, `the ${how} drag and release shot the balls (collect button on), ${after.file}`);
}

const mouse = (page) => ({
  down: async (x, y) => { await page.mouse.move(x, y); await page.mouse.down(); },
  move: (x, y) => page.mouse.move(x, y),
  up: async (x, y) => { await page.mouse.move(x, y); await page.mouse.up(); },
});

const touch = (page) => ({
  down: (x, y) => page.touchscreen.touchStart(x, y),
  move: (x, y) => page.touchscreen.touchMove(x, y),
  up: () => page.touchscreen.touchEnd(),
});

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const server = await serve(path.resolve(pageDir));
  const url = `http://127.0.0.1:${server.address().port}/`;
  // A profile of its own: the saves of this run start empty and never touch anybody's browser.
  const profile = fs.mkdtempSync(path.join(outDir, 'profile-'));
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: browserPath, headless: true, args,
                                           userDataDir: profile });
  const figures = [];
  try {
    const page = await browser.newPage();
    page.on('console', (message) => {
      const launch = /web: launch (\d+)/.exec(message.text());
      if (launch) page.evaluate((n) => { window.reboundLaunch = n; }, Number(launch[1])).catch(() => {});
    });
    page.on('pageerror', (error) => console.error('web-test: page error: ' + error.message));

    await page.setViewport({ width: 540, height: 960 });
    const first = await openGame(page, url);
    figures.push(`first frame ${first.ready.pageMs.toFixed(0)} ms after the page started loading`);
    check(first.ready.pageMs < FIRST_FRAME_GOAL_MS, `first frame within ${FIRST_FRAME_GOAL_MS} ms`);
    const home = await screenshot(page, outDir, 'first-screen.png');
    const shown = colours(home.image, first.box);
    check(shown >= 8, `the first screen is drawn (${shown} colours), ${home.file}`);

    const framesBefore = await page.evaluate(() => Module.frames);
    await sleep(500);
    const framesAfter = await page.evaluate(() => Module.frames);
    check(framesAfter > framesBefore, `frames advance (${framesBefore} -> ${framesAfter} in 0.5 s)`);
    const launch = await page.evaluate(() => window.reboundLaunch);
    check(launch === 1, 'the statistics count this as the first launch');

    // The debug board of level 1 by the page's arguments: the board's own controls, whatever the screens
    // in front of it. Saves are written back within about a second of a write; each reload comes after.
    const board = url + '?args=play-sheet+--level+1';
    await sleep(2000);
    const portrait = await openGame(page, board);
    const relaunch = await page.evaluate(() => window.reboundLaunch);
    check(relaunch === launch + 1, `the saved launch count survived the reload (${launch} -> ${relaunch})`);
    await checkShot(page, portrait.box, outDir, 'mouse-shot', 'mouse');
    await sleep(2000);
    await page.setViewport({ width: 1280, height: 720, hasTouch: true });
    const second = await openGame(page, board);
    figures.push(`first frame ${second.ready.pageMs.toFixed(0)} ms after a reload`);
    await checkShot(page, second.box, outDir, 'touch-shot', 'touch');
    // The restart key starts the board again, long after the code that built it has returned.
    await page.keyboard.press('r');
    await sleep(500);
    const restarted = await screenshot(page, outDir, 'restarted.png');
    check(collectPixels(restarted.image, second.box) === 0, `R restarted the board (aiming again), ${restarted.file}`);
    for (const line of figures) console.log('web-test: ' + line);
  } catch (error) {
    console.error('web-test: FAILED: ' + error.message);
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main();
