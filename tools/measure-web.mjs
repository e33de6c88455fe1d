// Measures the browser version on an emulated phone (412 x 915 at 2.6, touch) in Debian's headless
// chromium, with the CPU slowed 4x (a mid-range phone) and unslowed: time to the first frame drawn,
// the longest main-thread task after it and the total blocking time (tasks over 50 ms, until the game
// is idle), the frame times while a piece is dragged and while a merge chain plays (the time the
// browser's frame callback takes, and the gap between frames), the bytes transferred, and the JS heap
// and wasm memory at the end. A trace of the start splits its long tasks (over 50 ms) into the game's
// script, the wasm's compilation, the browser reading the canvas back for its software compositor
// (headless chromium composites on the CPU; a phone's GPU does not read the canvas back) and the rest.
// Usage: node tools/measure-web.mjs [--site build/web] [--modules build/web-test/node_modules]
//        [--compositor software|gpu]
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const option = (name, fallback) => {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const site = path.resolve(option('site', path.join(root, 'build/web')));
const modules = path.resolve(option('modules', path.join(root, 'build/web-test/node_modules')));
const { chromium } = createRequire(path.join(modules, '/'))('playwright-core');
const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true,
  serviceWorkers: 'block' };
// Placing a 1 at (3, 4) merges three times over: 1s, then 2s, then 3s.
const chain = { Hexagon: { bin: 0, hummer: 0, next: [1], score: 0, topScore: 0, undo: 0,
  cells: [[2, 4, 1], [3, 3, 1], [3, 5, 2], [4, 5, 2], [4, 4, 3], [4, 3, 3]].map(([i, j, v]) => ({ i, j, v })) } };

// Recorded in the page from its first script on: when the canvas is first drawn (cleared or drawn
// into), long tasks, the input delay of touches (Event Timing: from the touch to its handler's start),
// and each frame callback's start, length and count of WebGL calls.
function recorder() {
  window.measured = { firstFrame: null, tasks: [], frames: [], inputs: [] };
  const m = window.measured;
  m.glCalls = 0;
  const gl = WebGLRenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(gl)) {
    const original = Object.getOwnPropertyDescriptor(gl, name).value;
    if (typeof original !== 'function' || name === 'constructor') continue;
    const draws = ['clear', 'drawElements', 'drawArrays'].includes(name);
    gl[name] = function (...args) {
      ++m.glCalls;
      if (draws && m.firstFrame === null) m.firstFrame = performance.now();
      return original.apply(this, args);
    };
  }
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) m.tasks.push({ start: e.startTime, duration: e.duration });
  }).observe({ type: 'longtask', buffered: true });
  new PerformanceObserver((list) => {
    for (const e of list.getEntries())
      if (/^(touch|pointer)/.test(e.name)) m.inputs.push({ start: e.startTime, delay: e.processingStart - e.startTime });
  }).observe({ type: 'event', durationThreshold: 16, buffered: true });
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    const start = performance.now(), calls = m.glCalls;
    callback(time);
    m.frames.push({ time, start, length: performance.now() - start, calls: m.glCalls - calls });
  });
}

function serve() {
  const server = spawn('python3', [path.join(root, 'web/tools/serve.py'), site, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve) => server.stdout.on('data', (chunk) => {
    const found = /http:\/\/[\d.]+:\d+\//.exec(String(chunk));
    if (found) resolve({ origin: found[0], stop: () => server.kill() });
  }));
}

// The main thread's long tasks during the start, before and after its first animation frame, split
// by what they ran: milliseconds of script, wasm compilation, canvas readback and the rest.
function splitStart(events) {
  const named = events.find((e) => e.name === 'thread_name' && e.args.name === 'CrRendererMain');
  if (!named) return null;
  const main = events.filter((e) => e.pid === named.pid && e.tid === named.tid && e.ph === 'X');
  const first = Math.min(...main.filter((e) => e.name === 'FireAnimationFrame').map((e) => e.ts));
  const parts = { script: ['FunctionCall', 'EvaluateScript'], compile: ['v8.wasm.compileConsume'],
                  readback: ['GLES2::ReadPixels'] };
  const none = () => ({ tasks: 0, script: 0, compile: 0, readback: 0, other: 0 });
  const split = { before: none(), after: none() };
  for (const task of main.filter((e) => e.name === 'RunTask' && e.dur > 50000)) {
    const into = split[task.ts + task.dur <= first ? 'before' : 'after'];
    const inside = main.filter((e) => e !== task && e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur);
    let known = 0;
    for (const [part, names] of Object.entries(parts)) {
      // Outermost events only, so nested calls count once.
      const own = inside.filter((e) => names.includes(e.name) &&
        !inside.some((o) => o !== e && names.includes(o.name) && o.ts <= e.ts && o.ts + o.dur >= e.ts + e.dur));
      const ms = own.reduce((sum, e) => sum + e.dur, 0) / 1000;
      into[part] += ms;
      known += ms;
    }
    into.tasks += task.dur / 1000;
    into.other += Math.max(0, task.dur / 1000 - known);
  }
  return split;
}

