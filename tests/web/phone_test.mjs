// The browser version on an emulated phone in Debian's chromium: it starts on the main screen, a
// board is chosen by a tap, a piece is dragged onto the board by touch, a reload finds the game where
// it was, the service worker controls the page and an offline reload still starts the game. A name is
// typed with the phone's keyboard, and a lost game is shared. A new game's piece lies above the banner
// where a finger can take it (412 x 915 and 360 x 800, also after a restart), the bars keep to the
// screen's edges and safe insets, a quit leaves a way back, and coins, stocks, settings and the board
// are in the browser's storage at once after a merge, a booster used and bought, a reward and a setting.
// A "#replay=" link of a game the desktop program's bot played ends on that game's board.
// Usage: node phone_test.mjs --site build/web --modules DIR/node_modules --out DIR --zellory PROGRAM
// Exits 77 (skipped) when the site has not been built.
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const option = (name, fallback) => {
  const at = process.argv.indexOf(`--${name}`);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const site = path.resolve(option('site', path.join(here, '../../build/web')));
const modules = path.resolve(option('modules', path.join(here, 'node_modules')));
const out = path.resolve(option('out', path.join(here, '../../build/web-test')));
const zellory = path.resolve(option('zellory', path.join(here, '../../build/bin/zellory')));
if (!fs.existsSync(path.join(site, 'index.html'))) {
  console.log(`no browser build in ${site} (make web): skipped`);
  process.exit(77);
}
const { chromium } = createRequire(path.join(modules, '/'))('playwright-core');
fs.mkdirSync(out, { recursive: true });
// The test serves a copy of the site, into which it deploys a new build halfway.
const served = path.join(out, 'site');
fs.rmSync(served, { recursive: true, force: true });
fs.cpSync(site, served, { recursive: true, preserveTimestamps: true });

const phone = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };
const liftCanvasUnits = 1.4 * 192;  // a dragged piece rides this far above the finger
const started = Date.now();
let failures = 0;

function step(text) {
  console.log(`[${((Date.now() - started) / 1000).toFixed(1)} s] ${text}`);
}
function check(ok, text) {
  console.log(`${ok ? 'ok    ' : 'FAILED'} ${text}`);
  if (!ok) failures += 1;
  return ok;
}

// The site's own server (the one `make serve-web` runs) on a free loopback port.
async function serve() {
  const server = spawn('python3', [path.join(here, '../../web/tools/serve.py'), served, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const origin = await new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      const found = /http:\/\/[\d.]+:\d+\//.exec(String(chunk));
      if (found) resolve(found[0]);
    });
    server.on('exit', () => reject(new Error('the server stopped')));
  });
  return { origin, stop: () => server.kill() };
}

// Driver commands through the page's test hook; each answer line is one JSON value.
async function command(page, line) {
  const text = await page.evaluate((l) => window.zellory.command(l), line);
  return text.split('\n').filter(Boolean).map((l) => JSON.parse(l));
}
async function state(page) {
  return (await command(page, 'state')).at(-1);
}
// Also rides over the page reloading itself (a new build taking over).
async function waitForState(page, test, what, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const s = await page.evaluate(() => {
      try {
        const lines = window.zellory.command('state').split('\n').filter(Boolean);
        return lines.length ? JSON.parse(lines.at(-1)) : null;
      } catch (e) {
        return null;
      }
    }).catch(() => null);
    if (s && test(s)) return s;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(100);
  }
}
const onMainScreen = (s) => s.state === 'MAIN_MENU' && s.screens.includes('main');

// Reference canvas units (origin bottom left) to the page's CSS pixels, through the game's camera.
async function toPage(page, canvas) {
  const [pixel] = await command(page, `screen ${canvas.x} ${canvas.y}`);
  return page.evaluate(({ x, y }) => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.left + (x * r.width) / c.width, y: r.top + ((c.height - y) * r.height) / c.height };
  }, pixel);
}

// Where the active control whose path ends with `name` is on the page; null when none is shown.
async function placeOf(page, name) {
  const [{ tree }] = await command(page, 'tree');
  const o = tree.find((x) => x.path.endsWith(`/${name}`) && x.interactable);
  return o ? toPage(page, { x: o.x, y: o.y }) : null;
}
// Taps that control as a player would; false when none is shown.
async function tapNamed(page, name, tap) {
  const at = await placeOf(page, name);
  if (!at) return false;
  await tap(at.x, at.y);
  await page.waitForTimeout(800);
  return true;
}
// A first visit shows the privacy policy, then offers the tutorial: agree, and skip it.
async function agreeAndSkip(page, tap) {
  await page.waitForTimeout(800);
  if (await tapNamed(page, 'AgreeButton', tap)) await tapNamed(page, 'SkipButton', tap);
}

// The finger down is point 1; `others` are further fingers down at the same time.
async function touch(cdp, type, point, others = []) {
  const down = type === 'touchEnd' ? [] : [{ x: point.x, y: point.y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: [...down, ...others] });
}

// Presses the piece, lifts it, then steers so that its first hexagon comes over the tile. Meanwhile a
// second finger taps the pause button, which must be ignored (one finger plays).
async function dragPieceOnto(page, cdp, i, j) {
  const pause = { ...(await placeOf(page, 'PauseButton')), id: 2 };
  const [{ piece }] = await command(page, 'piece');
  const [tile] = await command(page, `tile ${i} ${j}`);
  let finger = await toPage(page, piece[0]);
  await touch(cdp, 'touchStart', finger);
  for (let k = 1; k <= 5; ++k) {
    await touch(cdp, 'touchMove', { x: finger.x, y: finger.y - k * 8 });
    await page.waitForTimeout(30);
  }
  finger = { x: finger.x, y: finger.y - 40 };
  await touch(cdp, 'touchStart', finger, [pause]);
  await page.waitForTimeout(50);
  await touch(cdp, 'touchMove', finger);  // the second finger lifts: it is no longer among the points
  await page.waitForTimeout(200);
  const [{ piece: lifted }] = await command(page, 'piece');
  const from = await toPage(page, lifted[0]);
  const to = await toPage(page, tile);
  const target = { x: finger.x + (to.x - from.x), y: finger.y + (to.y - from.y) };
  for (let k = 1; k <= 12; ++k) {
    const f = k / 12;
    await touch(cdp, 'touchMove', { x: finger.x + (target.x - finger.x) * f, y: finger.y + (target.y - finger.y) * f });
    await page.waitForTimeout(25);
  }
  await page.waitForTimeout(150);
  await touch(cdp, 'touchEnd', target);
}

