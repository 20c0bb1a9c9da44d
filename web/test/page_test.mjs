// Loads the game's page in headless chromium at a phone's portrait viewport and plays it
// through real taps: home screen, start, elements into the bar, the first level to its end,
// then a reload that must find the level and stars where they were. Also: the wasm blocked
// (the error screen, then its retry), the WebGL context lost and restored, the page hidden in a
// level, a phone turned sideways, and at the end an offline reload with the server stopped
// (GLINT_WEB_SERVER_PID names it).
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
const DOWNLOAD_LIMIT = 6e6;  // bytes over the wire for a first visit
const errors = [];
function watchErrors(target) {
  target.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
  target.on('console', (message) => {
    const text = message.text();
    if (text.includes('[error]')) errors.push(text);
  });
}

// Playwright's own evaluate counts as a user gesture, which would let the page start sound
// without a tap: everything read from the page goes through the devtools protocol without one.
const sessions = new Map();
async function quiet(target, fn, arg) {
  if (!sessions.has(target)) sessions.set(target, await target.context().newCDPSession(target));
  const answer = await sessions.get(target).send('Runtime.evaluate', {
    expression: `(${fn.toString()})(${JSON.stringify(arg === undefined ? null : arg)})`,
    awaitPromise: true, returnByValue: true, userGesture: false,
  });
  if (answer.exceptionDetails) throw new Error(`in the page: ${answer.exceptionDetails.exception?.description ?? answer.exceptionDetails.text}`);
  return answer.result.value;
}

// A screenshot through the devtools protocol: Playwright's own also counts as a gesture.
async function capture(target, clip) {
  if (!sessions.has(target)) sessions.set(target, await target.context().newCDPSession(target));
  const shot = await sessions.get(target).send('Page.captureScreenshot',
    { format: 'png', ...(clip ? { clip: { ...clip, scale: 1 } } : {}) });
  return Buffer.from(shot.data, 'base64');
}

// The bytes each response brought over the wire (gzipped where the server sent it so).
const transferred = new Map();
function countDownload(target) {
  target.on('requestfinished', async (request) => {
    const sizes = await request.sizes().catch(() => null);
    if (sizes) transferred.set(new URL(request.url()).pathname, sizes.responseBodySize);
  });
}

const page = await context.newPage();
watchErrors(page);
countDownload(page);

// One call into the game's probe; JSON answers come back parsed.
async function probeIn(target, name, ...args) {
  return quiet(target, ([fn, a]) => {
    if (typeof Module === 'undefined' || !Module.calledRun) return undefined;
    const types = a.map((arg) => (typeof arg === 'number' ? 'number' : 'string'));
    const answer = Module.ccall(fn, 'string', types, a);
    return JSON.parse(answer);
  }, [name, args]);
}
const probe = (name, ...args) => probeIn(page, name, ...args);

async function until(what, test, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error(`gave up waiting for ${what}`);
    await page.waitForTimeout(50);
  }
}

// Where the canvas is, in CSS pixels (Playwright's own boundingBox would count as a gesture).
function canvasBox(target = page) {
  return quiet(target, () => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
}

// A game point (pixels from the bottom-left of the drawing buffer) in the page's CSS pixels.
async function toPage(point) {
  const box = await canvasBox();
  return {
    x: box.x + (point.x * box.width) / point.width,
    y: box.y + ((point.height - point.y) * box.height) / point.height,
  };
}

async function canvasPixels() {
  const png = await capture(page, await canvasBox());
  return quiet(page, async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return { width: image.width, height: image.height, data: Array.from(context.getImageData(0, 0, image.width, image.height).data) };
  }, png.toString('base64'));
}

// Whether the start button around `start` is drawn in its green.
async function startIsGreen(start) {
  const colour = colourAt(await canvasPixels(), { ...start, x: start.x - start.width * 0.15 });
  return { green: colour[1] > 150 && colour[1] > colour[0] + 40 && colour[1] > colour[2] + 40, colour };
}

