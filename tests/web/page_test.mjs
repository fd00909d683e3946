// Drives the web page in Debian's headless Chromium and checks it against the native programs
// run headless on the same keys: the sprite the page saves, the display on its canvas, the
// converter's picture loaded by the sprite cutter in the page, the font joiner's form, the
// working folder across reloads and in and out as .zip files, the key mapping and the
// on-screen keys, the layout on a phone and a laptop, the page run offline and then replaced
// by a new build, and a PNG taken to C by the page's artport and sprite cutter as by the
// native ones. Reports the page's start time and the size of its download.
//     node page_test.mjs --site BUILT_PAGE_FOLDER --native NATIVE_BUILD_FOLDER --browser CHROMIUM
import {execFileSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {parseArgs} from "node:util";
import zlib from "node:zlib";

import {check, finishChecks} from "./checks.mjs";
import {launchBrowser, servePage} from "./serve_page.mjs";

const {values: options} = parseArgs({
    options: {site: {type: "string"}, native: {type: "string"}, browser: {type: "string"},
              source: {type: "string"}},
});
// The page's sources (web/), for stamping a copy of the site as a new build.
options.source = path.resolve(options.source || path.join(import.meta.dirname, "../../web"));
options.site = path.resolve(options.site);
options.native = path.resolve(options.native);
const STEP_TIMEOUT_MS = 20000;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "page-test-"));
const samples = path.join(options.native, "samples");


// A folder of its own with the samples in it, as the page's folder starts.
function sampleFolder(name) {
    const folder = path.join(scratch, name);
    fs.mkdirSync(folder);
    for (const file of fs.readdirSync(samples).filter((f) => f !== ".made")) {
        fs.copyFileSync(path.join(samples, file), path.join(folder, file));
    }
    return folder;
}

// Runs a native program headless on a key script in `folder`; its status is not looked at
// (a script that stops while the program waits ends with 2).
function runNative(program, script, folder) {
    try {
        execFileSync(path.join(options.native, program), ["--headless", "--keys", script],
                     {cwd: folder, stdio: "pipe"});
    } catch (error) {
        if (error.status === null) {
            throw error;
        }
    }
}

// The words of a key script as the page's keyboard presses them: key names, one-character
// words and quoted texts (no dump words).
function scriptPresses(script) {
    const names = {
        enter: "Enter",
        esc: "Escape",
        space: " ",
        backspace: "Backspace",
        tab: "Tab",
        up: "ArrowUp",
        down: "ArrowDown",
        left: "ArrowLeft",
        right: "ArrowRight",
        home: "Home",
        end: "End",
        pgup: "PageUp",
        pgdn: "PageDown",
        ins: "Insert",
        del: "Delete"
    };
    const presses = [];
    for (const word of script.match(/"[^"]*"|\S+/g)) {
        if (word.startsWith('"')) {
            presses.push(...word.slice(1, -1));
        } else if (/^f\d+$/i.test(word)) {
            presses.push(word.toUpperCase());
        } else if (names[word.toLowerCase()]) {
            presses.push(names[word.toLowerCase()]);
        } else if (word.length === 1) {
            presses.push(word);
        } else {
            throw new Error(`the test's key script has a word it cannot press: ${word}`);
        }
    }
    return presses;
}

async function type(page, script) {
    await page.focus("#display");
    for (const key of scriptPresses(script)) {
        await page.keyboard.press(key);
    }
}

async function waitForEnding(page, text) {
    await page.waitForFunction((t) => document.getElementById("ending").textContent.includes(t),
                               {timeout: STEP_TIMEOUT_MS}, text);
}

async function choose(page, program) {
    await page.click(`#chooser button[data-program="${program}"]`);
    if (program !== "kernweld") {
        await waitForEnding(page, `${program} is running`);
    }
}

async function openPage(browser, url) {
    const page = await browser.newPage();
    await page.setViewport({width: 1600, height: 1200, deviceScaleFactor: 1});
    page.on("pageerror", (error) => console.log(`page error: ${error.message} ${error.stack}`));
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName("first-frame").length > 0,
                               {timeout: STEP_TIMEOUT_MS});
    return page;
}