// A new game's piece lies above the advert banner, and a finger put where it is drawn lifts it.
async function checkNewGamePiece(page, cdp, label) {
  const [{ piece }] = await command(page, 'piece');
  const [{ tree }] = await command(page, 'tree');
  const banner = tree.find((o) => o.path.startsWith('AdvertCanvas/') && o.path.endsWith('/Banner'));
  const bannerTop = banner.y + banner.h / 2;
  const lowest = Math.min(...piece.map((h) => h.y));
  check(piece.length > 0 && lowest > bannerTop + 40,
    `${label}: the new game's piece lies above the banner (piece at ${lowest}, banner top at ${bannerTop})`);
  // The bars keep to the screen's edges: the banner along the bottom, the pause button near the top.
  const pause = tree.find((o) => o.path.endsWith('/PauseButton'));
  const bannerBottom = (await toPage(page, { x: banner.x, y: banner.y - banner.h / 2 })).y;
  const pauseTop = (await toPage(page, { x: pause.x, y: pause.y + pause.h / 2 })).y;
  const height = page.viewportSize().height;
  check(Math.abs(bannerBottom - height) < 1 && pauseTop > 0 && pauseTop < height * 0.06,
    `${label}: the banner is on the bottom edge and the top bar at the top (banner bottom at ${bannerBottom}, ` +
    `pause button top at ${pauseTop} of ${height} CSS pixels)`);
  if (piece.length === 0) return;
  const finger = await toPage(page, piece[0]);
  await touch(cdp, 'touchStart', finger);
  for (let k = 1; k <= 6; ++k) {
    await touch(cdp, 'touchMove', { x: finger.x, y: finger.y - k * 8 });
    await page.waitForTimeout(30);
  }
  await page.waitForTimeout(150);
  const [{ piece: lifted }] = await command(page, 'piece');
  await touch(cdp, 'touchMove', finger);
  await touch(cdp, 'touchEnd', finger);
  await page.waitForTimeout(600);
  check(lifted.length > 0 && lifted[0].y - piece[0].y > liftCanvasUnits * 0.8,
    `${label}: a finger on the piece's drawn place picks it up (${piece[0].y} -> ${lifted.length && lifted[0].y})`);
}

// A smaller phone: a new board and a restarted one both deal their piece where a finger can take it.
async function checkSmallPhone(browser, origin) {
  step('a new game on a 360 x 800 phone');
  const context = await browser.newContext({ ...phone, viewport: { width: 360, height: 800 } });
  try {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const tap = (x, y) => page.touchscreen.tap(x, y);
    await page.goto(`${origin}?test`);
    await waitForState(page, onMainScreen, 'the main screen of the small phone');
    await agreeAndSkip(page, tap);
    await tap(...Object.values(await toPage(page, { x: 210, y: 1300 })));
    await waitForState(page, (s) => s.state === 'IN_GAME', 'a new game on the small phone');
    await page.waitForTimeout(2000);
    await page.evaluate(() => history.back());  // the first game's help
    await page.waitForTimeout(800);
    await page.screenshot({ path: path.join(out, 'newgame-360x800.png') });
    await checkNewGamePiece(page, cdp, '360 x 800');
    await tapNamed(page, 'PauseButton', tap);
    await tapNamed(page, 'ResetButton', tap);
    await tapNamed(page, 'ConfirmButton', tap);
    await waitForState(page, (s) => s.state === 'IN_GAME' && s.cellsOnField <= 3 && s.queue.length > 0,
      'a restarted game').catch(() => null);
    await page.waitForTimeout(1500);
    await checkNewGamePiece(page, cdp, '360 x 800, restarted');

    step('quitting from the main screen');
    await tapNamed(page, 'PauseButton', tap);
    await tapNamed(page, 'HomeButton', tap);
    await waitForState(page, onMainScreen, 'the main screen');
    await tapNamed(page, 'QuitButton', tap);
    await tapNamed(page, 'QuitRequest/QuitButton', tap);
    await page.waitForTimeout(500);
    const closed = await page.evaluate(() => {
      const note = document.getElementById('note').getBoundingClientRect();
      return { stage: getComputedStyle(document.getElementById('stage')).visibility, top: note.top,
               bottom: note.bottom, words: document.getElementById('note').textContent.trim() };
    });
    check(closed.stage === 'hidden' && closed.top > 800 * 0.3 && closed.bottom < 800 * 0.7 && closed.words === '\u21bb',
      `a quit leaves the page showing the replay sign in the middle, not a frozen frame (${JSON.stringify(closed)})`);
    await page.touchscreen.tap(180, 400);
    await waitForState(page, onMainScreen, 'the game started again by a tap');
    check(true, 'a tap after quitting starts the game again');
  } finally {
    await context.close();
  }
}

