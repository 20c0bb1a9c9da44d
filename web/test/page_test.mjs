// Loads the game's page in headless chromium at a phone's portrait viewport and plays it
// through real taps: home screen, start, elements into the bar, the first level to its end,
// then a reload that must find the level and stars where they were.
//   node web/test/page_test.mjs URL [--shots DIR]
// Prints one line per check and, at the end, the figures as one JSON line.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import path from 'node:path';

const url = process.argv[2];
const shotsAt = process.argv.indexOf('--shots');
const shots = shotsAt > 0 ? process.argv[shotsAt + 1] : null;
if (!url) {
  console.error('usage: node page_test.mjs URL [--shots DIR]');
  process.exit(2);
}

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  args: ['--enable-unsafe-swiftshader', '--no-sandbox'],
});
const context = await browser.newContext({
  viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
});
const page = await context.newPage();
const errors = [];
page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
page.on('console', (message) => {
  const text = message.text();
  if (text.includes('[error]')) errors.push(text);
});

// One call into the game's probe; JSON answers come back parsed.
async function probe(name, ...args) {
  return page.evaluate(([fn, a]) => {
    if (typeof Module === 'undefined' || !Module.calledRun) return undefined;
    const types = a.map((arg) => (typeof arg === 'number' ? 'number' : 'string'));
    const answer = Module.ccall(fn, 'string', types, a);
    return JSON.parse(answer);
  }, [name, args]);
}

async function until(what, test, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`gave up waiting for ${what}`);
    await page.waitForTimeout(50);
  }
}

// A game point (pixels from the bottom-left of the drawing buffer) in the page's CSS pixels.
async function toPage(point) {
  const box = await page.locator('#canvas').boundingBox();
  return {
    x: box.x + (point.x * box.width) / point.width,
    y: box.y + ((point.height - point.y) * box.height) / point.height,
  };
}

async function canvasPixels() {
  const png = await page.locator('#canvas').screenshot();
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return { width: image.width, height: image.height, data: Array.from(context.getImageData(0, 0, image.width, image.height).data) };
  }, png.toString('base64'));
}

// The colour around a game point in a screenshot (which has CSS pixels, top-left origin).
function colourAt(pixels, point) {
  const x = Math.round((point.x / point.width) * (pixels.width - 1));
  const y = Math.round(((point.height - point.y) / point.height) * (pixels.height - 1));
  const i = (y * pixels.width + x) * 4;
  return pixels.data.slice(i, i + 3);
}

// Distinct colours (in steps of 32 a channel) in a band of the screenshot.
function coloursIn(pixels, top, bottom) {
  const seen = new Set();
  for (let y = Math.floor(top * pixels.height); y < bottom * pixels.height; y += 3) {
    for (let x = 0; x < pixels.width; x += 3) {
      const i = (y * pixels.width + x) * 4;
      seen.add(`${pixels.data[i] >> 5},${pixels.data[i + 1] >> 5},${pixels.data[i + 2] >> 5}`);
    }
  }
  return seen.size;
}

async function shoot(name) {
  if (shots) await page.screenshot({ path: path.join(shots, `${name}.png`) });
}

async function tap(point, how = 'touch') {
  const at = await toPage(point);
  if (how === 'touch') await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
}