// Clicks a file's name in the folder panel and waits for the browser to have saved it.
async function download(page, name) {
    const folder = fs.mkdtempSync(path.join(scratch, "download-"));
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", {behavior: "allow", downloadPath: folder});
    const link = await page.waitForSelector(`#file-list a[title="download ${name}"]`,
                                            {timeout: STEP_TIMEOUT_MS});
    await link.click();
    const file = path.join(folder, name);
    for (let waited = 0; waited < STEP_TIMEOUT_MS; waited += 50) {
        if (fs.existsSync(file) && !fs.readdirSync(folder).some((f) => f.endsWith(".crdownload"))) {
            return fs.readFileSync(file);
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    throw new Error(`${name} was not downloaded (${fs.readdirSync(folder).join(", ")})`);
}

function sameBytes(a, b) { return a.length === b.length && Buffer.compare(a, b) === 0; }

// Makes the canvas 1280 x 960 device pixels and compares it, pixel for pixel, with a PNG of
// that size (the native `shot43`: the display sharply scaled to 4:3), until they agree or
// the time is up. Gives the number of bytes that differ.
async function canvasDiffers(page, pngFile) {
    const png = fs.readFileSync(pngFile).toString("base64");
    return page.evaluate(async (data, timeoutMs) => {
        const canvas = document.getElementById("display");
        canvas.style.width = "1280px";
        const image = new Image();
        image.src = `data:image/png;base64,${data}`;
        await image.decode();
        const reference = new OffscreenCanvas(image.width, image.height).getContext("2d");
        reference.drawImage(image, 0, 0);
        const expected = reference.getImageData(0, 0, image.width, image.height).data;
        let differing = expected.length;
        for (const start = performance.now(); performance.now() - start < timeoutMs;) {
            if (canvas.width === image.width && canvas.height === image.height) {
                const shown =
                    canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
                differing = shown.reduce((n, v, i) => n + (v !== expected[i] ? 1 : 0), 0);
                if (differing === 0) {
                    break;
                }
            }
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
        return differing;
    }, png, STEP_TIMEOUT_MS / 2);
}

// The main screen is text drawn in the ROM font the page carries built in; the cursor blinks
// on it, so the canvas agrees with the native shot (which has no cursor) in its off phase.
async function mainScreenAsShot(page) {
    const folder = sampleFolder("main");
    runNative("sprivox", "shot43 main.png", folder);
    const differing = await canvasDiffers(page, path.join(folder, "main.png"));
    check(differing === 0, "the main screen's text shows in the ROM font as the native shot",
          `${differing} bytes differ`);
}

const README_SPRITE =
    'F5 F1 "SHIP16" Enter Enter Right Right 6 Enter Space F2 "SHIP" Enter Space F10';

async function spriteAsHeadless(page) {
    const folder = sampleFolder("sprite");
    runNative("sprivox", README_SPRITE, folder);
    await type(page, README_SPRITE);
    await waitForEnding(page, "sprivox ended with status 0");
    const saved = await download(page, "SHIP.spe");
    check(sameBytes(saved, fs.readFileSync(path.join(folder, "SHIP.spe"))),
          "the README's sprite typed in the page saves the .spe the key script saves headless");
}

async function canvasAsShot(page) {
    const folder = sampleFolder("shot");
    runNative("sprivox", 'F5 F1 "SHIP16" Enter Enter shot43 box.png', folder);
    await choose(page, "sprivox");
    await type(page, 'F5 F1 "SHIP16" Enter Enter');
    const differing = await canvasDiffers(page, path.join(folder, "box.png"));
    check(differing === 0, "the canvas shows the picture and box as the native shot, scaled",
          `${differing} bytes differ`);
}

const CONVERT = 'i "SPACE.CGA" Enter m "16" Enter o "CONV" Enter f q';

async function convertedPictureLoads(page) {
    const folder = sampleFolder("convert");
    runNative("imgconv", CONVERT, folder);
    runNative("sprivox", 'F5 F1 "CONV" Enter Enter shot43 conv.png', folder);
    await choose(page, "imgconv");
    await type(page, CONVERT);
    await waitForEnding(page, "imgconv ended with status 0");
    const written = await download(page, "CONV.pcx");
    check(sameBytes(written, fs.readFileSync(path.join(folder, "CONV.pcx"))),
          "the converter in the page writes the PCX the native converter writes");
    await choose(page, "sprivox");
    await type(page, 'F5 F1 "CONV" Enter Enter');
    const differing = await canvasDiffers(page, path.join(folder, "conv.png"));
    check(differing === 0, "the sprite cutter in the page shows the converter's picture",
          `${differing} bytes differ`);
}

async function fontJoinerForm(page) {
    const folder = sampleFolder("join");
    const said = execFileSync(path.join(options.native, "kernweld"),
                              ["LATIN", "GREEK", "BOX", "JOINED"], {cwd: folder});
    await choose(page, "kernweld");
    await page.click('#kernweld button[type="submit"]');
    await waitForEnding(page, "kernweld ended with status 0");
    const shown = await page.$eval("#kernweld-output", (pre) => pre.textContent);
    check(shown === said.toString(), "the font joiner's form shows what kernweld prints",
          JSON.stringify(shown));
    const joined = await download(page, "JOINED.PIF");
    check(sameBytes(joined, fs.readFileSync(path.join(folder, "JOINED.PIF"))),
          "the font joiner in the page writes the font kernweld writes");
}

async function folderNames(page) {
    return page.$$eval("#file-list a", (links) => links.map((a) => a.textContent));
}

async function uploadSurvivesReload(page) {
    const upload = path.join(scratch, "MINE.PCX");
    const bytes = Buffer.from(Array.from({length: 3000}, (_, i) => (i * 37 + 11) & 0xff));
    fs.writeFileSync(upload, bytes);
    const input = await page.$("#add-files");
    await input.uploadFile(upload);
    await page.waitForSelector('#file-list a[title="download MINE.PCX"]',
                               {timeout: STEP_TIMEOUT_MS});
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName("first-frame").length > 0);
    const kept = await download(page, "MINE.PCX");
    check(sameBytes(kept, bytes), "a file added to the folder is there, whole, after a reload");
    await page.click('#file-list button[title="delete MINE.PCX"]');
    await page.waitForFunction(
        () => !document.querySelector('#file-list a[title="download MINE.PCX"]'));
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName("first-frame").length > 0);
    const names = await folderNames(page);
    check(!names.includes("MINE.PCX") && names.includes("SHIP16.PCX"),
          "a file deleted stays deleted after a reload, and the samples stay", names.join(" "));
}

// A sprite saved while the program still runs reaches the stored folder without the program
// ending, so a reload (or a closed tab) keeps it.
async function savedWhileRunningSurvivesReload(page) {
    await choose(page, "sprivox");
    await type(page, 'F5 F1 "SHIP16" Enter Enter Enter Space F2 "KEPT" Enter Space');
    await page.waitForSelector('#file-list a[title="download KEPT.spe"]',
                               {timeout: STEP_TIMEOUT_MS});
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName("first-frame").length > 0);
    check((await folderNames(page)).includes("KEPT.spe"),
          "a sprite saved while the program runs is in the folder after a reload");
}