// The desktop program's bot plays a game; the page opened with its record after "#replay=" watches it
// at 4x to the board, piece and score it ended with, and a page with a bad record starts as usual.
async function checkReplayLink(browser, origin) {
  step('a game watched through a #replay= link');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zellory-replay-'));
  let game;
  try {
    execFileSync(zellory, ['--headless', '--bot', 'greedy', '--games', '1', '--board', 'CustomField_1', '--seed', '6',
      '--data-dir', folder], { stdio: 'ignore', timeout: 60000 });
    game = JSON.parse(fs.readFileSync(path.join(folder, 'jsonData.txt'), 'utf8')).CustomField_1;
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    const tap = (x, y) => page.touchscreen.tap(x, y);
    await page.goto(`${origin}?test#replay=${game.bestRecord}`);
    await waitForState(page, (s) => s.state === 'REPLAY', 'the replay the link opens');
    await agreeAndSkip(page, tap);
    await tapNamed(page, 'ReplaySpeedButton', tap);
    await tapNamed(page, 'ReplaySpeedButton', tap);
    check((await state(page)).replay.speed === 4, 'two taps on the speed make the replay run at 4x');
    await waitForState(page, (s) => s.replay && s.replay.ended && !s.isCombining, 'the end of the replay', 150);
    await page.waitForTimeout(1500);
    const end = await state(page);
    const shown = end.shown.flatMap((column, i) => column.map((v, j) => [i, j, v])).filter(([, , v]) => v > 0);
    check(JSON.stringify(shown) === JSON.stringify(game.cells.map((c) => [c.i, c.j, c.v])) &&
          JSON.stringify(end.queue) === JSON.stringify(game.next) && end.Score === game.score,
      `the replay ends on the game's board, piece and score (${end.Score} of ${game.score})`);
    await page.screenshot({ path: path.join(out, 'phone-replay.png') });
    await tapNamed(page, 'ReplayCloseButton', tap);
    await waitForState(page, onMainScreen, 'the main screen after the replay');

    await page.goto(`${origin}?test#replay=**`);
    await page.reload();
    await waitForState(page, onMainScreen, 'the main screen of a bad link');
    check((await state(page)).replay === null && await logSays(page,
      'The game in the link is not watched (the record is not base64url); the game starts as usual'),
      'a bad link is told in the log and the game starts as usual');
  } finally {
    await context.close();
  }
}

// What the browser's storage holds, read in the same turn of the page's event loop as the game's state:
// no frame runs between the two reads.
async function storedNow(page) {
  return page.evaluate(() => {
    const lines = window.zellory.command('state').split('\n').filter(Boolean);
    const preferences = localStorage.getItem('zellory:/zellory/preferences.json');
    const boards = localStorage.getItem('zellory:/zellory/jsonData.txt');
    return { state: JSON.parse(lines.at(-1)), ints: preferences ? JSON.parse(preferences.substring(1)).ints : {},
             boards: boards ? JSON.parse(boards.substring(1)) : {} };
  });
}
const boosterNames = ['Hammer', 'Undo', 'Bin'];
const startStock = 1;
const storedCells = (boards) => JSON.stringify((boards.Hexagon ? boards.Hexagon.cells : [])
  .map((c) => [c.i, c.j, c.v]).sort());
const stateCells = (s) => JSON.stringify(s.grid.flatMap((column, i) => column.map((v, j) => [i, j, v]))
  .filter((c) => c[2] > 0).sort());
// The storage holds what the game shows: coins, every stock, sound and music, and the board.
function checkStored(kept, what) {
  const { state: s, ints } = kept;
  const stocks = boosterNames.map((b) => [ints[b] ?? startStock, s.boosters[b]]);
  check(ints.coins === s.coins && stocks.every(([a, b]) => a === b) &&
        (ints.SfxOn ?? 1) === (s.sound === 'on' ? 1 : 0) && (ints.MusicOn ?? 1) === (s.music === 'on' ? 1 : 0) &&
        storedCells(kept.boards) === stateCells(s),
    `${what}: the browser's storage holds it at once (coins ${ints.coins}/${s.coins}, stocks ${JSON.stringify(stocks)}, ` +
    `sound ${ints.SfxOn}/${s.sound})`);
}
// The move is over: no group merging, no popup, and the new hexagons dropped (the game saves then).
async function settled(page, what) {
  await page.waitForTimeout(600);
  const s = await waitForState(page, (x) => !x.isCombining && x.popup === null, what).catch(() => null);
  await page.waitForTimeout(1500);
  return s && state(page);
}