// The colour around a game point in a screenshot (which has CSS pixels, top-left origin).
function colourAt(pixels, point) {
  const x = Math.round((point.x / point.width) * (pixels.width - 1));
  const y = Math.round(((point.height - point.y) / point.height) * (pixels.height - 1));
  const i = (y * pixels.width + x) * 4;
  return pixels.data.slice(i, i + 3);
}

function shown(target, selector) {
  return quiet(target, (s) => {
    const element = document.querySelector(s);
    return element !== null && getComputedStyle(element).display !== 'none';
  }, selector);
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
  if (shots) fs.writeFileSync(path.join(shots, `${name}.png`), await capture(page));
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
  const homeAt = await quiet(page, () => new Promise((resolve) => {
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
  await page.waitForTimeout(300);  // the last responses are counted
  const download = [...transferred.values()].reduce((sum, bytes) => sum + bytes, 0);
  figures.download_bytes = download;
  figures.download_files = Object.fromEntries([...transferred].map(([name, bytes]) => [name.replace(/^\//, ''), bytes]));
  check(download > 0 && download <= DOWNLOAD_LIMIT,
    `a first visit downloads ${(download / 1e6).toFixed(2)} MB (at most ${DOWNLOAD_LIMIT / 1e6} MB): ` +
    [...transferred].filter(([, bytes]) => bytes > 50000).map(([name, bytes]) => `${name.replace(/^\//, '')} ${(bytes / 1e6).toFixed(2)} MB`).join(', '));
  check(!(await shown(page, '#loader')) && !(await shown(page, '#error')), 'the loading screen is gone with the first frame');
  const first = await probe('glint_state');
  check(first.main === 'MainUI' && first.level === 1 && first.stars === 0, `a new player starts on home at level 1: ${JSON.stringify(first)}`);
  const box = await canvasBox();
  const buffer = await quiet(page, () => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  check(box.width === 390 && Math.abs(box.height - 844) < 1 && buffer[0] === 1170 && buffer[1] === 2532,
    `the canvas fills the viewport at the device's pixels: ${box.width}x${box.height} CSS, ${buffer[0]}x${buffer[1]} pixels`);
  await page.waitForTimeout(500);
  await shoot('home');
  const start = await probe('glint_start_button');
  const drawn = await startIsGreen(start);
  check(drawn.green, `the start button is drawn green: rgb(${drawn.colour})`);
  let pixels;

  // The WebGL context lost: the box says so; restored: everything is made again and drawn.
  await quiet(page, () => {
    window.testLoseContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.testLoseContext.loseContext();
  });
  const lostBox = await until('the context-lost box', () => shown(page, '#lost'), 5).catch(() => false);
  await shoot('context_lost');
  await page.waitForTimeout(300);
  await quiet(page, () => window.testLoseContext.restoreContext());
  const redrawn = await until('home drawn again', async () => !(await shown(page, '#lost')) &&
    (await startIsGreen(await probe('glint_start_button'))).green, 10).catch(() => false);
  check(lostBox && redrawn, `the WebGL context lost shows its box (${lostBox}); restored, home is drawn again (${redrawn})`);

  // Browsers start sound on a real gesture only: nothing before the first tap may start it.
  const before = await quiet(page, () => ({
    sound: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none',
    active: navigator.userActivation.hasBeenActive,
  }));
  check(before.sound === 'suspended' && !before.active,
    `sound waits for the first tap: ${before.sound}, the page activated: ${before.active}`);
  // Start, by touch: the first level's field; this tap starts the sound.
  await tap(start, 'touch');
  const audio = await until('sound started', () => quiet(page, () => {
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
  const empty = colourAt(pixels, barNow);
  pixels = await canvasPixels();
  const after = colourAt(pixels, barNow);
  const change = Math.abs(after[0] - empty[0]) + Math.abs(after[1] - empty[1]) + Math.abs(after[2] - empty[2]);
  check(inBar.length === 1 && change > 60, `the tapped element sits in the bar: rgb(${empty}) became rgb(${after})`);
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
  // The page's host may show an advert as the level ends (its policy decides); it is closed as
  // a player would, once its close button unlocks. A notice of newly unlocked objects may sit
  // over the result window: it is taken first.
  await page.waitForTimeout(1500);  // the windows open and the stars count up
  await shoot('result');
  await until('the result window\'s next', async () => {
    const close = await probe('glint_host_close');
    if (close) {
      await tap(close, 'touch');
      await page.waitForTimeout(800);
      return false;
    }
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
  }, 40);
  let last = null;
  const won = await until('the next level', async () => {
    // An advert as the next level starts, or a notice that opened over the result window late.
    const close = await probe('glint_host_close');
    if (close) await tap(close, 'touch');
    for (const name of ['btnSure', 'btnNext']) {
      const button = close ? null : await probe('glint_window_button', name);
      if (button) {
        await tap(button, 'touch');
        await page.waitForTimeout(800);
        break;
      }
    }
    const state = last = await probe('glint_state');
    // The stars are credited as they fly to the counter, a moment after the window goes.
    return state.level === 2 && state.popop.length === 0 && state.stars > 0 ? state : null;
  }, 30).catch((error) => { throw new Error(`${error.message}: ${JSON.stringify(last)}`); });
  check(won.stars > 0, `level 1 won in ${taps} taps: level ${won.level}, ${won.stars} stars`);
  // Every write copied to IndexedDB, and nothing more asked for a moment after.
  for (let idle = 0; idle < 2;) {
    idle = (await quiet(page, () => Module.glintPersisted > 0 && !Module.glintPersisting)) ? idle + 1 : 0;
    await page.waitForTimeout(400);
  }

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

  // The page hidden in a level pauses it as the pause button does.
  const setHidden = (hidden) => quiet(page, (h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await setHidden(false);
  const pausedHidden = await until('the pause window after hiding', async () => {
    const state = await probe('glint_state');
    return state.popop.includes('PauseWindow') ? state : null;
  }, 10).catch(() => null);
  check(pausedHidden !== null, `hiding the page pauses the level: ${JSON.stringify(pausedHidden && pausedHidden.popop)}`);
  await page.waitForTimeout(500);
  await page.keyboard.press('Escape');
  await until('the pause window gone', async () => (await probe('glint_state')).popop.length === 0, 10).catch(() => false);

  // A name typed with a character the page's cut font lacks: the whole font comes, and the
  // line is measured (and drawn) in it.
  const rare = '\u4e93\u4e94';  // a rare character beside a common one
  const fontAsked = page.waitForRequest((request) => /\/glintbox\.[0-9a-f]+\.ttc$/.test(request.url()), { timeout: 10000 })
    .catch(() => null);
  const boxes = await probe('glint_text_ink', rare);
  const fontRequest = await fontAsked;
  const whole = await until('the line in the whole font', async () => {
    const line = await probe('glint_text_ink', rare);
    return line && line.ink !== boxes.ink ? line : null;
  }, 20).catch(() => null);
  check(fontRequest !== null && whole !== null && whole.ink > 0,
    `a typed character the cut font lacks fetches the whole font (${fontRequest ? 'asked' : 'not asked'}): ` +
    `its line has ${boxes && boxes.ink} ink in the cut font, ${whole && whole.ink} in the whole one`);

  // A phone turned sideways is asked to turn back.
  await page.setViewportSize({ width: 844, height: 390 });
  const turn = await until('the rotate hint', () => shown(page, '#rotate'), 5).catch(() => false);
  await shoot('landscape');
  await page.setViewportSize({ width: 430, height: 932 });
  const upright = !(await shown(page, '#rotate'));
  check(turn && upright, `landscape on a phone shows the rotate hint (${turn}), portrait hides it (${upright})`);

  // Level 100 in a page of its own: its first three seconds (the drop), then five at rest.
  const level = await context.newPage();
  watchErrors(level);
  await level.goto(url + (url.includes('?') ? '&' : '?') + 'field=100');
  await until('level 100', async () => (await probeIn(level, 'glint_state'))?.main === 'FightUIView', 30);
  await probeIn(level, 'glint_frame_times');
  await level.waitForTimeout(3000);
  const drop = await probeIn(level, 'glint_frame_times');
  figures.level100_first3s_frames_per_second = Math.round(drop.frames / 3);
  figures.level100_first3s_mean_frame_ms = Math.round(drop.mean_ms * 100) / 100;
  figures.level100_first3s_longest_frame_ms = Math.round(drop.longest_ms * 100) / 100;
  await level.waitForTimeout(5000);
  const times = await probeIn(level, 'glint_frame_times');
  figures.level100_frames = times.frames;
  figures.level100_mean_frame_ms = Math.round(times.mean_ms * 100) / 100;
  figures.level100_frames_per_second = Math.round(times.frames / 5);
  // How fast is a figure, not a check: it varies with the machine's load.
  console.log(`level 100, the game's own work a frame: first 3 s ${figures.level100_first3s_mean_frame_ms} ms mean, ` +
    `${figures.level100_first3s_longest_frame_ms} ms longest, ${figures.level100_first3s_frames_per_second} frames a second; ` +
    `then ${figures.level100_mean_frame_ms} ms mean, ${figures.level100_frames_per_second} frames a second`);
  const still = await probeIn(level, 'glint_state');
  check(times.frames > 0 && still.main === 'FightUIView' && still.level === 100,
    `level 100 runs: ${times.frames} frames in 5 s, ${figures.level100_mean_frame_ms} ms each`);
  if (shots) await level.screenshot({ path: path.join(shots, 'level100.png') });
  await level.close();

  // The wasm blocked, in a context of its own (no offline copy yet): the error screen names
  // it; once it can be fetched, the retry button starts the game.
  const blockedContext = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  const blocked = await blockedContext.newPage();
  await blockedContext.route('**/*.wasm', (route) => route.abort());
  await blocked.goto(url);
  await until('the error screen', () => shown(blocked, '#error'), 20).catch(() => false);
  const named = await quiet(blocked, () => document.getElementById('error').innerText);
  if (shots) await blocked.screenshot({ path: path.join(shots, 'error.png') });
  await blockedContext.unroute('**/*.wasm');
  await blocked.locator('#retry').tap();
  const retried = await until('home after the retry', () => probeIn(blocked, 'glint_start_button'), 30).catch(() => null);
  check(/\.wasm/.test(named) && retried !== null,
    `the wasm blocked shows the error screen (${JSON.stringify(named.replace(/\s+/g, ' '))}); retry reaches home (${retried !== null})`);
  await blockedContext.close();

  // Offline: the service worker kept this build; with the server stopped a reload still plays.
  const kept = await until('the offline copy', () => quiet(page, async () => {
    if (!navigator.serviceWorker) return false;
    await navigator.serviceWorker.ready;
    return navigator.serviceWorker.controller !== null;
  }), 20).catch(() => false);
  const server = Number(process.env.GLINT_WEB_SERVER_PID || 0);
  if (server > 0) process.kill(server);
  await context.setOffline(true);
  await page.reload();
  const offline = await until('home offline', () => probe('glint_start_button'), 30).catch(() => null);
  await page.waitForTimeout(500);
  const offlineDrawn = offline ? await startIsGreen(offline) : { green: false };
  await shoot('offline');
  check(kept && server > 0 && offlineDrawn.green,
    `offline (server stopped: ${server > 0}), a reload plays from the kept copy: home drawn (${offlineDrawn.green})`);

  check(errors.length === 0, `no error in the page's log${errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''}`);
} catch (error) {
  check(false, error.message);
}
await browser.close();
console.log(JSON.stringify(figures));
console.log(failures === 0 ? 'page test passed' : `page test: ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