// Where the browser keeps no IndexedDB the programs still run, in a folder that lasts as long
// as the page, and the page says so.
async function withoutIndexedDb(browser, url) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
        IDBFactory.prototype.open = () => {
            throw new Error("no IndexedDB here");
        };
    });
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName("first-frame").length > 0,
                               {timeout: STEP_TIMEOUT_MS});
    const note = await page.$eval("#folder-note", (p) => p.textContent);
    const names = await folderNames(page);
    check(note.includes("does not keep the folder") && names.includes("SHIP16.PCX"),
          "without IndexedDB the page starts with the samples and says the folder is not kept",
          `${note} / ${names.join(" ")}`);
    await page.close();
}

// Key presses as the page maps them, each with the BIOS code the key script's name gives.
const MODS = {
    shift: 1,
    ctrl: 2,
    alt: 4,
    altGraph: 8,
    numLock: 16
};
const KEY_CASES = [
    ["F1", "F1", 0, 0x3b00, "F1"],
    ["F1", "F1", MODS.shift, 0x5400, "Shift+F1"],
    ["F11", "F11", 0, 0x8500, "F11 goes to the program"],
    ["Escape", "Escape", 0, 0x011b, "Esc"],
    ["Enter", "Enter", 0, 0x1c0d, "Enter"],
    ["NumpadEnter", "Enter", 0, 0x1c0d, "the keypad's Enter"],
    ["Backspace", "Backspace", 0, 0x0e08, "Backspace"],
    ["ArrowUp", "ArrowUp", 0, 0x4800, "Up"],
    ["ArrowUp", "ArrowUp", MODS.shift, 0x4838, "Shift+Up gives the keypad's 8"],
    ["PageDown", "PageDown", MODS.shift, 0x5133, "Shift+PgDn gives the keypad's 3"],
    ["Numpad8", "8", MODS.numLock, 0x4838, "keypad 8 with Num Lock"],
    ["Numpad8", "ArrowUp", 0, 0x4800, "keypad 8 without Num Lock"],
    ["NumpadAdd", "+", 0, 0x0d2b, "the keypad's + types +"],
    ["Digit1", "1", MODS.alt, 0x3b00, "Alt+1 gives F1"],
    ["Digit0", "0", MODS.alt, 0x4400, "Alt+0 gives F10"],
    ["KeyC", "c", MODS.ctrl, 0x2e03, "Ctrl+C"],
    ["KeyX", "x", MODS.alt, 0x2d00, "Alt+X"],
    ["KeyA", "a", 0, 0x1e61, "a"],
    ["KeyA", "A", MODS.shift, 0x1e41, "Shift+A types A"],
    ["Digit6", "6", 0, 0x0736, "6 of the top row"],
    ["KeyQ", "@", MODS.ctrl | MODS.alt | MODS.altGraph, 0x0340, "AltGr types its character"],
    ["KeyE", "é", 0, 0x0082, "é, a character of code page 437"],
    ["KeyE", "€", 0, 0, "€, which code page 437 lacks"],
    ["ShiftLeft", "Shift", MODS.shift, 0, "Shift alone"],
    ["BracketLeft", "Dead", 0, 0, "a dead key"],
];

