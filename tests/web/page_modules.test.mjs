// The page's pure modules under node's own test runner: the key bar and typing, the folder's
// rules for what comes in, the names of zips and pictures, and the command lines of the artport
// panel.
//     node --test tests/web/page_modules.test.mjs
import assert from "node:assert/strict";
import {describe, it} from "node:test";

import {commandLine, commandWords, shellQuote, splitWords} from "../../web/js/command_line.js";
import {findName, paletteNameFor, pictureKind, refusalOf, validName} from
    "../../web/js/folder_rules.js";
import {KEY_BAR, modifiersOf, textPresses, typedOf} from "../../web/js/key_mapping.js";
import {drawnName, folderZipName, isZip, pngNameFor} from "../../web/js/zip_naming.js";

const BITS = {shift: 1, ctrl: 2, alt: 4, altGraph: 8, numLock: 16};
const MB16 = 16 * 1024 * 1024;

describe("key mapping", () => {
    it("gives a key event's character, or 0 for a named key", () => {
        for (const [key, typed] of [["a", 97], ["é", 0xe9], ["😀", 0x1f600], ["Enter", 0],
                                    ["Dead", 0], ["F1", 0], [" ", 32]]) {
            assert.equal(typedOf(key), typed, key);
        }
    });

    it("gives the modifier bits of the module's table", () => {
        const event = {shiftKey: true, ctrlKey: false, altKey: true,
                       getModifierState: (name) => name === "NumLock"};
        assert.equal(modifiersOf(event, BITS), 1 | 4 | 16);
        assert.equal(modifiersOf({shiftKey: false, ctrlKey: true, altKey: false}, BITS), 2);
    });

    it("has the programs' keys on the bar: F1 to F10, the arrows, the large steps", () => {
        const plain = KEY_BAR.filter((k) => !k.shift).map((k) => k.code);
        for (let n = 1; n <= 10; n += 1) {
            assert.ok(plain.includes(`F${n}`), `F${n}`);
        }
        for (const code of ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Enter", "Escape",
                            "Backspace", "Space"]) {
            assert.ok(plain.includes(code), code);
        }
        // The large steps are the shifted arrows and corners, as on a laptop keyboard.
        const large = KEY_BAR.filter((k) => k.shift).map((k) => k.code).sort();
        assert.deepEqual(large, ["ArrowDown", "ArrowLeft", "ArrowRight", "ArrowUp", "End", "Home",
                                 "PageDown", "PageUp"]);
        assert.equal(KEY_BAR.find((k) => k.code === "Space").key, " ");
    });

    it("types a name as the keys a US keyboard presses for it", () => {
        assert.deepEqual(textPresses("Ab1 ."), [
            {code: "KeyA", key: "A", shift: true},
            {code: "KeyB", key: "b", shift: false},
            {code: "Digit1", key: "1", shift: false},
            {code: "Space", key: " ", shift: false},
            {code: "", key: ".", shift: false},
        ]);
        assert.deepEqual(textPresses(""), []);
    });
});

describe("folder rules", () => {
    it("takes single names only", () => {
        for (const name of ["SHIP.spe", "a", "x".repeat(255), "..a", "name with blanks"]) {
            assert.ok(validName(name), name);
        }
        for (const name of ["", ".", "..", "../x.spe", "a/b", "a\\b", "/abs", "nul\0", "x".repeat(256)]) {
            assert.ok(!validName(name), JSON.stringify(name));
        }
    });

    it("refuses a set of files naming the first that breaks a rule, or none", () => {
        const bytes = (n) => new Uint8Array(n);
        const cases = [
            [[["A.PCX", bytes(3)], ["B.spe", bytes(MB16)]], ""],
            [[["A.PCX", bytes(3)], ["../x.spe", bytes(3)]], '"../x.spe" in in.zip cannot be'],
            [[["big.bin", bytes(MB16 + 1)]], `"big.bin" in in.zip is larger than ${MB16} bytes`],
            [[["SHIP.spe", bytes(1)], ["ship.SPE", bytes(1)]],
             '"SHIP.spe" and "ship.SPE" in in.zip differ only in letter case'],
        ];
        for (const [files, refusal] of cases) {
            const said = refusalOf(new Map(files), MB16, "in.zip");
            assert.ok(refusal ? said.startsWith(refusal) : said === "", `${said} / ${refusal}`);
        }
        assert.equal(refusalOf(new Map([["big", bytes(MB16 + 1)]]), Infinity), "");
    });

    it("names the palette file the sprite cutter looks for", () => {
        for (const [name, palette] of [["SHIP19.spm", "SHIP19.p13"], ["a.b.spm", "a.p13"],
                                       ["NODOT", "NODOTp13"], [".spm", ".p13"]]) {
            assert.equal(paletteNameFor(name), palette);
        }
        assert.equal(findName(["SHIP19.P13", "x"], "SHIP19.p13"), "SHIP19.P13");
        assert.equal(findName(["SHIP19.p13", "SHIP19.P13"], "SHIP19.P13"), "SHIP19.P13");
        assert.equal(findName(["x"], "SHIP19.p13"), "");
    });

    it("knows which files show a picture", () => {
        for (const [name, kind] of [["A.PCX", "picture"], ["a.png", "picture"],
                                    ["S.CGA", "picture"], ["x.spe", "sprite"], ["x.SPH", "sprite"],
                                    ["x.spm", "sprite"], ["LATIN.PIF", "font"], ["P.p13", ""],
                                    ["README", ""], ["pcx", ""]]) {
            assert.equal(pictureKind(name), kind, name);
        }
    });
});

