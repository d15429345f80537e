// node bench/web_speed.mjs PAGE SECONDS [JSON]: the page's device main loop
// in Debian's headless Chromium. Switches the instrument on with the sliders
// where the window's benchmark puts them, lets it run on the main readout
// page for SECONDS and reports its passes per second, with the size of the
// single file. Needs tests/web's node modules (make deps installs them).
import { statSync, writeFileSync } from 'node:fs';
import { WindowSize, launchChromium, openPage, waitForState } from '../tests/web/browser.mjs';

const [pagePath, secondsText = '10', jsonFile] = process.argv.slice(2);
const seconds = Math.max(1, Number(secondsText));

const browser = await launchChromium();
try {
    const page = await openPage(browser, pagePath, WindowSize);
    await page.evaluate(() => {
        for (const [id, position] of [['TrackBar1', 1472], ['TrackBar2', 120], ['TrackBar3', 2408]]) {
            const slider = document.getElementById(id);
            slider.value = String(position);
            slider.dispatchEvent(new Event('input'));
        }
    });
    await page.click('#Button1');
    await waitForState(page, state => state.on && !state.splash && state.screen === 'RunModeScreen');
    const first = await page.evaluate(() => [Qvx7Page.state.frames, performance.now()]);
    await new Promise(resolve => setTimeout(resolve, seconds * 1000));
    const last = await page.evaluate(() => [Qvx7Page.state.frames, performance.now()]);
    const passes = last[0] - first[0];
    const elapsed = (last[1] - first[1]) / 1000;
    const figures = { passes_per_second: passes / elapsed, page_bytes: statSync(pagePath).size };
    console.log(`qvx7-web-bench: ${figures.passes_per_second.toFixed(0)} passes per second ` +
                `(${passes} passes in ${elapsed.toFixed(2)} s, headless Chromium), ` +
                `the page ${figures.page_bytes} bytes`);
    if (jsonFile) {
        writeFileSync(jsonFile, JSON.stringify(figures, null, 2) + '\n');
    }
} finally {
    await browser.close();
}