async function keyMapping(page) {
    const results = await page.evaluate(async (cases) => {
        const {loadPrograms} = await import("./js/programs.js");
        const programs = await loadPrograms({});
        return cases.map(([code, key, mods]) => {
            const typed = [...key].length === 1 ? key.codePointAt(0) : 0;
            return programs.mapKey(code, typed, mods);
        });
    }, KEY_CASES);
    const wrong = KEY_CASES.map((c, i) => [c, results[i]])
                      .filter(([c, result]) => result !== c[3])
                      .map(([c, result]) => `${c[4]}: ${result.toString(16)}`);
    check(wrong.length === 0, "key presses give the BIOS codes of the key script's names",
          wrong.join("; "));
}

// The display's distinct pictures over a while, told apart by a hash of the canvas.
async function picturesShown(page, forMs) {
    return page.evaluate(async (ms) => {
        const canvas = document.getElementById("display");
        const seen = new Set();
        for (const start = performance.now(); performance.now() - start < ms;) {
            const data =
                canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
            let hash = 0;
            for (let i = 0; i < data.length; i += 4) {
                hash = (hash * 31 + data[i] + data[i + 1] * 7 + data[i + 2] * 13) | 0;
            }
            seen.add(hash);
            await new Promise((resolve) => setTimeout(resolve, 30));
        }
        return seen.size;
    }, forMs);
}

// At the file name prompt the cursor blinks; a 64th character rings the bell, a tone.
async function cursorAndBell(page) {
    await choose(page, "sprivox");
    await type(page, "F1");
    check(await picturesShown(page, 600) === 2, "the text cursor blinks at the file name prompt");
    await page.evaluate(() => {
        window.tones = 0;
        const make = AudioContext.prototype.createOscillator;
        AudioContext.prototype.createOscillator = function() {
            window.tones += 1;
            return make.call(this);
        };
    });
    await page.keyboard.type("A".repeat(64));
    await page.waitForFunction(() => window.tones > 0, {timeout: STEP_TIMEOUT_MS}).catch(() => {});
    check(await page.evaluate(() => window.tones) === 1,
          "a character past the 63rd rings the bell as one tone");
}

async function browserKeysKept(page) {
    await choose(page, "sprivox");
    const kept = await page.evaluate(() => ["F5", "F1", "Tab", "Backspace"].map((key) => {
        const event =
            new KeyboardEvent("keydown", {key, code: key, bubbles: true, cancelable: true});
        document.getElementById("display").dispatchEvent(event);
        return event.defaultPrevented;
    }));
    check(kept.every(Boolean), "F5, F1, Tab and Backspace are kept from the browser");
}

// Zip files in and out of the test through Python's zipfile, a reader and writer of its own.
const ZIP_TOOL = `
import base64, json, sys, zipfile
if sys.argv[1] == "write":
    with zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED) as z:
        for name, source in json.loads(sys.argv[3]):
            z.write(source, name)
else:
    with zipfile.ZipFile(sys.argv[2]) as z:
        print(json.dumps({i.filename: base64.b64encode(z.read(i)).decode() for i in z.infolist()}))
`;

// Writes a .zip holding each [member name, bytes] and gives its path.
function writeZip(name, members) {
    const folder = fs.mkdtempSync(path.join(scratch, "zip-"));
    const sources = members.map(([member, bytes], i) => {
        const source = path.join(folder, `member${i}`);
        fs.writeFileSync(source, bytes);
        return [member, source];
    });
    const zip = path.join(folder, name);
    execFileSync("python3", ["-c", ZIP_TOOL, "write", zip, JSON.stringify(sources)]);
    return zip;
}

function readZip(bytes) {
    const zip = path.join(fs.mkdtempSync(path.join(scratch, "unzip-")), "in.zip");
    fs.writeFileSync(zip, bytes);
    const members = JSON.parse(execFileSync("python3", ["-c", ZIP_TOOL, "read", zip]).toString());
    return new Map(Object.entries(members).map(([n, b]) => [n, Buffer.from(b, "base64")]));
}