// Coins, stocks and settings are in the browser's storage as soon as the game shows them, and a reload
// brings them back: after a merge, a booster used, one bought, a video's reward and a changed setting.
async function checkKeptThroughReloads(browser, origin) {
  step('coins, stocks and settings through reloads');
  const context = await browser.newContext(phone);
  try {
    const boards = { Hexagon: { bin: 0, cells: [{ i: 3, j: 3, v: 1 }, { i: 3, j: 4, v: 1 }], hummer: 0, next: [1],
      score: 0, topScore: 0, undo: 0 } };
    await context.addInitScript((save) => {
      if (sessionStorage.getItem('seeded')) return;
      sessionStorage.setItem('seeded', '1');
      localStorage.setItem('zellory:/zellory/jsonData.txt', 't' + JSON.stringify(save));
      localStorage.setItem('zellory:/zellory/preferences.json', 't' + JSON.stringify({ ints: { coins: 300 }, texts: {} }));
    }, boards);
    const page = await context.newPage();
    const tap = (x, y) => page.touchscreen.tap(x, y);
    const open = async () => {
      await waitForState(page, onMainScreen, 'the main screen');
      await agreeAndSkip(page, tap);
      await waitForState(page, (s) => onMainScreen(s) && s.popup === null, 'the main screen at rest');
      await tap(...Object.values(await toPage(page, { x: 210, y: 1300 })));
      await waitForState(page, (s) => s.state === 'IN_GAME', 'the saved game');
      await page.waitForTimeout(1500);
      const s = await state(page);
      if (s.popup === 'help') await page.evaluate(() => history.back());
      return settled(page, 'the game at rest');
    };
    await page.goto(`${origin}?test`);
    const start = await open();

    // The merge: a third 1 beside the two.
    await command(page, 'place 3 5');
    const merged = await settled(page, 'the merge');
    const afterMerge = await storedNow(page);
    check(merged && merged.MaxCellValue > start.MaxCellValue,
      `the placed hexagon merged (highest value ${start.MaxCellValue} -> ${merged && merged.MaxCellValue})`);
    checkStored(afterMerge, 'a merge');

    const stock = (await state(page)).boosters.Bin;
    await tapNamed(page, 'BinButton', tap);
    await settled(page, 'the bin');
    const used = await storedNow(page);
    check(used.state.boosters.Bin === stock - 1, `the bin was used from its stock (${stock} -> ${used.state.boosters.Bin})`);
    checkStored(used, 'a booster used');

    await tapNamed(page, 'BinButton', tap);  // none left: the popup offers one for coins
    await tapNamed(page, 'UseButton', tap);
    await settled(page, 'the bought bin');
    const bought = await storedNow(page);
    check(bought.state.coins < used.state.coins, `a bin bought with coins (${used.state.coins} -> ${bought.state.coins})`);
    checkStored(bought, 'a booster bought');

    await command(page, 'ads fill');
    await tapNamed(page, 'ShopButton', tap);
    await tapNamed(page, 'WatchVideoButton', tap);
    await page.waitForTimeout(6000);  // the video runs to its end, and the reward comes as it closes
    await tapNamed(page, 'VideoCloseButton', tap);
    const rewarded = await waitForState(page, (s) => s.coins > bought.state.coins, 'the video\'s reward', 40)
      .catch(() => null);
    check(rewarded !== null, `a watched video pays coins (${bought.state.coins} -> ${rewarded && rewarded.coins})`);
    await page.waitForTimeout(500);
    checkStored(await storedNow(page), 'a reward');
    await tapNamed(page, 'Shop/CloseButton', tap);

    await tapNamed(page, 'PauseButton', tap);
    await tapNamed(page, 'SettingsButton', tap);
    await tapNamed(page, 'SoundButton', tap);
    const set = await storedNow(page);
    check(set.state.sound === 'off', `the sound is switched off (${set.state.sound})`);
    checkStored(set, 'a setting');

    await page.reload();
    const back = await open();
    const same = (a, b) => a && b && a.coins === b.coins && JSON.stringify(a.boosters) === JSON.stringify(b.boosters) &&
      a.sound === b.sound && a.music === b.music && stateCells(a) === stateCells(b);
    check(same(back, set.state), `a reload brings back coins, stocks, settings and the board ` +
      `(${JSON.stringify(back && [back.coins, back.boosters, back.sound])} for ` +
      `${JSON.stringify([set.state.coins, set.state.boosters, set.state.sound])})`);
  } finally {
    await context.close();
  }
}

// A new build on the server: a changed page and a service worker naming a new cache.
function deployUpdate() {
  const page = path.join(served, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<title>Zellory</title>', '<title>Zellory next</title>'));
  const cached = JSON.parse(/const files = (\[.*\]);/.exec(fs.readFileSync(path.join(served, 'sw.js'), 'utf8'))[1]);
  const made = spawnSync('python3', [path.join(here, '../../web/tools/service_worker.py'),
    path.join(here, '../../web/sw.js'), served, ...cached.filter((f) => f !== './')]);
  if (made.status !== 0) throw new Error(`service_worker.py failed: ${made.stderr}`);
}
async function cacheNames(page) {
  return page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('zellory-')));
}

// The leaderboard's request layer through the browser's fetch: an answer, an HTTP error, no answer.
async function checkRequests(page, origin) {
  const fetched = async (url) => {
    const atOnce = (await command(page, `fetch ${url}`)).find((line) => 'status' in line);
    if (atOnce) return atOnce;
    for (let k = 0; k < 100; ++k) {
      await page.waitForTimeout(50);
      const answer = (await command(page, 'frames 0')).find((line) => 'status' in line);
      if (answer) return answer;
    }
    throw new Error(`no answer for ${url}`);
  };
  step('requests through fetch');
  const ok = await fetched(`${origin}manifest.webmanifest`);
  check(ok.status === 200 && !ok.httpError && !ok.networkError && JSON.parse(ok.text).name === 'Zellory',
    'a request is answered');
  const missing = await fetched(`${origin}no-such-file`);
  check(missing.status === 404 && missing.httpError && !missing.networkError, 'an error status is an HTTP error');
  const refused = await fetched('http://127.0.0.1:9/');
  check(refused.networkError && !refused.httpError, 'no answer is a network error');
}

// A desktop browser: a landscape window at device scale 1, played with the mouse.
async function checkDesktop(browser, origin) {
  step('a desktop browser with a mouse');
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  try {
    const page = await context.newPage();
    await page.goto(`${origin}?test`);
    await waitForState(page, onMainScreen, 'the main screen on the desktop');
    await agreeAndSkip(page, (x, y) => page.mouse.click(x, y));
    const board = await toPage(page, { x: 210, y: 1300 });
    await page.mouse.click(board.x, board.y);
    const s = await waitForState(page, (x) => x.state === 'IN_GAME', 'a game chosen by a click').catch(() => null);
    check(s !== null && s.key === 'Hexagon', 'a click chooses a board');
    await page.screenshot({ path: path.join(out, 'desktop.png') });
  } finally {
    await context.close();
  }
}

// A saved Hexagon game with every place taken but (3, 3), and one hexagon waiting: placing it fills the
// board, and the game is lost. No three equal numbers touch the free place.
function almostFullBoard() {
  const places = [[2, 3, 4], [0, 1, 2, 3, 4, 5, 6], [0, 1, 2, 3, 4, 5, 6, 7], [0, 1, 2, 3, 4, 5, 6, 7],
    [0, 1, 2, 3, 4, 5, 6, 7], [0, 1, 2, 3, 4, 5, 6, 7], [1, 2, 3, 4, 5, 6, 7], [3, 4, 5]];
  const cells = places.flatMap((row, i) => row.map((j) => ({ i, j, v: ((i * 2 + j) % 6) + 1 })))
    .filter((c) => c.i !== 3 || c.j !== 3);
  return { Hexagon: { bin: 0, cells, hummer: 0, next: [7], score: 500, topScore: 500, undo: 0 } };
}
const logSays = async (page, text) =>
  (await command(page, 'log 100')).some((l) => l.log && l.log.some((line) => line.text === text));

