// Runs a table of artport command lines both ways, natively (the native build's artport) and in
// headless Chromium through the page's runner (web/js/artport_runner.js), on the same input
// files, and checks that every file written, the status and both texts are the same byte for
// byte; then the runner's command table against the native help, and its zip files: a round
// trip, members too large or damaged refused with nothing unpacked. Reports the module's size.
//     node artport_test.mjs --site BUILT_PAGE_FOLDER --native NATIVE_BUILD_FOLDER --browser CHROMIUM
import {execFileSync, spawnSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {parseArgs} from "node:util";
import zlib from "node:zlib";
import {check, finishChecks} from "./checks.mjs";
import {launchBrowser, servePage} from "./serve_page.mjs";

const {values: options} = parseArgs({
    options: {site: {type: "string"}, native: {type: "string"}, browser: {type: "string"}},
});
options.site = path.resolve(options.site);
options.native = path.resolve(options.native);
const artport = path.join(options.native, "artport");
const samples = path.join(options.native, "samples");
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "artport-test-"));
const MEGABYTE = 1024 * 1024;


// A PNG of the given colour type (2: RGB, 6: RGBA) drawn pixel by pixel by `colour(x, y)`,
// which gives the channels; made here so that the fixtures are the test's own.
const CRC_TABLE = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) {
        c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    }
    return c >>> 0;
});
function crc32(bytes) {
    let c = 0xffffffff;
    for (const b of bytes) {
        c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
    }
    return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, "latin1");
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, tail]);
}
function makePng(width, height, colourType, colour) {
    const channels = colourType === 6 ? 4 : 3;
    const rows = Buffer.alloc((width * channels + 1) * height);
    for (let y = 0; y < height; ++y) {
        const row = y * (width * channels + 1);
        for (let x = 0; x < width; ++x) {
            colour(x, y).forEach((value, i) => {
                rows[row + 1 + x * channels + i] = value;
            });
        }
    }
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header[8] = 8;
    header[9] = colourType;
    return Buffer.concat([
        Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk("IHDR", header),
        chunk("IDAT", zlib.deflateSync(rows)), chunk("IEND", Buffer.alloc(0))
    ]);
}

// Runs the native artport in `folder`: {status, out, err}.
function runNative(words, folder) {
    const run = spawnSync(artport, words, {cwd: folder});
    if (run.error) {
        throw run.error;
    }
    return {status: run.status, out: run.stdout.toString(), err: run.stderr.toString()};
}

function readFolder(folder) {
    const files = new Map();
    for (const name of fs.readdirSync(folder).sort()) {
        const file = path.join(folder, name);
        if (fs.statSync(file).isFile()) {
            files.set(name, fs.readFileSync(file));
        }
    }
    return files;
}

// The folder every line of the table starts from: the samples, pictures in colours no display
// has (a smooth field of a few thousand colours, a 64 x 64 ship with transparent corners, a
// 32 x 32 icon), and files the native artport made of them for the commands that read sprites,
// sheets and build lists; a PCX cut short for info.
function baseFolder() {
    const folder = path.join(scratch, "base");
    fs.mkdirSync(folder);
    for (const name of fs.readdirSync(samples).filter((f) => f !== ".made")) {
        fs.copyFileSync(path.join(samples, name), path.join(folder, name));
    }
    fs.writeFileSync(path.join(folder, "ART.png"), makePng(200, 120, 2, (x, y) => [
        (x * 255 / 199) | 0, (y * 255 / 119) | 0, ((x + y) * 7) & 0xff
    ]));
    fs.writeFileSync(path.join(folder, "SHIP.png"), makePng(64, 64, 6, (x, y) => {
        const inside = (x - 32) ** 2 + (y - 32) ** 2 < 900;
        return [(x * 4) & 0xff, 90 + y, 200 - x, inside ? 255 : 0];
    }));
    fs.writeFileSync(path.join(folder, "ICON.png"),
                     makePng(32, 32, 2, (x, y) => [x * 8, y * 8, (x ^ y) * 8]));
    // Six colours, an outline round a fill of a near colour, for --keep-distinct.
    fs.writeFileSync(path.join(folder, "FEW.png"), makePng(48, 32, 2, (x, y) => {
        const colours = [[20, 20, 60], [128, 64, 8], [192, 96, 32], [250, 240, 200],
                         [40, 160, 40], [200, 40, 40]];
        const edge = x === 8 || x === 39 || y === 4 || y === 27;
        const inside = x > 8 && x < 39 && y > 4 && y < 27;
        return colours[edge ? 1 : inside ? 2 + ((x >> 3) + (y >> 3)) % 4 : 0];
    }));
    const made = [
        ["sprite", "SHIP.png", "SHIP.SPE"], ["sprite", "ICON.png", "ICON.SPM"],
        ["cut", "SHIP13.PCX", "W%d.SPE", "--mode", "13", "--grid", "0,0", "--count", "3"],
        ["sheet", "W1.SPE", "W2.SPE", "W3.SPE", "SHEET.png"], ["font", "LATIN.PIF", "ALL.F16"]
    ];
    for (const words of made) {
        const run = runNative(words, folder);
        if (run.status !== 0) {
            throw new Error(`native artport ${words.join(" ")}: ${run.err}`);
        }
    }
    fs.writeFileSync(path.join(folder, "LIST.txt"),
                     "pcx ART.png L16.PCX --mode 16\nsprite ICON.png L.SPM --palette SHIP19.P13\n" +
                         "png L16.PCX L16.png --scale 2\ninfo L16.PCX\n");
    fs.writeFileSync(path.join(folder, "CUT.PCX"),
                     fs.readFileSync(path.join(folder, "SHIP13.PCX")).subarray(0, 300));
    return folder;
}

