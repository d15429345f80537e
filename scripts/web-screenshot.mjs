// node scripts/web-screenshot.mjs PAGE LCD.png OUT.png: the page in Debian's
// headless Chromium at the window's size, switched on with the sliders of
// the gallery's run-mode screen; once its LCD shows LCD.png (qvx7-run's
// picture of that screen) the whole page is written to OUT.png.
import { WindowSize, launchChromium, openPage, waitForLcd, waitForState } from '../tests/web/browser.mjs';

const [pagePath, lcdFile, outFile] = process.argv.slice(2);

const moveSliders = (page, positions) => page.evaluate(positions => {
    for (const [id, position] of positions) {
        const slider = document.getElementById(id);
        slider.value = String(position);
        slider.dispatchEvent(new Event('input'));
    }
}, positions);

const browser = await launchChromium();
try {
    const page = await openPage(browser, pagePath, WindowSize);
    await moveSliders(page, [['TrackBar3', 2408]]);
    await page.click('#Button1');
    await waitForState(page, state => state.on && !state.splash && state.screen === 'RunModeScreen');
    // The power-on reads no pressure until the slider moves again.
    await moveSliders(page, [['TrackBar1', 1472], ['TrackBar2', 120]]);
    if (!await waitForLcd(page, lcdFile, 30)) {
        throw new Error(`the page's LCD never showed ${lcdFile}`);
    }
    await page.mouse.move(WindowSize.width - 1, WindowSize.height - 1);  // no hover on any control
    await page.screenshot({ path: outFile });
    console.log(`web-screenshot: ${outFile}`);
} finally {
    await browser.close();
}