// The leaderboard's name popup: the field takes the phone's keyboard through the page's text box.
async function checkTyping(page, tap) {
  step('typing a name with the phone\'s keyboard');
  check(await tapNamed(page, 'LeaderboardButton', tap), 'the main screen shows the leaderboard button');
  const asked = await waitForState(page, (s) => s.leaderboard.namePopup, 'the name popup').catch(() => null);
  check(asked !== null, 'the leaderboard asks for a name first');
  const [{ tree }] = await command(page, 'tree');
  const field = tree.find((o) => o.path.endsWith('/InputName/Username'));
  await tap(...Object.values(await toPage(page, { x: field.x, y: field.y })));
  await page.waitForTimeout(500);
  const focus = () => page.evaluate(() => document.activeElement && document.activeElement.id);
  const focused = await focus();
  check(focused === 'typing', `a tap on the name field opens the phone's keyboard (the focus is on "${focused}")`);
  await page.keyboard.type('Zoë Player');
  await page.keyboard.press('Backspace');
  await page.waitForTimeout(300);
  const typed = (await state(page)).leaderboard;
  const box = await page.evaluate(() => document.getElementById('typing').value);
  check(typed.name === 'Zoë Playe' && typed.nameFocused && box === typed.name,
    `the name field holds what was typed (${JSON.stringify(typed.name)}; the page's text box ${JSON.stringify(box)})`);
  await page.keyboard.press('Enter');
  await page.waitForTimeout(300);
  const ended = (await state(page)).leaderboard;
  const left = await focus();
  check(!ended.nameFocused && ended.name === 'Zoë Playe' && left !== 'typing',
    `Enter ends the typing (field focused: ${ended.nameFocused}, page focus on "${left}")`);
  await tapNamed(page, 'InputName/CloseButton', tap);
  await waitForState(page, onMainScreen, 'the main screen after the name popup');
}

// A lost game shared twice: headless chromium has no share sheet, so the picture is downloaded and the
// text copied; then through a share sheet that takes files, as a phone's does.
async function checkSharing(page, tap) {
  step('losing a game');
  await page.touchscreen.tap(...Object.values(await toPage(page, { x: 210, y: 1300 })));
  await waitForState(page, (s) => s.state === 'IN_GAME' && s.cellsOnField === 51, 'the saved, almost full board');
  await command(page, 'place 3 3');
  const lost = await waitForState(page, (s) => s.screens.includes('gameOver'), 'the game-over screen').catch(() => null);
  if (!check(lost !== null, 'a full board loses the game')) return;
  await page.waitForTimeout(1500);  // the screen comes in

  step('sharing without a share sheet');
  await page.evaluate(() => {
    window.copied = [];
    Object.defineProperty(navigator, 'share', { value: undefined, configurable: true });
    Object.defineProperty(navigator, 'clipboard', {
      value: { writeText: async (text) => { window.copied.push(text); } }, configurable: true });
  });
  const [download] = await Promise.all([page.waitForEvent('download', { timeout: 15000 }).catch(() => null),
    tapNamed(page, 'ShareButton', tap)]);
  const picture = download ? fs.readFileSync(await download.path()) : Buffer.alloc(0);
  check(download !== null && download.suggestedFilename() === 'Screenshot.png' &&
        picture.subarray(1, 4).toString() === 'PNG',
    `the card picture is downloaded (${download && download.suggestedFilename()}, ${picture.length} bytes)`);
  await page.waitForTimeout(500);
  const copied = await page.evaluate(() => window.copied);
  check(copied.length === 1 && copied[0].includes(String(lost.TopScore)),
    `the share text is copied (${JSON.stringify(copied)})`);
  const [{ tree }] = await command(page, 'tree');
  const shareNote = tree.find((o) => o.path.endsWith('/ShareNote'));
  const banner = tree.find((o) => o.path.startsWith('AdvertCanvas/') && o.path.endsWith('/Banner'));
  const noteText = tree.find((o) => o.path.endsWith('/ShareNote/Text'));
  check(noteText && noteText.text === 'Text copied. Picture downloaded.',
    `the note says the picture was downloaded (${noteText && JSON.stringify(noteText.text)})`);
  check(shareNote && (!banner || shareNote.y - shareNote.h / 2 >= banner.y + banner.h / 2),
    `the game shows its note above the banner (${shareNote && shareNote.y - shareNote.h / 2}, ` +
    `banner top ${banner && banner.y + banner.h / 2})`);
  check(await logSays(page, 'The share picture was downloaded and the text copied'), 'the frame heard how it ended');

  step('sharing through a share sheet');
  await page.evaluate(() => {
    window.shared = [];
    Object.defineProperty(navigator, 'canShare', {
      value: (data) => !!data.files && data.files.every((f) => f.type === 'image/png'), configurable: true });
    Object.defineProperty(navigator, 'share', {
      value: async (data) => {
        window.shared.push({ text: data.text, files: data.files.map((f) => ({ name: f.name, type: f.type, size: f.size })) });
      },
      configurable: true });
  });
  let downloads = 0;
  page.on('download', () => { downloads += 1; });
  await page.waitForTimeout(4500);  // the note goes away
  await tapNamed(page, 'ShareButton', tap);
  await page.waitForTimeout(1000);
  const shared = await page.evaluate(() => window.shared);
  const file = shared.length === 1 && shared[0].files.length === 1 ? shared[0].files[0] : {};
  check(file.name === 'Screenshot.png' && file.type === 'image/png' && file.size > 1000 &&
        shared[0].text.includes(String(lost.TopScore)) && downloads === 0,
    `the share sheet gets the card picture as a file and the text (${JSON.stringify(shared)}, ${downloads} downloads)`);
  check(await logSays(page, 'Shared through the browser\'s share sheet'), 'the frame heard the sheet closing');
}

