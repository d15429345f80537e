// Debian's Chromium, headless, driven through the DevTools protocol: what the
// page's tests and its speed benchmark share. The machine may have no
// network, so everything that would reach out is switched off, and every
// run starts from a fresh profile.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

export const Chromium = process.env.QVX7_CHROMIUM || '/usr/bin/chromium';

// The window's client area: the page is laid out at this size, one CSS
// pixel a window pixel.
export const WindowSize = { width: 621, height: 404 };

export async function launchChromium() {
    const profile = mkdtempSync(join(tmpdir(), 'qvx7-chromium-'));
    const args = [
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        '--hide-scrollbars',
    ];
    // Chromium's sandbox refuses to run as root.
    if (process.getuid && process.getuid() === 0) {
        args.push('--no-sandbox');
    }
    const browser = await puppeteer.launch({
        executablePath: Chromium,
        headless: true,
        userDataDir: profile,
        args,
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}

// A new tab showing the page, loaded from disk, in a viewport of that size.
export async function openPage(browser, pagePath, viewport) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    await page.goto(pathToFileURL(pagePath).href, { waitUntil: 'load' });
    // The instrument's side is running once it has listened to its controls
    // and published its first state.
    await page.waitForFunction(() => typeof Qvx7Page !== 'undefined' && Qvx7Page.state.screen === 'none' &&
                                     document.getElementById('Shape1').style.backgroundColor !== '');
    return page;
}

// Waits until the page's published state satisfies `check` (run in the page,
// given the state and `argument`); fails after `seconds`.
export function waitForState(page, check, argument, seconds = 20) {
    return page.waitForFunction(`(${check})(Qvx7Page.state, ${JSON.stringify(argument ?? null)})`,
                                { timeout: seconds * 1000, polling: 20 });
}

// Decodes a PNG file's bytes in the page, as the page's own ImageData, into
// window.qvx7Picture ({ width, height, data }).
export async function loadPicture(page, png) {
    await page.evaluate(async url => {
        const image = new Image();
        image.src = url;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        window.qvx7Picture = context.getImageData(0, 0, image.width, image.height);
    }, `data:image/png;base64,${png.toString('base64')}`);
}

// Waits until the page's LCD shows the picture in the PNG file (a qvx7-run
// snapshot), pixel for pixel; false once `seconds` have passed without it.
export async function waitForLcd(page, pngFile, seconds = 10) {
    await loadPicture(page, readFileSync(pngFile));
    try {
        await page.waitForFunction(() => {
            const lcd = document.getElementById('LcdCanvas');
            const shown = lcd.getContext('2d').getImageData(0, 0, lcd.width, lcd.height).data;
            const expected = window.qvx7Picture.data;
            return shown.length === expected.length && shown.every((value, i) => value === expected[i]);
        }, { timeout: seconds * 1000, polling: 50 });
        return true;
    } catch {
        return false;
    }
}