// The start once more, traced (tracing slows it, so its times are not the ones reported above).
async function traceStart(browser, origin, slowdown) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  const events = [];
  cdp.on('Tracing.dataCollected', (d) => events.push(...d.value));
  const traced = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.start', { transferMode: 'ReportEvents',
    categories: 'toplevel,v8,v8.wasm,devtools.timeline,disabled-by-default-devtools.timeline,gpu' });
  await page.goto(`${origin}?test`);
  await page.waitForTimeout(6000);
  await cdp.send('Tracing.end');
  await traced;
  await context.close();
  return splitStart(events);
}

const percentile = (values, p) => {
  if (values.length === 0) return 0;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
};

async function measure(browser, origin, slowdown) {
  const context = await browser.newContext(phone);
  await context.addInitScript(recorder);
  await context.addInitScript((save) => {
    localStorage.setItem('zellory:/zellory/jsonData.txt', 't' + JSON.stringify(save));
  }, chain);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  const command = async (line) => (await page.evaluate((l) => window.zellory.command(l), line))
    .split('\n').filter(Boolean).map((l) => JSON.parse(l));
  const state = async () => (await command('state')).at(-1);
  const until = async (test) => {
    for (let k = 0; k < 600; ++k) {
      const s = await state().catch(() => null);
      if (s && test(s)) return s;
      await page.waitForTimeout(100);
    }
    throw new Error('the game did not get there');
  };
  const toPage = async (canvas) => {
    const [pixel] = await command(`screen ${canvas.x} ${canvas.y}`);
    return page.evaluate(({ x, y }) => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { x: r.left + (x * r.width) / c.width, y: r.top + ((c.height - y) * r.height) / c.height };
    }, pixel);
  };
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }] });
  const framesBetween = async (from, to) => (await page.evaluate(() => window.measured.frames))
    .filter((f) => f.start >= from && f.start <= to);
  const now = () => page.evaluate(() => performance.now());

  await page.goto(`${origin}?test`);
  while (!(await page.evaluate(() => window.measured.firstFrame))) await page.waitForTimeout(10);
  // A touch every 100 ms for 3 s from the first frame on, in a corner where nothing takes it.
  const corner = { x: 2, y: 2 };
  let touches = 0;
  for (const until = Date.now() + 3000; Date.now() < until; ++touches) {
    await touch('touchStart', corner);
    await touch('touchEnd', corner);
    await page.waitForTimeout(100);
  }
  await until((s) => s.state === 'MAIN_MENU');
  const start = await page.evaluate(() => {
    const m = window.measured;
    const touched = m.inputs.filter((e) => e.start >= m.firstFrame);
    const delays = touched.map((e) => e.delay);
    const worst = touched.reduce((w, e) => (!w || e.delay > w.delay ? e : w), null);
    // The task that draws the first frame ends just after it, before the picture shows: it is its own.
    const after = m.tasks.filter((t) => t.start >= m.firstFrame);
    const own = m.tasks.find((t) => t.start < m.firstFrame && t.start + t.duration > m.firstFrame);
    return { firstFrame: m.firstFrame, longest: Math.max(0, ...after.map((t) => t.duration)),
             own: own ? own.duration : 0,
             longTasks: after.map((t) => `+${Math.round(t.start - m.firstFrame)}: ${Math.round(t.duration)}`).join(', '),
             inputDelay: Math.max(0, ...delays), inputWorstAt: worst ? worst.start - m.firstFrame : 0,
             blocking: after.reduce((sum, t) => sum + Math.max(0, t.duration - 50), 0),
             before: m.tasks.filter((t) => t.start < m.firstFrame).reduce((sum, t) => sum + t.duration, 0) };
  });
  const tapAt = async (canvas) => {
    const p = await toPage(canvas);
    await page.touchscreen.tap(p.x, p.y);
    await page.waitForTimeout(1000);
  };
  const named = async (name) => {
    const [{ tree }] = await command('tree');
    const o = tree.find((x) => x.path.endsWith(`/${name}`) && x.interactable);
    if (o) await tapAt(o);
  };
  await named('AgreeButton');
  await named('SkipButton');
  await tapAt({ x: 210, y: 1300 });
  await until((s) => s.state === 'IN_GAME');
  await page.waitForTimeout(1500);
  if ((await state()).popup) await page.evaluate(() => history.back());
  await page.waitForTimeout(1000);

  // A drag: the piece carried around for two seconds, then let go where it started.
  const [{ piece }] = await command('piece');
  const finger = await toPage(piece[0]);
  const dragFrom = await now();
  await touch('touchStart', finger);
  for (let k = 1; k <= 60; ++k) {
    await touch('touchMove', { x: finger.x + 80 * Math.sin(k / 6), y: finger.y - 150 - 60 * Math.cos(k / 6) });
    await page.waitForTimeout(30);
  }
  await touch('touchMove', finger);
  await touch('touchEnd', finger);
  const dragged = await framesBetween(dragFrom, await now());
  await page.waitForTimeout(1000);

  // The merge chain, from the piece's landing until the board is still.
  const mergeFrom = await now();
  await command('place 3 4');
  await page.waitForTimeout(500);
  await until((s) => !s.isCombining);
  const merged = await framesBetween(mergeFrom, await now());
  const chained = await state();

  const memory = await page.evaluate(() => ({ heap: performance.memory ? performance.memory.usedJSHeapSize : 0,
    wasm: window.wasmMemory ? window.wasmMemory.buffer.byteLength : 0 }));
  const transferred = await page.evaluate(() => [...performance.getEntriesByType('navigation'),
    ...performance.getEntriesByType('resource')].reduce((sum, e) => sum + e.transferSize, 0));
  await context.close();
  const times = (frames) => {
    const lengths = frames.map((f) => f.length);
    const gaps = frames.slice(1).map((f, k) => f.time - frames[k].time);
    const drawn = frames.filter((f) => f.calls > 0).map((f) => f.calls);
    return { frames: frames.length, p50: percentile(lengths, 50), p95: percentile(lengths, 95),
             longest: Math.max(0, ...lengths), gapP95: percentile(gaps, 95), calls: percentile(drawn, 50) };
  };
  return { slowdown, ...start, touches, drag: times(dragged), merge: times(merged), chainValue: chained.MaxCellValue,
           transferred, ...memory };
}