// Downloads the first file the browser saves after `act` (a click on a button).
async function downloadAfter(page, act) {
    const folder = fs.mkdtempSync(path.join(scratch, "download-"));
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", {behavior: "allow", downloadPath: folder});
    await act();
    for (let waited = 0; waited < STEP_TIMEOUT_MS; waited += 50) {
        const names = fs.readdirSync(folder);
        if (names.length === 1 && !names[0].endsWith(".crdownload")) {
            return {name: names[0], bytes: fs.readFileSync(path.join(folder, names[0]))};
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    throw new Error(`nothing was downloaded (${fs.readdirSync(folder).join(", ")})`);
}

async function addToFolder(page, files) {
    const input = await page.$("#add-files");
    await input.uploadFile(...files);
}

async function folderMessage(page, text) {
    await page.waitForFunction(
        (t) => document.getElementById("folder-message").textContent.includes(t),
        {timeout: STEP_TIMEOUT_MS}, text);
    return page.$eval("#folder-message", (p) => p.textContent);
}

// Three files added, the folder downloaded as one .zip: each member is what was added. Then
// the three, changed, come back in as a .zip; a .zip with a name outside the folder and one
// holding a 20 MB file are refused by name, and nothing of them is added.
async function zipInAndOut(page) {
    const added = [["ZIPA.PCX", 700], ["ZIPB.spe", 2048], ["ZIPC.txt", 5]].map(([name, n]) => {
        const file = path.join(fs.mkdtempSync(path.join(scratch, "add-")), name);
        fs.writeFileSync(file, Buffer.from(Array.from({length: n}, (_, i) => (i * 13 + n) & 0xff)));
        return file;
    });
    await addToFolder(page, added);
    await page.waitForSelector('#file-list a[title="download ZIPC.txt"]', {timeout: STEP_TIMEOUT_MS});
    const zip = await downloadAfter(page, () => page.click("#download-all"));
    const members = readZip(zip.bytes);
    check(/^sprivox-folder-\d{4}-\d\d-\d\d\.zip$/.test(zip.name) &&
          added.every((f) => sameBytes(members.get(path.basename(f)) || Buffer.alloc(0),
                                       fs.readFileSync(f))) &&
          members.has("SHIP16.PCX"),
          "Download all gives the folder as one .zip, each file as it was added",
          `${zip.name}: ${[...members.keys()].join(" ")}`);

    const changed = added.map((f) => [path.basename(f), Buffer.concat([fs.readFileSync(f),
                                                                        Buffer.from("+")])]);
    await addToFolder(page, [writeZip("BACK.zip", changed)]);
    await folderMessage(page, "BACK.zip unpacked");
    const back = [];
    for (const [name, bytes] of changed) {
        back.push(sameBytes(await download(page, name), bytes));
    }
    check(back.every(Boolean), "a .zip added unpacks into the folder, each file whole");

    const before = await folderNames(page);
    const outside = writeZip("OUT.zip", [["FINE.spe", Buffer.alloc(10)], ["../x.spe", Buffer.alloc(10)]]);
    await addToFolder(page, [outside]);
    const saidOutside = await folderMessage(page, "OUT.zip was not added");
    const big = writeZip("BIG.zip", [["SMALL.spe", Buffer.alloc(10)],
                                     ["HUGE.PCX", Buffer.alloc(20 * 1024 * 1024)]]);
    await addToFolder(page, [big]);
    const saidBig = await folderMessage(page, "BIG.zip was not added");
    const after = await folderNames(page);
    check(saidOutside.includes("../x.spe") && saidBig.includes("HUGE.PCX") &&
          JSON.stringify(after) === JSON.stringify(before),
          "a .zip with a name outside the folder or a 20 MB file is refused by name, nothing added",
          `${saidOutside} / ${saidBig} / ${after.length - before.length} names more`);
}

// The canvas's box on the screen, and the panels'.
async function boxes(page) {
    return page.evaluate(() => {
        const box = (selector) => {
            const r = document.querySelector(selector).getBoundingClientRect();
            return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width,
                    height: r.height};
        };
        return {canvas: box("#display"), screen: box("#screen"), panels: box("#panels"),
                window: {width: innerWidth, height: innerHeight}};
    });
}

async function openAt(browser, url, width, height, touch) {
    const page = await browser.newPage();
    await page.setViewport({width, height, deviceScaleFactor: 1, hasTouch: touch, isMobile: touch});
    page.on("pageerror", (error) => console.log(`page error: ${error.message} ${error.stack}`));
    await page.goto(url);
    await page.waitForFunction(() => performance.getEntriesByName("first-frame").length > 0,
                               {timeout: STEP_TIMEOUT_MS});
    return page;
}

const fourThirds = (box) => Math.abs(box.width * 3 - box.height * 4) <= 4;

// On a phone the display is as wide as the page, the panels below it; on a laptop screen it is
// as tall as the window leaves it, the panels beside it.
async function layout(browser, url) {
    const phone = await openAt(browser, url, 390, 844, true);
    const small = await boxes(phone);
    check(fourThirds(small.canvas) && small.canvas.width >= small.window.width - 30 &&
          small.panels.top >= small.canvas.bottom,
          "at 390 x 844 the display takes the page's width at 4:3, the panels below it",
          JSON.stringify(small));
    await phone.close();
    const laptop = await openAt(browser, url, 1366, 768, false);
    const wide = await boxes(laptop);
    check(fourThirds(wide.canvas) && wide.canvas.bottom <= wide.window.height &&
          wide.canvas.bottom >= wide.window.height - 16 && wide.panels.left >= wide.canvas.right &&
          wide.panels.right <= wide.window.width,
          "at 1366 x 768 the display is as tall as fits at 4:3, the panels beside it",
          JSON.stringify(wide));
    await laptop.close();
}

// The README's sprite cut on a 390 x 844 touch screen with the on-screen keys alone: taps on
// the key bar and the name typed in its field reach the program as the keyboard's keys do.
const TAPS = {
    "Enter": "Enter", "Space": "Space", "Right": "right", "6": "large step right (Shift+Right)",
};

async function keyBarSprite(browser, url) {
    const page = await openAt(browser, url, 390, 844, true);
    const shown = await page.$eval("#key-bar", (bar) => !bar.hidden);
    check(shown, "on a touch screen the key bar shows without asking");
    const tap = (title) => page.tap(`#key-buttons button[data-key="${title}"]`);
    for (const word of README_SPRITE.match(/"[^"]*"|\S+/g)) {
        if (word.startsWith('"')) {
            await page.type("#key-text input", word.slice(1, -1));
            await page.tap('#key-text button[type="submit"]');
        } else {
            await tap(TAPS[word] || word);
        }
    }
    await waitForEnding(page, "sprivox ended with status 0");
    const folder = sampleFolder("touch");
    runNative("sprivox", README_SPRITE, folder);
    const saved = await download(page, "SHIP.spe");
    check(sameBytes(saved, fs.readFileSync(path.join(folder, "SHIP.spe"))),
          "the README's sprite cut with the on-screen keys alone is the native one");
    await page.close();
}

// The page loaded once, then the network cut: reloaded, it starts and the sprite cutter saves
// a sprite. Then a new build is served at the same address: the next visit runs it and says
// "updated".
async function offlineAndNewBuild(browser, server) {
    const page = await openAt(browser, server.url, 1280, 960, false);
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        while (!navigator.serviceWorker.controller) {
            await new Promise((resolve) => setTimeout(resolve, 50));
        }
    });
    const session = await page.createCDPSession();
    const {installabilityErrors} = await session.send("Page.getInstallabilityErrors");
    check(installabilityErrors.length === 0, "the browser may install the page (its manifest)",
          JSON.stringify(installabilityErrors));
    server.cut(true);
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName("first-frame").length > 0,
                               {timeout: STEP_TIMEOUT_MS});
    await type(page, 'F5 F1 "SHIP16" Enter Enter Enter Space F2 "OFFLINE" Enter Space');
    const saved = await page.waitForSelector('#file-list a[title="download OFFLINE.spe"]',
                                             {timeout: STEP_TIMEOUT_MS})
                      .then(() => true, () => false);
    check(saved, "with the network cut the page loads again, and the sprite cutter saves a sprite");
    const drawn = await page.waitForFunction(() => {
        const picture = document.querySelector('#file-list tr[data-name="OFFLINE.spe"] img.thumb');
        return picture && picture.src.startsWith("blob:");
    }, {timeout: STEP_TIMEOUT_MS}).then(() => true, () => false);
    check(drawn, "with the network cut artport still runs: the new sprite's picture is drawn");

    const next = path.join(scratch, "next-build");
    fs.cpSync(options.site, next, {recursive: true});
    fs.appendFileSync(path.join(next, "page.css"), "\n#build-note { --next-build: 1; }\n");
    execFileSync("cmake", [`-DSITE=${next}`, `-DSOURCE=${options.source}`, "-P",
                           path.join(options.source, "stamp_site.cmake")]);
    const build = (folder) =>
        /BUILD = "([0-9a-f]+)"/.exec(fs.readFileSync(path.join(folder, "js", "build_id.js")))[1];
    server.serve(next);
    server.cut(false);
    await page.setOfflineMode(false);
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName("first-frame").length > 0,
                               {timeout: STEP_TIMEOUT_MS});
    await page.waitForFunction(
        () => document.getElementById("build-note").textContent !== "", {timeout: STEP_TIMEOUT_MS})
        .catch(() => {});
    const seen = await page.evaluate(async () => ({
        note: document.getElementById("build-note").textContent,
        build: (await import("./js/build_id.js")).BUILD,
        css: getComputedStyle(document.getElementById("build-note"))
                 .getPropertyValue("--next-build").trim(),
    }));
    check(seen.note === "updated" && seen.css === "1" && seen.build === build(next) &&
          build(next) !== build(options.site),
          'after a new build is served the next visit runs it and says "updated"',
          JSON.stringify(seen));
    await page.close();
}

