// The page in Debian's headless Chromium, used through real input events:
// mouse clicks, keys, the wheel, taps and the LCD's menu. Its LCD is compared,
// pixel for pixel, with qvx7-run's snapshots of the same journeys, and every
// wait is on the state the page publishes at each of the browser's turns.
//
//   QVX7_PAGE=build/web/qvx7-sim.html QVX7_RUN=build/default/qvx7-run \
//   QVX7_WORK=DIR node --test tests/web/page.test.mjs
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { WindowSize, launchChromium, loadPicture, openPage, waitForLcd, waitForState } from './browser.mjs';

const PagePath = process.env.QVX7_PAGE;
const Qvx7Run = process.env.QVX7_RUN;
const Work = process.env.QVX7_WORK;

// Where the window's layout puts the controls, and so the page at 621 x 404.
const Layout = {
    Image2: [0, 0, 336, 323],
    Shape1: [154, 16, 29, 29],
    Panel1: [39, 92, 259, 131],
    LcdCanvas: [40, 93, 256, 128],  // Image1's picture, inside Panel1
    Image3: [73, 240, 49, 49],
    Image5: [144, 253, 49, 49],
    Image6: [213, 240, 49, 49],
    Button3: [88, 295, 61, 25],
    Button4: [184, 295, 73, 25],
    Button1: [24, 328, 129, 49],
    Button2: [176, 328, 137, 49],
    StatusBar1: [0, 385, 621, 19],
};
const Labels = { Label1: [344, 16], Label13: [392, 16], Label2: [344, 48], Label3: [392, 48], Label4: [344, 80],
                 Label5: [392, 80] };
const ToolTips = {
    Image3: 'Left push button (F1)',
    Image6: 'Right push button (F2)',
    Image5: 'Press the knob (Enter or Space); the mouse wheel over it turns it',
    Button3: 'Turn the knob clockwise (Page Up or +)',
    Button4: 'Turn the knob anticlockwise (Page Down or -)',
};
const OnButton = [88, 352];  // where the end-to-end test of the window clicks
const Knob = [168, 277];

const Red = 'rgb(255, 0, 0)';
const Maroon = 'rgb(128, 0, 0)';

// A fresh instrument reads no pressure and the coldest temperature: both
// alarms are raised within the first passes of the loop.
const FreshAlarms = 5;
const ToRunMode = ['on', 'wait-until UiState.CurrentScreen == RunModeScreen within 2s'];
// The first press acknowledges the alarms, the second opens the main menu.
const ToMainMenu = [...ToRunMode, `wait-until AlarmFlags == ${FreshAlarms} within 5s`, 'press select', 'pass 3',
                    'press select', 'pass 3'];

// qvx7-run's journeys: each ends in a snapshot NAME.png that the page must
// show after the same journey.
const Journeys = {
    'main-menu': ToMainMenu,
    'main-menu-cw-twice': [...ToMainMenu, 'press cw', 'pass 3', 'press cw', 'pass 3'],
    'main-menu-ccw': [...ToMainMenu, 'press ccw', 'pass 3'],
};

let browser;

before(() => {
    assert.ok(PagePath && existsSync(PagePath), `the page is missing: QVX7_PAGE=${PagePath} (make web builds it)`);
    assert.ok(Qvx7Run && existsSync(Qvx7Run), `qvx7-run is missing: QVX7_RUN=${Qvx7Run}`);
    rmSync(Work, { recursive: true, force: true });
    mkdirSync(Work, { recursive: true });
    for (const [name, journey] of Object.entries(Journeys)) {
        writeFileSync(join(Work, `${name}.scn`), [...journey, `snapshot ${name}.png`, ''].join('\n'));
        execFileSync(Qvx7Run, [`${name}.scn`], { cwd: Work, env: { ...process.env, QVX7_SERVICE_CODE: '' } });
    }
});

before(async () => {
    browser = await launchChromium();
});

after(async () => {
    await browser?.close();
});

const lamp = page => page.$eval('#Shape1', shape => getComputedStyle(shape).backgroundColor);
const text = (page, id) => page.$eval(`#${id}`, label => label.textContent);

// The LCD canvas's pixels as a PNG, to look at when a comparison fails.
async function saveLcd(page, file) {
    const url = await page.$eval('#LcdCanvas', canvas => canvas.toDataURL('image/png'));
    writeFileSync(file, Buffer.from(url.split(',')[1], 'base64'));
}

// Waits until the LCD shows qvx7-run's snapshot NAME.png, pixel for pixel.
async function expectLcd(page, name, seconds = 10) {
    if (!await waitForLcd(page, join(Work, `${name}.png`), seconds)) {
        const shown = join(Work, `${name}.page.png`);
        await saveLcd(page, shown);
        assert.fail(`the page's LCD (${shown}) never showed qvx7-run's ${join(Work, `${name}.png`)}`);
    }
}