// The command lines run both ways: every command, the modes and options that take their own
// paths through the code and the libraries, and lines refused.
const TABLE = [
    [0, ["pcx", "ART.png", "A13.PCX", "--mode", "13"]],
    [0, ["pcx", "ART.png", "A13D.PCX", "--mode", "13", "--dither", "diffuse"]],
    [0, ["pcx", "ART.png", "A16.PCX", "--mode", "16"]],
    [0, ["pcx", "ART.png", "A16D.PCX", "--mode", "16", "--dither", "diffuse"]],
    [0, ["pcx", "ART.png", "A17.PCX", "--mode", "17"]],
    [0, ["pcx", "ART.png", "A19.PCX", "--mode", "19"]],
    [0, ["pcx", "ART.png", "A19D.PCX", "--mode", "19", "--dither", "diffuse"]],
    [0, ["pcx", "SHIP.png", "S19.PCX", "--mode", "19"]],
    [0, ["sprite", "SHIP.png", "S.SPE"]],
    [0, ["sprite", "SHIP.png", "S.SPH"]],
    [0, ["sprite", "ICON.png", "I.SPM"]],
    [0, ["sprite", "ICON.png", "IP.SPM", "--palette", "SHIP19.P13"]],
    [0, ["png", "SHIP13.PCX", "P13.png"]],
    [0, ["png", "SHIP19.PCX", "P19.png", "--scale", "2"]],
    [0, ["png", "SHIP16.PCX", "P16.png", "--mode", "14", "--aspect"]],
    [0, ["png", "SHIP.SPE", "PS.png", "--scale", "4"]],
    [0, ["png", "ICON.SPM", "PI.png", "--palette", "SHIP19.P13"]],
    [0, ["png", "LATIN.PIF", "PF.png"]],
    [0, ["png", "SPACE.CGA", "PC.png", "--aspect"]],
    [0, ["cut", "SHIP13.PCX", "C%02d.SPE", "--mode", "13", "--grid", "0,0", "--skip-empty"]],
    [0, ["cut", "SHIP19.PCX", "C19.SPM", "--mode", "19", "--at", "100,60"]],
    [0, ["sheet", "W1.SPE", "W2.SPE", "W3.SPE", "WALK.png", "--columns", "2", "--index", "WALK.txt"]],
    [0, ["unsheet", "SHEET.png", "U%d.SPE", "--count", "3"]],
    [0, ["export", "SHIP.SPE", "ship.h"]],
    [0, ["export", "SHIP.SPE", "SHIP.INC", "--lang", "nasm", "--mask", "--shifts"]],
    [0, ["export", "SHIP.SPE", "ship.bin", "--layout", "rows"]],
    [0, ["export", "SHIP.SPE", "shipm.h", "--mask", "--shifts", "--far"]],
    [0, ["export", "ICON.SPM", "icon.s", "--lang", "gas"]],
    [0, ["export", "SHIP19.P13", "palette.h"]],
    [0, ["export", "LATIN.PIF", "latin.inc"]],
    [0, ["pcx", "ART.png", "G19.PCX", "--mode", "19", "--palette", "SHIP19.P13"]],
    [0, ["pcx", "ART.png", "A13O.PCX", "--mode", "13", "--dither", "ordered8", "--preview", "LOOK.png"]],
    [0, ["pcx", "FEW.png", "K13.PCX", "--mode", "13", "--keep-distinct"]],
    [0, ["font", "LATIN.PIF", "latin.bdf"]],
    [0, ["font", "LATIN.PIF", "latin.psf"]],
    [0, ["font", "LATIN.PIF", "LATIN.F16"]],
    [0, ["font", "LATIN.PIF", "glyphs.png"]],
    [0, ["font", "ALL.F16", "--split", "A", "B", "C"]],
    [0, ["palette", "SHIP19.P13", "ship.gpl"]],
    [0, ["palette", "SHIP19.P13", "ship.act"]],
    [0, ["palette", "SHIP19.P13", "strip.png"]],
    [1, ["font", "NONE.bdf", "x.PIF"]],
    [0, ["info", "SHIP13.PCX", "SHIP19.PCX", "SHIP19.P13", "SHIP.SPE", "LATIN.PIF", "SPACE.CGA"]],
    [1, ["info", "CUT.PCX"]],
    [2, ["info", "NONE.PCX"]],
    [0, ["build", "LIST.txt", "-j", "4"]],
    [2, ["pcx", "ART.png", "X.PCX"]],
    [1, ["sprite", "ART.png", "X.SPE"]],
    [2, ["png", "SHIP13.PCX", "X.png", "--scale", "17"]],
    [2, ["frob"]],
    [0, ["--help"]]
];