// A 64 x 64 PNG in colours no display has (RGB, no palette), drawn here: bands and a ring.
function drawnPng() {
    const width = 64;
    const height = 64;
    const colours = [[201, 37, 44], [23, 161, 93], [247, 238, 199], [61, 72, 140], [133, 99, 11]];
    const rows = [];
    for (let y = 0; y < height; y += 1) {
        const row = [0]; // no filter
        for (let x = 0; x < width; x += 1) {
            const ring = Math.abs(Math.hypot(x - 31.5, y - 31.5) - 20) < 3;
            row.push(...colours[ring ? 4 : Math.floor((x + y) / 26) % 4]);
        }
        rows.push(...row);
    }
    const chunk = (type, data) => {
        const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
        const length = Buffer.alloc(4);
        length.writeUInt32BE(data.length);
        const crc = Buffer.alloc(4);
        crc.writeUInt32BE(zlib.crc32(body));
        return Buffer.concat([length, body, crc]);
    };
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header[8] = 8; // bits a channel
    header[9] = 2; // RGB
    return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
                          chunk("IHDR", header), chunk("IDAT", zlib.deflateSync(Buffer.from(rows))),
                          chunk("IEND", Buffer.alloc(0))]);
}

function runArtportNatively(words, folder) {
    return execFileSync(path.join(options.native, "artport"), words, {cwd: folder}).toString();
}