// Clicks (or taps, or presses) `act` and waits until the key it gave has
// reached the instrument and been consumed, so that the next one is not
// dropped as a second click. A tap's click may come after tap() returns.
async function pressKey(page, act) {
    const before = await page.evaluate(() => Qvx7Page.postedEvents());
    await act();
    await page.waitForFunction(before => Qvx7Page.postedEvents() > before &&
                                         Qvx7Page.state.taken === Qvx7Page.postedEvents() &&
                                         Qvx7Page.state.pendingKey === 0,
                               { timeout: 20000, polling: 20 }, before);
}

// Clicks ON and waits for the run-mode screen and, unless the sliders were
// moved, for the alarms of a fresh instrument.
async function switchOn(page, click, alarms = FreshAlarms) {
    await click();
    await waitForState(page, (state, wanted) => state.on && !state.splash && state.screen === 'RunModeScreen' &&
                                                (wanted === null || state.alarms === wanted), alarms);
}

describe('the page at the window\'s geometry', () => {
    test('every control stands where the window has it, one CSS pixel a window pixel', async () => {
        const page = await openPage(browser, PagePath, WindowSize);
        for (const [id, rect] of Object.entries(Layout)) {
            const box = await page.$eval(`#${id}`, element => {
                const { x, y, width, height } = element.getBoundingClientRect();
                return [x, y, width, height];
            });
            assert.deepEqual(box, rect, id);
        }
        for (const [id, [left, top]] of Object.entries(Labels)) {
            const corner = await page.$eval(`#${id}`, element => {
                const { x, y } = element.getBoundingClientRect();
                return [x, y];
            });
            assert.deepEqual(corner, [left, top], id);
        }
        for (const [id, tip] of Object.entries(ToolTips)) {
            assert.equal(await page.$eval(`#${id}`, element => element.title), tip, id);
        }
        await page.close();
    });

    test('ON and two knob clicks at the window\'s coordinates give qvx7-run\'s picture', async () => {
        const page = await openPage(browser, PagePath, WindowSize);
        await switchOn(page, () => page.mouse.click(...OnButton));
        await pressKey(page, () => page.mouse.click(...Knob));
        await pressKey(page, () => page.mouse.click(...Knob));
        await expectLcd(page, 'main-menu');
        await page.close();
    });
});

describe('the page in other viewports', () => {
    test('scaled to fit, ON and two clicks on the knob give qvx7-run\'s picture', async () => {
        const page = await openPage(browser, PagePath, { width: 1280, height: 900 });
        const scale = await page.$eval('#Form1', form => form.getBoundingClientRect().width / 621);
        assert.ok(scale > 1.5, `the panel is not scaled up to fit (scale ${scale})`);
        await switchOn(page, () => page.click('#Button1'));
        await pressKey(page, () => page.click('#Image5'));
        await pressKey(page, () => page.click('#Image5'));
        await expectLcd(page, 'main-menu');
        await page.close();
    });

    test('on a touch screen a tap is a click', async () => {
        const page = await openPage(browser, PagePath, { width: 400, height: 700, hasTouch: true, isMobile: true });
        await switchOn(page, () => page.tap('#Button1'));
        await pressKey(page, () => page.tap('#Image5'));
        await pressKey(page, () => page.tap('#Image5'));
        await pressKey(page, () => page.tap('#Button4'));
        await expectLcd(page, 'main-menu-ccw');
        await page.close();
    });
});