// Headless chromium composites on the CPU by default and reads the canvas back for it every frame;
// `--compositor gpu` composites through its GPU process on SwiftShader, as a phone's GPU does.
const compositing = option('compositor', 'software') === 'gpu'
  ? ['--use-gl=angle', '--use-angle=swiftshader', '--enable-gpu-rasterization', '--ignore-gpu-blocklist']
  : ['--disable-gpu'];
const server = await serve();
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: [...compositing, '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--enable-unsafe-swiftshader', '--enable-precise-memory-info'],
});
try {
  for (const slowdown of [4, 1]) {
    const r = { ...await measure(browser, server.origin, slowdown),
                split: await traceStart(browser, server.origin, slowdown) };
    const ms = (v) => `${v.toFixed(1)} ms`;
    const frames = (f) => `${f.frames} frames, callback p50 ${ms(f.p50)}, p95 ${ms(f.p95)}, longest ${ms(f.longest)}; ` +
      `gap p95 ${ms(f.gapP95)}; WebGL calls in a drawn frame p50 ${f.calls}`;
    console.log(`CPU slowed ${slowdown}x:`);
    console.log(`  first frame        ${ms(r.firstFrame)} after the page's start (long tasks before it: ${ms(r.before)})`);
    console.log(`  after it           longest task ${ms(r.longest)}, total blocking time ${ms(r.blocking)} ` +
      `(the first frame's own task: ${ms(r.own)})`);
    console.log(`  long tasks         ms after the first frame: ms long (${r.longTasks})`);
    console.log(`  touches            ${r.touches} in the 3 s after the first frame, longest input delay ${ms(r.inputDelay)} ` +
      `(${ms(r.inputWorstAt)} after the first frame)`);
    for (const when of ['before', 'after']) {
      const p = r.split && r.split[when];
      if (p) console.log(`  ${when} 1st rAF     long tasks ${ms(p.tasks)}: script ${ms(p.script)}, wasm compilation ` +
        `${ms(p.compile)}, canvas readback ${ms(p.readback)}, other ${ms(p.other)}`);
    }
    console.log(`  dragging           ${frames(r.drag)}`);
    console.log(`  merge chain        ${frames(r.merge)} (up to value ${r.chainValue})`);
    console.log(`  transferred        ${(r.transferred / 1e3).toFixed(0)} kB`);
    console.log(`  memory             JS heap ${(r.heap / 1e6).toFixed(1)} MB, wasm ${(r.wasm / 1e6).toFixed(1)} MB`);
  }
} finally {
  await browser.close();
  server.stop();
}