// A fresh phone whose storage holds an almost lost game: a name typed, then the game lost and shared.
async function checkTypingAndSharing(browser, origin) {
  const context = await browser.newContext(phone);
  try {
    await context.addInitScript((save) => {
      if (sessionStorage.getItem('seeded')) return;
      sessionStorage.setItem('seeded', '1');
      localStorage.setItem('zellory:/zellory/jsonData.txt', 't' + JSON.stringify(save));
    }, almostFullBoard());
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('console', (m) => {
      if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) errors.push(m.text());
    });
    const tap = (x, y) => page.touchscreen.tap(x, y);
    await page.goto(`${origin}?test&online=${encodeURIComponent(origin)}&token=testtoken0123456789abcd`);
    await waitForState(page, onMainScreen, 'the main screen of a fresh phone');
    await agreeAndSkip(page, tap);
    await checkTyping(page, tap);
    await checkSharing(page, tap);
    await page.screenshot({ path: path.join(out, 'phone-shared.png') });
    check(errors.length === 0, `no errors in the fresh phone's page ${JSON.stringify(errors)}`);
  } finally {
    await context.close();
  }
}

// A page hidden in the middle of a move, as phones put a game away: the storage read in the same task,
// with no frame in between, holds the move's settled board, never its cells before the merge.
async function checkHidingMidMove(browser, origin) {
  step('hiding the page in the middle of a merge');
  const context = await browser.newContext(phone);
  try {
    const lone = { bin: 0, cells: [{ i: 6, j: 1, v: 1 }], hummer: 0, next: [1, 1], score: 0, topScore: 0, undo: 0 };
    await context.addInitScript((save) => {
      if (sessionStorage.getItem('seeded')) return;
      sessionStorage.setItem('seeded', '1');
      localStorage.setItem('zellory:/zellory/jsonData.txt', 't' + JSON.stringify(save));
    }, { Hexagon: lone });
    const page = await context.newPage();
    const tap = (x, y) => page.touchscreen.tap(x, y);
    await page.goto(`${origin}?test&online=${encodeURIComponent(origin)}&token=testtoken0123456789abcd`);
    await waitForState(page, onMainScreen, 'the main screen of a phone with a game kept');
    await agreeAndSkip(page, tap);
    await tap(...Object.values(await toPage(page, { x: 210, y: 1300 })));
    await waitForState(page, (s) => s.state === 'IN_GAME' && s.key === 'Hexagon', 'the kept game');
    await page.waitForTimeout(1000);
    // The piece of two 1s lands beside the lone 1: three 1s touch and merge into a 2. Each frame is
    // looked at until the merge plays; the page hides then.
    const caught = await page.evaluate(() => new Promise((resolve) => {
      window.zellory.command('place 4 1');
      const until = performance.now() + 5000;
      const look = () => {
        const s = JSON.parse(window.zellory.command('state').split('\n').filter(Boolean).at(-1));
        if (!s.isCombining && performance.now() < until) {
          requestAnimationFrame(look);
          return;
        }
        window.dispatchEvent(new Event('pagehide'));
        resolve({ merging: s.isCombining, score: s.Score, stored: localStorage.getItem('zellory:/zellory/jsonData.txt') });
      };
      requestAnimationFrame(look);
    }));
    const board = caught.stored ? JSON.parse(caught.stored.substring(1)).Hexagon : null;
    check(caught.merging && caught.score === 0, `the page hides while the merge plays (score ${caught.score} shown)`);
    check(board && JSON.stringify(board.cells) === JSON.stringify([{ i: 4, j: 1, v: 2 }]) && board.score === 2 &&
          board.next.length > 0,
      `the storage of a page hidden mid-move holds the merged board and its piece (${JSON.stringify(board)})`);
  } finally {
    await context.close();
  }
}