describe("zip naming", () => {
    it("names the folder's zip by the day", () => {
        assert.equal(folderZipName(new Date(2026, 0, 5)), "sprivox-folder-2026-01-05.zip");
    });

    it("unpacks only a .zip that begins as one", () => {
        const zip = Uint8Array.from([0x50, 0x4b, 3, 4, 0]);
        const empty = Uint8Array.from([0x50, 0x4b, 5, 6]);
        assert.ok(isZip("a.ZIP", zip));
        assert.ok(isZip("a.zip", empty));
        assert.ok(!isZip("a.pcx", zip));
        assert.ok(!isZip("a.zip", Uint8Array.from([10, 5, 1, 8])));
        assert.ok(!isZip("a.zip", Uint8Array.from([0x50, 0x4b])));
    });

    it("names pictures apart from their files", () => {
        assert.equal(pngNameFor("SHIP.spe"), "SHIP.spe.png");
        assert.equal(pngNameFor("art.PNG"), "art.PNG");
        assert.equal(drawnName("SHIP.spe"), "drawn.png");
        assert.notEqual(drawnName("DRAWN.PNG").toLowerCase(), "drawn.png");
    });
});

describe("artport command lines", () => {
    it("quotes words as a shell takes them", () => {
        for (const [word, quoted] of [["SHIP16.PCX", "SHIP16.PCX"], ["WALK%02d.spe", "WALK%02d.spe"],
                                      ["128,64", "128,64"], ["a b", "'a b'"], ["", "''"],
                                      ["it's", "'it'\\''s'"], ["$HOME", "'$HOME'"],
                                      ["*.spe", "'*.spe'"], ["-x", "-x"]]) {
            assert.equal(shellQuote(word), quoted, word);
        }
        assert.equal(commandLine(["png", "my ship.spe", "out.png"]),
                     "artport png 'my ship.spe' out.png");
    });

    it("splits typed words as a shell does, quotes and all", () => {
        const cases = [
            ["  a   b ", ["a", "b"]],
            ["'my ship.spe' out.png", ["my ship.spe", "out.png"]],
            ['"a \\"b\\"" c\\ d', ['a "b"', "c d"]],
            ["''", [""]],
            ["x'y z'w", ["xy zw"]],
            ["", []],
        ];
        for (const [text, words] of cases) {
            assert.deepEqual(splitWords(text), {words}, text);
        }
        assert.ok(splitWords("'open").error.includes("'"));
        // Each word quoted and split again gives the words back.
        const words = ["a b", "it's", "$x", "", "p%d"];
        assert.deepEqual(splitWords(words.map(shellQuote).join(" ")), {words});
    });

    it("makes the words of a command from its table row and the form", () => {
        const png = {name: "png", options: [{name: "mode", takesValue: true},
                                            {name: "palette", takesValue: true},
                                            {name: "aspect", takesValue: false},
                                            {name: "j", takesValue: true}]};
        assert.deepEqual(
            commandWords(png, {words: "SHIP19.spm out.png",
                               options: {mode: "", palette: "SHIP19.P13", aspect: true, j: "2"}}),
            {words: ["png", "SHIP19.spm", "out.png", "--palette", "SHIP19.P13", "--aspect",
                     "-j", "2"]});
        assert.deepEqual(commandWords(png, {words: "a", options: {aspect: false}}),
                         {words: ["png", "a"]});
        assert.ok(commandWords(png, {words: "'a", options: {}}).error);
    });
});