// Bytes go into the page and back as base64 text, by these two helpers of the page.
async function addBase64Helpers(page) {
    await page.evaluate(() => {
        window.base64 = {
            decode: (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0)),
            encode: (bytes) => {
                let text = "";
                for (let i = 0; i < bytes.length; i += 0x8000) {
                    text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
                }
                return btoa(text);
            }
        };
    });
}

// The table run in the page, a run a line, each on the base folder's files.
async function runTableInPage(page, base) {
    const files = [...readFolder(base)].map(([name, bytes]) => [name, bytes.toString("base64")]);
    return page.evaluate(async (table, files) => {
        const {runArtport} = await import("/artport_runner.js");
        const {decode, encode} = window.base64;
        const folder = new Map(files.map(([name, text]) => [name, decode(text)]));
        const results = [];
        for (const words of table) {
            const run = await runArtport(words, folder);
            results.push({
                status: run.status,
                out: run.out,
                err: run.err,
                written: [...run.written].map(([name, bytes]) => [name, encode(bytes)]).sort()
            });
        }
        return results;
    }, TABLE.map(([, words]) => words), files);
}

async function tableBothWays(page, base) {
    const inPage = await runTableInPage(page, base);
    const before = readFolder(base);
    TABLE.forEach(([status, words], i) => {
        const folder = path.join(scratch, `line${i}`);
        fs.cpSync(base, folder, {recursive: true, preserveTimestamps: true});
        const native = runNative(words, folder);
        const written = [...readFolder(folder)].filter(
            ([name, bytes]) => !before.has(name) || !before.get(name).equals(bytes));
        const page = inPage[i];
        const differences = [];
        for (const field of ["status", "out", "err"]) {
            if (page[field] !== native[field]) {
                differences.push(`${field} ${JSON.stringify(page[field]).slice(0, 200)} in the ` +
                                 `page, ${JSON.stringify(native[field]).slice(0, 200)} natively`);
            }
        }
        const pageFiles = new Map(page.written.map(([name, text]) => [name, Buffer.from(text, "base64")]));
        const names = [...new Set([...pageFiles.keys(), ...written.map(([name]) => name)])].sort();
        for (const name of names) {
            const nativeBytes = written.find(([n]) => n === name)?.[1];
            if (!nativeBytes || !pageFiles.has(name) || !nativeBytes.equals(pageFiles.get(name))) {
                differences.push(`${name} ${!nativeBytes ? "only in the page"
                                           : !pageFiles.has(name) ? "only natively" : "differs"}`);
            }
        }
        if (native.status !== status) {
            differences.push(`status ${native.status} natively, not ${status}: ${native.err}`);
        }
        // A line that is done writes what it names (info and the help write nothing).
        if (status === 0 && !["info", "--help"].includes(words[0]) && written.length === 0) {
            differences.push("nothing written");
        }
        const made = names.length > 0 ? ` (${names.join(", ")})` : "";
        check(differences.length === 0,
              `artport ${words.join(" ")}: status ${status}, the same natively and in the page${made}`,
              differences.join("; "));
    });
}