// Runs a command line in the artport panel: the command chosen, the words typed, the options
// filled in; gives what the panel says.
async function runInPanel(page, command, words, fields) {
    await page.evaluate(() => { document.getElementById("artport").open = true; });
    await page.waitForSelector("#artport-form:not([hidden])", {timeout: STEP_TIMEOUT_MS});
    await page.select('#artport-form select[name="command"]', command);
    await page.$eval('#artport-form input[name="words"]', (input, text) => {
        input.value = text;
    }, words);
    for (const [name, value] of Object.entries(fields)) {
        await page.$eval(`#artport-options input[name="option-${name}"]`, (input, v) => {
            if (input.type === "checkbox") {
                input.checked = v;
            } else {
                input.value = v;
            }
            input.dispatchEvent(new Event("input", {bubbles: true}));
        }, value);
    }
    const line = await page.$eval("#artport-line", (code) => code.textContent);
    await page.click('#artport-form button[type="submit"]');
    await page.waitForFunction(
        () => /artport (ended with status|could not run)/.test(
            document.getElementById("artport-output").textContent),
        {timeout: STEP_TIMEOUT_MS});
    return {line, said: await page.$eval("#artport-output", (pre) => pre.textContent)};
}

// From art to game code in the page alone: a PNG drawn here is added, made a PCX by the page's
// artport, cut in the page's sprite cutter and exported as C; each file is what the native
// commands make of the same PNG. The folder's pictures are artport's too.
async function artToCode(page) {
    const png = drawnPng();
    const upload = path.join(fs.mkdtempSync(path.join(scratch, "art-")), "ART.png");
    fs.writeFileSync(upload, png);
    await addToFolder(page, [upload]);
    await page.waitForSelector('#file-list a[title="download ART.png"]', {timeout: STEP_TIMEOUT_MS});

    const folder = sampleFolder("art");
    fs.writeFileSync(path.join(folder, "ART.png"), png);
    runArtportNatively(["pcx", "ART.png", "ART.PCX", "--mode", "16"], folder);
    const cut = 'F5 F1 "ART" Enter Enter Enter Space F2 "ART" Enter Space F10';
    runNative("sprivox", cut, folder);
    runArtportNatively(["export", "ART.spe", "ART.h", "--lang", "c"], folder);
    const info = runArtportNatively(["info", "SHIP16.PCX"], folder);
    runArtportNatively(["png", "SHIP16.PCX", "ship.png"], folder);

    const pcx = await runInPanel(page, "pcx", "ART.png ART.PCX", {mode: "16"});
    check(pcx.line === "artport pcx ART.png ART.PCX --mode 16" &&
          pcx.said.includes("artport ended with status 0"),
          "the panel shows its command line and runs it", `${pcx.line} / ${pcx.said}`);
    await choose(page, "sprivox");
    await type(page, cut);
    await waitForEnding(page, "sprivox ended with status 0");
    await runInPanel(page, "export", "ART.spe ART.h", {lang: "c"});
    const same = [];
    for (const name of ["ART.PCX", "ART.spe", "ART.h"]) {
        same.push(sameBytes(await download(page, name), fs.readFileSync(path.join(folder, name)))
                      ? "" : name);
    }
    check(same.every((n) => n === ""),
          "a PNG made a PCX by the page's artport, cut and exported as C: the native files",
          `differing: ${same.filter(Boolean).join(" ")}`);

    const shown = await runInPanel(page, "info", "SHIP16.PCX", {});
    check(shown.said.startsWith(info), "artport info's report shows as text", shown.said);

    await page.waitForFunction(() => {
        const row = document.querySelector('#file-list tr[data-name="SHIP16.PCX"] img.thumb');
        return row && row.src.startsWith("blob:");
    }, {timeout: STEP_TIMEOUT_MS});
    const drawn = await downloadAfter(
        page, () => page.click('#file-list a[title="download SHIP16.PCX as a PNG"]'));
    check(drawn.name === "SHIP16.PCX.png" &&
          sameBytes(drawn.bytes, fs.readFileSync(path.join(folder, "ship.png"))),
          "a file's picture in the folder and its PNG link are artport png's drawing",
          drawn.name);

    // A mode-19 sprite is drawn in the colours of the palette file the sprite cutter would
    // load beside it (SHIP19.P13 for SHIP19.spm).
    runArtportNatively(["cut", "SHIP19.PCX", "SHIP19.spm", "--mode", "19", "--at", "96,48"], folder);
    runArtportNatively(["png", "SHIP19.spm", "spm.png", "--palette", "SHIP19.P13"], folder);
    await runInPanel(page, "cut", "SHIP19.PCX SHIP19.spm", {mode: "19", at: "96,48"});
    const sprite = await downloadAfter(
        page, () => page.click('#file-list a[title="download SHIP19.spm as a PNG"]'));
    check(sameBytes(sprite.bytes, fs.readFileSync(path.join(folder, "spm.png"))),
          "a .spm's picture is drawn in the colours of the palette file beside it");
}