const figures = {};
try {
  if (shots) fs.mkdirSync(shots, { recursive: true });
  // Home screen: the first animation frame with the start button on show.
  await page.goto(url);
  const homeAt = await page.evaluate(() => new Promise((resolve) => {
    function look() {
      const ready = typeof Module !== 'undefined' && Module.calledRun &&
        Module.ccall('glint_start_button', 'string') !== 'null';
      if (ready) requestAnimationFrame(() => resolve(performance.now()));
      else requestAnimationFrame(look);
    }
    look();
  }));
  figures.home_first_frame_ms = Math.round(homeAt);
  check(true, `home screen after ${figures.home_first_frame_ms} ms`);
  const first = await probe('glint_state');
  check(first.main === 'MainUI' && first.level === 1 && first.stars === 0, `a new player starts on home at level 1: ${JSON.stringify(first)}`);
  const box = await page.locator('#canvas').boundingBox();
  const buffer = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  check(box.width === 390 && Math.abs(box.height - 844) < 1 && buffer[0] === 1170 && buffer[1] === 2532,
    `the canvas fills the viewport at the device's pixels: ${box.width}x${box.height} CSS, ${buffer[0]}x${buffer[1]} pixels`);
  await page.waitForTimeout(500);
  await shoot('home');
  const start = await probe('glint_start_button');
  let pixels = await canvasPixels();
  const green = colourAt(pixels, { ...start, x: start.x - start.width * 0.15 });
  check(green[1] > 150 && green[1] > green[0] + 40 && green[1] > green[2] + 40, `the start button is drawn green: rgb(${green})`);

  // Start, by touch: the first level's field. Browsers start sound on a gesture: this one.
  await tap(start, 'touch');
  const audio = await until('sound started', () => page.evaluate(() => {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    return context && context.state === 'running' ? context.state : null;
  }), 10).catch(() => 'not running');
  check(audio === 'running', `sound runs after the first tap: ${audio}`);
  await until('the field', async () => (await probe('glint_state')).main === 'FightUIView');
  const element = await until('an element in reach', () => probe('glint_element_point'));
  await page.waitForTimeout(300);
  await shoot('field');
  pixels = await canvasPixels();
  const fieldColours = coloursIn(pixels, 0.2, 0.6);
  check(fieldColours >= 12, `the field shows its objects: ${fieldColours} colours`);

  // One element into the bar, by mouse.
  await tap(element, 'mouse');
  const inBar = await until('the element in the bar', async () => {
    const bar = await probe('glint_bar');
    return bar && bar.length === 1 ? bar : null;
  });
  await page.waitForTimeout(600);  // it flies into its slot
  const barNow = (await probe('glint_bar'))[0];
  const before = colourAt(pixels, barNow);
  pixels = await canvasPixels();
  const after = colourAt(pixels, barNow);
  const change = Math.abs(after[0] - before[0]) + Math.abs(after[1] - before[1]) + Math.abs(after[2] - before[2]);
  check(inBar.length === 1 && change > 60, `the tapped element sits in the bar: rgb(${before}) became rgb(${after})`);
  await shoot('bar');

  // The rest of the level, tap by tap, until its result window opens; then next.
  let taps = 1;
  await until('the result window', async () => {
    const state = await probe('glint_state');
    if (state.popop.length > 0) return true;
    const point = await probe('glint_element_point');
    if (point) {
      await tap(point, 'mouse');
      taps++;
      await page.waitForTimeout(250);
    }
    return false;
  }, 60);
  // The page's host shows an advert as the level ends; it is closed as a player would, once its
  // close button unlocks.
  await page.waitForTimeout(500);
  await shoot('advert');
  const close = await until('the advert\'s close button', () => probe('glint_host_close'), 10);
  await tap(close, 'touch');
  await until('the advert gone', async () => (await probe('glint_host_close')) === null, 10);
  // A notice of newly unlocked objects may sit over the result window: it is taken first.
  await page.waitForTimeout(1500);  // the windows open and the stars count up
  await shoot('result');
  await until('the result window\'s next', async () => {
    const next = await probe('glint_window_button', 'btnNext');
    if (next) {
      await tap(next, 'touch');
      return true;
    }
    const sure = await probe('glint_window_button', 'btnSure');
    if (sure) {
      await tap(sure, 'touch');
      await page.waitForTimeout(800);
    }
    return false;
  }, 20);
  const won = await until('the next level', async () => {
    const state = await probe('glint_state');
    // The stars are credited as they fly to the counter, a moment after the window goes.
    return state.level === 2 && state.popop.length === 0 && state.stars > 0 ? state : null;
  }, 20);
  check(won.stars > 0, `level 1 won in ${taps} taps: level ${won.level}, ${won.stars} stars`);
  await until('the saves in IndexedDB', () => page.evaluate(() => Module.glintPersisted > 0), 10);
  await page.waitForTimeout(500);

  // A reload finds them.
  await page.reload();
  await until('home after the reload', () => probe('glint_start_button'), 30);
  const again = await probe('glint_state');
  check(again.level === won.level && again.stars === won.stars,
    `after a reload: level ${again.level}, ${again.stars} stars (were ${won.level}, ${won.stars})`);
  await shoot('home_after_reload');

  // The canvas follows the viewport: a larger phone, then one with a different pixel ratio.
  await page.setViewportSize({ width: 430, height: 932 });
  const resized = await until('the game at the new size', async () => {
    const point = await probe('glint_start_button');
    return point && point.width === 1290 && point.height === 2796 ? point : null;
  }, 10).catch(() => null);
  check(resized !== null, 'the game follows the viewport to 430x932 CSS pixels (1290x2796)');

  await tap(await until('home\'s start', () => probe('glint_start_button'), 10), 'touch');
  await until('the field of level 2', async () => (await probe('glint_state')).main === 'FightUIView', 20);
  await page.waitForTimeout(1000);
  // Escape is the back key: it closes the window on top, here the pause window the HUD's
  // pause button opened (in level 2: the first level's guide covers the HUD).
  await tap(await until('the pause button', () => probe('glint_ui_button', 'btnStop'), 10), 'touch');
  const paused = await until('the pause window', async () => {
    const state = await probe('glint_state');
    return state.popop.includes('PauseWindow') ? state : null;
  }, 10).catch(() => null);
  await page.waitForTimeout(500);
  await page.keyboard.press('Escape');
  const resumed = await until('the pause window gone', async () => (await probe('glint_state')).popop.length === 0, 10)
    .catch(() => false);
  check(paused !== null && resumed, 'the pause button pauses the level and Escape resumes it');

  // The mean frame at level 100, in a page of its own.
  const level = await context.newPage();
  await level.goto(url + (url.includes('?') ? '&' : '?') + 'field=100');
  await level.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun &&
    JSON.parse(Module.ccall('glint_state', 'string')).main === 'FightUIView', null, { timeout: 30000 });
  await level.waitForTimeout(3000);  // the drop settles
  await level.evaluate(() => Module.ccall('glint_frame_times', 'string'));
  await level.waitForTimeout(5000);
  const times = JSON.parse(await level.evaluate(() => Module.ccall('glint_frame_times', 'string')));
  figures.level100_frames = times.frames;
  figures.level100_mean_frame_ms = Math.round(times.mean_ms * 100) / 100;
  figures.level100_frames_per_second = Math.round(times.frames / 5);
  // How fast is a figure, not a check: it varies with the machine's load.
  const still = JSON.parse(await level.evaluate(() => Module.ccall('glint_state', 'string')));
  check(times.frames > 0 && still.main === 'FightUIView' && still.level === 100,
    `level 100 runs: ${times.frames} frames in 5 s, ${figures.level100_mean_frame_ms} ms each`);
  if (shots) await level.screenshot({ path: path.join(shots, 'level100.png') });
  await level.close();

  check(errors.length === 0, `no error in the page's log${errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''}`);
} catch (error) {
  check(false, error.message);
}
await browser.close();
console.log(JSON.stringify(figures));
console.log(failures === 0 ? 'page test passed' : `page test: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