// The runner's table of commands is artport's own: the commands of the help, in its order,
// each option with whether it takes a value.
async function commandTable(page) {
    const table = await page.evaluate(async () => {
        const {artportCommands} = await import("/artport_runner.js");
        return artportCommands();
    });
    const help = execFileSync(artport, ["--help"]).toString();
    const helpNames = [...help.matchAll(/^ {2}artport (\S+)/gm)].map((m) => m[1])
                          .filter((name, i, all) => all.indexOf(name) === i);
    check(JSON.stringify(table.map((c) => c.name)) === JSON.stringify(helpNames),
          "the command table names the help's commands in its order",
          table.map((c) => c.name).join(" "));
    const png = table.find((c) => c.name === "png");
    const options = Object.fromEntries((png?.options ?? []).map((o) => [o.name, o.takesValue]));
    check(options.mode === true && options.scale === true && options.aspect === false,
          "png's options say which take a value", JSON.stringify(png?.options));
    const sheet = table.find((c) => c.name === "sheet");
    check(sheet?.usage.startsWith("artport sheet SPRITE... SHEET.png [--columns N]") &&
              sheet.usage.includes("[--palette FILE.p13] [--index SHEET.txt]") &&
              !sheet.usage.includes("\n  ") && sheet.help.startsWith("The sprite files"),
          "a command's usage lines are apart from its help text", JSON.stringify(sheet));
    check(table.find((c) => c.name === "pcx")?.usage.includes("--mode 13|14|16|17|19"),
          "the usage names the modes from the modes' table");
}

// Zip files through the runner: {files} as [name, base64] or {error}.
async function zipInPage(page, action, payload) {
    return page.evaluate(async (action, payload) => {
        const runner = await import("/artport_runner.js");
        const {decode, encode} = window.base64;
        if (action === "zip") {
            return encode(await runner.zipFiles(new Map(payload.map(([n, t]) => [n, decode(t)]))));
        }
        if (action === "limit") {
            return (await runner.artportLimits()).maxMemberBytes;
        }
        const result = await runner.unzipFiles(decode(payload));
        return result.error !== undefined
            ? {error: result.error}
            : {files: [...result.files].map(([name, bytes]) => [name, encode(bytes)])};
    }, action, payload);
}

// A zip written by Python's zipfile (a reader and writer of its own): [name, size] members of
// zeros, deflated.
function pythonZip(file, members) {
    execFileSync("python3", ["-c", `
import sys, warnings, zipfile
warnings.simplefilter("ignore")  # the name given twice is meant
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for name, size in zip(sys.argv[2::2], sys.argv[3::2]):
        z.writestr(name, bytes(int(size)))
`, file, ...members.flat().map(String)]);
    return fs.readFileSync(file);
}