describe('the instrument behind the page', () => {
    test('the lamp is red before the first ON, flashes while an alarm is unacknowledged, then stays dark', async () => {
        const page = await openPage(browser, PagePath, WindowSize);
        assert.equal(await lamp(page), Red);
        await switchOn(page, () => page.click('#Button1'));
        assert.equal(await page.evaluate(() => Qvx7Page.state.acknowledged), 0);
        for (const phase of [0, 1]) {
            await waitForState(page, (state, wanted) => state.flashPhase === wanted, phase);
            assert.equal(await lamp(page), phase === 1 ? Red : Maroon);
        }
        await pressKey(page, () => page.click('#Image5'));
        await waitForState(page, (state, alarms) => state.acknowledged === alarms, FreshAlarms);
        for (const phase of [0, 1]) {
            await waitForState(page, (state, wanted) => state.flashPhase === wanted, phase);
            assert.equal(await lamp(page), Maroon);
        }
        await page.close();
    });

    test('a slider move reaches its label and the reading; the RPM label follows only the loop', async () => {
        const page = await openPage(browser, PagePath, WindowSize);
        // Keys on a focused slider move it as a user would: End to 4096.
        await page.focus('#TrackBar3');
        await page.keyboard.press('End');
        await page.focus('#TrackBar2');
        await page.keyboard.press('End');
        await page.waitForFunction(() => document.getElementById('Label5').textContent === '4096');
        assert.equal(await text(page, 'Label3'), '0', 'the RPM label moved before the loop ran');
        await switchOn(page, () => page.click('#Button1'), null);
        await page.waitForFunction(() => document.getElementById('Label3').textContent === '4096');
        const expected = JSON.parse(execFileSync(Qvx7Run, ['-'], {
            input: ['slider temp 4096', 'slider rpm 4096', ...ToRunMode, 'wait 3s', 'state', ''].join('\n'),
            env: { ...process.env, QVX7_SERVICE_CODE: '' },
        }).toString());
        await waitForState(page, (state, reading) => state.temperature === reading, expected.Readings.Temperature);
        await waitForState(page, (state, reading) => state.rpm === reading, expected.Readings.Rpm);
        await page.close();
    });

    test('keys, a held key and the wheel over the knob act as clicks', async () => {
        const page = await openPage(browser, PagePath, WindowSize);
        await page.focus('#Button2');  // Enter must not click OFF
        await switchOn(page, () => page.click('#Button1'));
        await pressKey(page, () => page.keyboard.press('Enter'));
        await pressKey(page, () => page.keyboard.press(' '));
        await expectLcd(page, 'main-menu');
        await pressKey(page, () => page.keyboard.down('PageUp'));
        await pressKey(page, () => page.keyboard.down('PageUp'));  // held: repeats
        await page.keyboard.up('PageUp');
        await expectLcd(page, 'main-menu-cw-twice');
        await page.mouse.move(...Knob);
        await pressKey(page, () => page.mouse.wheel({ deltaY: 120 }));  // towards the user
        await pressKey(page, () => page.mouse.wheel({ deltaY: 120 }));
        await expectLcd(page, 'main-menu');
        // A held push button clicks once.
        await pressKey(page, () => page.keyboard.down('F2'));
        const given = await page.evaluate(() => Qvx7Page.postedEvents());
        await page.keyboard.down('F2');
        await page.keyboard.up('F2');
        assert.equal(await page.evaluate(() => Qvx7Page.postedEvents()), given, 'the held push button clicked again');
        assert.equal(await page.evaluate(() => Qvx7Page.state.cursorLine), 1);
        assert.equal(await page.evaluate(() => Qvx7Page.state.on), true);
        await page.close();
    });

    test('ON while on restarts the instrument, OFF ends the loop, ON starts it again', async () => {
        const page = await openPage(browser, PagePath, WindowSize);
        await switchOn(page, () => page.click('#Button1'));
        await pressKey(page, () => page.click('#Image5'));
        await pressKey(page, () => page.click('#Image5'));
        await waitForState(page, state => state.screen === 'MainMenuScreen');
        await page.click('#Button1');
        await waitForState(page, state => state.splash);
        await waitForState(page, state => state.on && !state.splash && state.screen === 'RunModeScreen');
        await page.click('#Button2');
        await waitForState(page, state => !state.on);
        await switchOn(page, () => page.click('#Button1'));
        await page.close();
    });

    test('the display is saved as PNG at its own size and at four times it', async () => {
        const page = await openPage(browser, PagePath, WindowSize);
        const downloads = join(Work, 'downloads');
        mkdirSync(downloads, { recursive: true });
        const session = await browser.target().createCDPSession();
        await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
        await switchOn(page, () => page.click('#Button1'));
        await pressKey(page, () => page.click('#Image5'));
        await pressKey(page, () => page.click('#Image5'));
        await expectLcd(page, 'main-menu');
        for (const [scale, name] of [[1, 'qvx7-display.png'], [4, 'qvx7-display@4x.png']]) {
            await page.click('#Image1', { button: 'right' });
            await page.click(`#LcdMenu [data-scale="${scale}"]`);
            const file = join(downloads, name);
            for (let tries = 0; !existsSync(file) && tries < 200; ++tries) {
                await new Promise(resolve => setTimeout(resolve, 50));
            }
            assert.ok(existsSync(file), `${name} was not downloaded`);
            const png = readFileSync(file);
            assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [128 * scale, 64 * scale], name);
            // Each display pixel is a block of scale x scale pixels in the
            // LCD's colours, as on the page's LCD (2 x 2 there).
            await loadPicture(page, png);
            const same = await page.evaluate(scale => {
                const { width, height, data: saved } = window.qvx7Picture;
                const lcd = document.getElementById('LcdCanvas');
                const shown = lcd.getContext('2d').getImageData(0, 0, lcd.width, lcd.height).data;
                for (let y = 0; y < height; ++y) {
                    for (let x = 0; x < width; ++x) {
                        const from = (Math.floor(y * 2 / scale) * lcd.width + Math.floor(x * 2 / scale)) * 4;
                        const to = (y * width + x) * 4;
                        for (let c = 0; c < 4; ++c) {
                            if (saved[to + c] !== shown[from + c]) {
                                return false;
                            }
                        }
                    }
                }
                return true;
            }, scale);
            assert.ok(same, `${name} is not the display the LCD shows`);
        }
        await session.detach();
        await page.close();
    });
});