async function run() {
  const server = await serve();
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--enable-unsafe-swiftshader'],
  });
  try {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    // Failed loads are the requests the test makes on purpose.
    page.on('console', (m) => {
      if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) errors.push(m.text());
    });
    const cdp = await context.newCDPSession(page);
    // The leaderboard is pointed at the site's own server, where its requests find nothing.
    const url = `${server.origin}?test&online=${encodeURIComponent(server.origin)}&token=testtoken0123456789abcd`;

    step(`loading ${url}`);
    await page.goto(url);
    await waitForState(page, onMainScreen, 'the main screen');
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height, ratio: devicePixelRatio };
    });
    check(Math.abs(canvas.width - canvas.cssWidth * canvas.ratio) <= 1 &&
          Math.abs(canvas.height - canvas.cssHeight * canvas.ratio) <= 1 && canvas.cssWidth === 412,
      `the canvas fills the phone's width and is drawn at device pixels (${JSON.stringify(canvas)})`);
    const files = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((e) => /zellory\.[0-9a-f]{16}\./.test(e.name))
      .map((e) => ({ name: e.name, sent: e.encodedBodySize, size: e.decodedBodySize })));
    const headers = async (address) => (await page.request.get(address)).headers();
    const wasm = files.find((f) => f.name.endsWith('.wasm'));
    const [named, pageHeaders] = wasm ? [await headers(wasm.name), await headers(server.origin)] : [{}, {}];
    check(files.length === 3 && files.every((f) => f.sent < f.size * 0.6) &&
          (named['cache-control'] || '').includes('immutable') && pageHeaders['cache-control'] === 'no-cache',
      `the game's files come compressed under content names, kept for long; the page is revalidated ` +
      `(${JSON.stringify(files.map((f) => [f.sent, f.size]))}, ${named['cache-control']}, ${pageHeaders['cache-control']})`);
    // Headless chromium sometimes lets sound start without a gesture, so only the state after a touch is checked.
    const audioBefore = await page.evaluate(() => window.zellory.audioStates());
    check(audioBefore.length > 0, `sound is set up (${audioBefore} before the first touch)`);

    step('agreeing to the privacy policy and skipping the tutorial');
    await agreeAndSkip(page, (x, y) => page.touchscreen.tap(x, y));
    step('tapping the Hexagon board');
    await page.touchscreen.tap(...Object.values(await toPage(page, { x: 210, y: 1300 })));
    await waitForState(page, (s) => s.state === 'IN_GAME' && s.key === 'Hexagon', 'the game');
    check((await page.evaluate(() => window.zellory.audioStates())).includes('running'),
      'sound runs after the first touch');
    await page.waitForTimeout(3000);
    step('the back gesture closes the first game\'s help');
    await page.evaluate(() => history.back());
    await page.waitForTimeout(1000);
    const before = await state(page);
    check(before.state === 'IN_GAME' && before.queue.length > 0, `in play with a piece queued (${before.screens})`);
    await page.screenshot({ path: path.join(out, 'newgame-412x915.png') });
    await checkNewGamePiece(page, cdp, '412 x 915');

    step('dragging the piece onto the board by touch');
    let played = before;
    for (const [i, j] of [[3, 3], [2, 3], [3, 2], [4, 4]]) {
      await dragPieceOnto(page, cdp, i, j);
      await page.waitForTimeout(1500);
      played = await state(page);
      if (played.cellsOnField > before.cellsOnField) break;
    }
    check(played.state === 'IN_GAME', `a second finger on the pause button was ignored (${played.state})`);
    check(played.cellsOnField > before.cellsOnField && JSON.stringify(played.grid) !== JSON.stringify(before.grid),
      `the board changed (${before.cellsOnField} -> ${played.cellsOnField} cells)`);
    await page.screenshot({ path: path.join(out, 'phone.png') });

    step('a still screen');
    const frameNow = async () => (await command(page, 'frame')).find((line) => 'frame' in line).frame;
    const pauseButton = await placeOf(page, 'PauseButton');
    await page.waitForTimeout(1500);
    const firstFrame = await frameNow();
    await page.waitForTimeout(1000);
    const stillFrames = (await frameNow()) - firstFrame;
    check(stillFrames < 30, `a still board runs few frames (${stillFrames} in a second)`);

    // Nothing but the input itself may wake the game here: state is read only afterwards.
    step('a tap on the still screen pauses, Escape resumes');
    await page.waitForTimeout(1000);
    await page.touchscreen.tap(pauseButton.x, pauseButton.y);
    await page.waitForTimeout(1000);
    const tappedPause = (await state(page)).state;
    await page.waitForTimeout(1000);
    await page.keyboard.press('Escape');
    await page.waitForTimeout(1000);
    check(tappedPause === 'PAUSED' && (await state(page)).state === 'IN_GAME',
      `a tap and Escape reach the still game (${tappedPause})`);
    await page.keyboard.press('Escape');
    await page.waitForTimeout(1000);
    const paused = (await state(page)).state;
    await page.keyboard.press('Escape');
    await page.waitForTimeout(1000);
    check(paused === 'PAUSED' && (await state(page)).state === 'IN_GAME', `Escape is the back key (${paused})`);

    step('hiding the page');
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    await page.waitForTimeout(300);
    const hiddenAudio = await page.evaluate(() => window.zellory.audioStates());
    await page.evaluate(() => window.dispatchEvent(new Event('pageshow')));
    await page.waitForTimeout(300);
    const shownAudio = await page.evaluate(() => window.zellory.audioStates());
    check(hiddenAudio.every((a) => a === 'suspended') && shownAudio.includes('running'),
      `a hidden page is silent and sound comes back with it (${hiddenAudio} -> ${shownAudio})`);
    check((await state(page)).state === 'IN_GAME', 'the game goes on when the page shows again');

    step('losing WebGL and getting it back');
    const drawn = (await page.screenshot()).length;
    await page.evaluate(async () => {
      const lose = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      lose.loseContext();
      await new Promise((resolve) => setTimeout(resolve, 300));
      lose.restoreContext();
    });
    await page.waitForTimeout(800);
    const redrawn = (await page.screenshot()).length;
    // A blank canvas compresses to a small fraction of a drawn board.
    check(redrawn > drawn * 0.7, `the board is drawn again after WebGL came back (${drawn} -> ${redrawn} bytes of PNG)`);

    step('turning the phone');
    const canvasBox = () => page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { left: r.left, width: r.width, height: r.height, pixels: [c.width, c.height] };
    });
    await page.setViewportSize({ width: 915, height: 412 });
    await page.waitForTimeout(500);
    const turned = await canvasBox();
    check(Math.abs(turned.width - 412 * 1080 / 1920) < 1 && turned.height === 412 &&
          Math.abs(turned.left - (915 - turned.width) / 2) < 1 && turned.pixels[1] === Math.round(412 * 2.6),
      `a landscape window shows the portrait game between bars (${JSON.stringify(turned)})`);
    await page.setViewportSize(phone.viewport);
    await page.waitForTimeout(500);
    const upright = await canvasBox();
    check(upright.width === 412 && upright.height === 915 && upright.pixels[0] === 1071,
      `turned back, the game fills the phone again (${JSON.stringify(upright)})`);

    step('a screen with a notch and a gesture bar');
    const insets = async (top, bottom) => {
      await page.evaluate(([t, b]) => {
        document.documentElement.style.setProperty('--safe-top', `${t}px`);
        document.documentElement.style.setProperty('--safe-bottom', `${b}px`);
      }, [top, bottom]);
      await page.setViewportSize({ width: 412, height: 914 });  // as the browser does when the insets change
      await page.waitForTimeout(300);
      await page.setViewportSize(phone.viewport);
      await page.waitForTimeout(700);
    };
    await insets(44, 34);
    const [{ tree: inset }] = await command(page, 'tree');
    const edge = async (name, side) => {
      const o = inset.find((x) => x.path.endsWith(name));
      return (await toPage(page, { x: o.x, y: o.y + side * o.h / 2 })).y;
    };
    const pauseTop = await edge('/PauseButton', 1), bannerBottom = await edge('Safe/Banner', -1);
    await page.screenshot({ path: path.join(out, 'phone-insets.png') });
    check(pauseTop >= 44 && Math.abs(bannerBottom - (915 - 34)) < 1,
      `the top bar keeps below the notch and the banner above the gesture bar (pause button top at ${pauseTop}, ` +
      `banner bottom at ${bannerBottom})`);
    await insets(0, 0);

    step('opening links');
    const [popup] = await Promise.all([
      context.waitForEvent('page'),
      command(page, `open ${server.origin}icon.svg?from=game`),
    ]);
    await popup.waitForLoadState();
    check(popup.url().endsWith('/icon.svg?from=game'), `a web link opens in a new tab (${popup.url()})`);
    await popup.close();
    await command(page, 'open mailto:someone@example.com?subject=Zellory');
    await page.waitForTimeout(300);
    check(page.url() === url && (await state(page)).state === 'IN_GAME', 'a mail link leaves the game running');
    const [refused] = await command(page, 'open javascript:alert(1)');
    check(refused.opened === false && context.pages().length === 1, 'other links are refused');

    await checkRequests(page, server.origin);
    await checkDesktop(browser, server.origin);
    await checkTypingAndSharing(browser, server.origin);
    await checkHidingMidMove(browser, server.origin);
    await checkSmallPhone(browser, server.origin);
    await checkReplayLink(browser, server.origin);
    await checkKeptThroughReloads(browser, server.origin);

    step('reloading');
    await page.reload();
    await waitForState(page, onMainScreen, 'the main screen after the reload');
    check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the service worker controls the page');

    step("the game's own links");
    // Taps on the settings' More games and About and on the policy popup's link open the site's pages.
    const touch = async (x, y) => {
      await page.touchscreen.tap(...Object.values(await toPage(page, { x, y })));
      await page.waitForTimeout(700);
    };
    await touch(270, 188);
    for (const [x, y, name, text] of [[345, 790, 'more-games.html', 'More games'], [735, 790, 'about.html', 'Licences'],
                                      [540, 440, 'privacy.html', 'Privacy policy']]) {
      const opened = context.waitForEvent('page');
      await touch(x, y);
      if (name === 'privacy.html') await touch(540, 820);
      const tab = await opened;
      await tab.waitForLoadState();
      const body = await tab.textContent('body');
      check(tab.url() === `${server.origin}pages/${name}` && body.includes(text),
        `a tap in the game opens its ${name}, a page of the site (${tab.url()})`);
      await tab.close();
    }
    await page.keyboard.press('Escape');
    await page.waitForTimeout(500);
    await page.keyboard.press('Escape');
    await waitForState(page, (s) => onMainScreen(s) && s.popup === null, 'the main screen after the links');
    await page.touchscreen.tap(...Object.values(await toPage(page, { x: 210, y: 1300 })));
    const restored = await waitForState(page, (s) => s.state === 'IN_GAME', 'the game after the reload');
    check(JSON.stringify(restored.grid) === JSON.stringify(played.grid) &&
          JSON.stringify(restored.queue) === JSON.stringify(played.queue) && restored.Score === played.Score,
      'the reloaded game is where it was');
    const kept = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('zellory:')).sort());
    const preferences = await page.evaluate(() => localStorage.getItem('zellory:/zellory/preferences.json'));
    check(kept.includes('zellory:/zellory/jsonData.txt') && preferences !== null &&
          typeof JSON.parse(preferences.substring(1)).ints === 'object' && kept.every((k) => !k.includes('tmp')),
      `the saved game and the preferences are kept in the browser, and nothing else (${kept})`);

    const manifest = await cdp.send('Page.getAppManifest');
    check(manifest.errors.length === 0 && !!manifest.data, `the manifest is valid ${JSON.stringify(manifest.errors)}`);
    const installability = await cdp.send('Page.getInstallabilityErrors');
    // A test context is a private window, which no browser installs from; that says nothing of the page.
    const installErrors = installability.installabilityErrors.filter((e) => e.errorId !== 'in-incognito');
    check(installErrors.length === 0,
      `the page can be installed ${JSON.stringify(installErrors)}`);

    step('deploying a new build');
    const [oldCache] = await cacheNames(page);
    deployUpdate();
    await page.reload();
    // A new worker takes over only once the old one has finished what it was handling, which on a
    // loaded machine takes long.
    const until = Date.now() + 90000;
    let names = await cacheNames(page).catch(() => []);
    while ((names.length !== 1 || names[0] === oldCache) && Date.now() < until) {
      await page.waitForTimeout(200);
      names = await cacheNames(page).catch(() => []);
    }
    check(names.length === 1 && names[0] !== oldCache, `the new build's cache replaced the old one (${oldCache} -> ${names})`);
    // The reload above was answered by the old build's cache; the page reloads itself onto the new one.
    await page.waitForFunction(() => document.title === 'Zellory next', null, { timeout: 90000 }).catch(() => {});
    check((await page.title()) === 'Zellory next', 'the open page moved to the new build');
    await waitForState(page, onMainScreen, 'the main screen of the new build');

    step('going offline and reloading');
    server.stop();
    await context.setOffline(true);
    await page.reload();
    await waitForState(page, onMainScreen, 'the main screen offline');
    check(true, 'the game starts offline');
    await page.screenshot({ path: path.join(out, 'phone-offline.png') });
    check(errors.length === 0, `no errors in the page ${JSON.stringify(errors)}`);
  } finally {
    await browser.close();
    server.stop();
  }
}

try {
  await run();
} catch (e) {
  check(false, e.stack || String(e));
}
const seconds = (Date.now() - started) / 1000;
console.log(`browser test: ${seconds.toFixed(1)} s; screenshots in ${out}`);
process.exit(failures === 0 ? 0 : 1);