async function zipFiles(page, base) {
    const three = ["ART.png", "SHIP13.PCX", "LATIN.PIF"].map(
        (name) => [name, fs.readFileSync(path.join(base, name))]);
    const zipped = Buffer.from(
        await zipInPage(page, "zip", three.map(([n, b]) => [n, b.toString("base64")])), "base64");
    const zipFile = path.join(scratch, "three.zip");
    fs.writeFileSync(zipFile, zipped);
    // Another zip reader finds the same three files in it.
    const listed = execFileSync("python3", ["-c", `
import sys, zipfile, hashlib
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
for i in z.infolist():
    print(i.filename, hashlib.sha256(z.read(i)).hexdigest())
`, zipFile]).toString();
    const sha = (bytes) => execFileSync("sha256sum", {input: bytes}).toString().split(" ")[0];
    check(listed === three.map(([n, b]) => `${n} ${sha(b)}\n`).join(""),
          "a zip of three files reads back the same with another zip reader", listed);
    const back = await zipInPage(page, "unzip", zipped.toString("base64"));
    check(back.files && back.files.length === 3 &&
              back.files.every(([n, t], i) => n === three[i][0] &&
                                              Buffer.from(t, "base64").equals(three[i][1])),
          "the zip unpacks to the three files, each the same", JSON.stringify(back.error));

    const limit = await zipInPage(page, "limit");
    check(limit === 16 * MEGABYTE, "the module gives the largest member, 16 MB", String(limit));
    const cases = [
        ["a member of exactly 16 MB comes in", [["EXACT.BIN", 16 * MEGABYTE]], null],
        ["a 20 MB member is refused, naming it", [["SMALL.TXT", 10], ["ZEROS.BIN", 20 * MEGABYTE]],
         /^ZEROS\.BIN is larger than 16 MB/],
        ["a member one byte over 16 MB is refused", [["OVER.BIN", 16 * MEGABYTE + 1]], /^OVER\.BIN/],
        ["a zip holding the same name twice is refused", [["TWICE.TXT", 3], ["TWICE.TXT", 4]],
         /^TWICE\.TXT is in the zip twice/],
        ["a zip of more than 256 MB of files together is refused before anything is unpacked",
         Array.from({length: 17}, (_, i) => [`PART${i}.BIN`, 16 * MEGABYTE]),
         /more than 256 MB together/]
    ];
    for (const [what, members, refusal] of cases) {
        const bytes = pythonZip(path.join(scratch, "made.zip"), members);
        const result = await zipInPage(page, "unzip", bytes.toString("base64"));
        if (refusal) {
            check(!result.files && refusal.test(result.error ?? ""), what, JSON.stringify(result));
        } else {
            check(result.files?.length === members.length &&
                      Buffer.from(result.files[0][1], "base64").length === members[0][1],
                  what, JSON.stringify(result.error));
        }
    }

    // Damaged: a byte of the first member's packed data changed, the end cut off, the size
    // the directory gives made smaller than the member, a file that is no zip.
    const flipped = Buffer.from(zipped);
    flipped[30 + "ART.png".length + 40] ^= 0xff;
    const cut = zipped.subarray(0, zipped.length - 30);
    const shrunk = Buffer.from(zipped);
    const directory = shrunk.indexOf(Buffer.from([0x50, 0x4b, 0x01, 0x02]));
    shrunk.writeUInt32LE(shrunk.readUInt32LE(directory + 24) - 100, directory + 24);
    const damaged = [
        ["a changed byte in a member", flipped, /^ART\.png is damaged/],
        ["a zip cut short", cut, /damaged/],
        ["a member longer than the zip says", shrunk, /^ART\.png is damaged/],
        ["a file that is no zip", fs.readFileSync(path.join(base, "SHIP13.PCX")), /not a zip/]
    ];
    for (const [what, bytes, refusal] of damaged) {
        const result = await zipInPage(page, "unzip", bytes.toString("base64"));
        check(!result.files && refusal.test(result.error ?? ""), `${what} is refused`,
              JSON.stringify(result));
    }
}

function gzipSize(file) {
    return zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
}

async function main() {
    const base = baseFolder();
    const server = await servePage(options.site);
    const browser = await launchBrowser(options.browser, path.join(scratch, "profile"));
    try {
        const page = await browser.newPage();
        page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
        // A document of the page's own origin, without the programs: the runner alone.
        await page.goto(`${server.url}artport_runner.js`);
        await addBase64Helpers(page);
        await tableBothWays(page, base);
        await commandTable(page);
        await zipFiles(page, base);
    } finally {
        await browser.close();
        server.close();
        fs.rmSync(scratch, {recursive: true, force: true});
    }
    for (const name of ["artport.js", "artport.wasm", "programs.js", "programs.wasm"]) {
        const file = path.join(options.site, name);
        console.log(`${name}: ${fs.statSync(file).size} bytes, ${gzipSize(file)} gzipped`);
    }
    finishChecks();
}

main().catch((error) => {
    console.error(`artport test: ${error.stack || error}`);
    process.exit(1);
});