// The site's files with their sizes, those of its folders too.
function siteFiles(site) {
    return fs.readdirSync(site, {recursive: true})
        .filter((f) => fs.statSync(path.join(site, f)).isFile())
        .map((f) => ({name: f, size: fs.statSync(path.join(site, f)).size}));
}

function downloadSize(site) {
    const files = siteFiles(site);
    const sum = (list) => list.reduce((n, f) => n + f.size, 0);
    const withoutArtport = files.filter((f) => !/^artport\./.test(f.name));
    return `${sum(withoutArtport)} bytes without artport, ${sum(files)} bytes with it ` +
           `(${files.map((f) => f.name).join(", ")})`;
}

async function main() {
    const server = await servePage(options.site);
    const browser = await launchBrowser(options.browser, path.join(scratch, "profile"));
    try {
        const page = await openPage(browser, server.url);
        const firstStart =
            await page.evaluate(() => performance.getEntriesByName("first-frame")[0].startTime);
        await keyMapping(page);
        await mainScreenAsShot(page);
        await spriteAsHeadless(page);
        await canvasAsShot(page);
        await convertedPictureLoads(page);
        await fontJoinerForm(page);
        await cursorAndBell(page);
        await browserKeysKept(page);
        await uploadSurvivesReload(page);
        await savedWhileRunningSurvivesReload(page);
        await withoutIndexedDb(browser, server.url);
        await layout(browser, server.url);
        await keyBarSprite(browser, server.url);
        await offlineAndNewBuild(browser, server);
        await zipInAndOut(page);
        await artToCode(page);
        await page.reload();
        await page.waitForFunction(() => performance.getEntriesByName("first-frame").length > 0);
        const laterStart =
            await page.evaluate(() => performance.getEntriesByName("first-frame")[0].startTime);
        console.log(`start to the main screen: ${firstStart.toFixed(0)} ms on the first visit, ` +
                    `${laterStart.toFixed(0)} ms after a reload`);
        console.log(`download: ${downloadSize(options.site)}`);
    } finally {
        await browser.close();
        server.close();
        fs.rmSync(scratch, {recursive: true, force: true});
    }
    finishChecks();
}

main().catch((error) => {
    console.error(`page test: ${error.stack || error}`);
    process.exit(1);
});
