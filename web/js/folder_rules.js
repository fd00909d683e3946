// The working folder's rules for names and files coming in, for a file added from the computer,
// a member of a .zip and an output of artport alike. Pure: no page, no module.

// A name a file may take in the folder: a single name, no folders, no NUL, at most 255
// characters.
export function validName(name) {
    return typeof name === "string" && name.length > 0 && name.length <= 255 && name !== "." &&
           name !== ".." && !/[/\\\0]/.test(name);
}

// The names among `names` that differ from `name` in letter case only, itself included. The
// programs find a file in any letter case, so these are one file to them.
export function sameNames(names, name) {
    const lower = name.toLowerCase();
    return names.filter((n) => n.toLowerCase() === lower);
}

// Why the files of `incoming` (Map name -> bytes, from `source`: a .zip's name or "") cannot
// come into the folder, or "" when all of them can: a name that is not a file name here, a
// file larger than `maxBytes`, two names the programs cannot tell apart. Checked before any is
// added, so nothing is half-added.
export function refusalOf(incoming, maxBytes, source = "") {
    const from = source ? ` in ${source}` : "";
    const seen = new Map();
    for (const [name, bytes] of incoming) {
        if (!validName(name)) {
            return `"${name}"${from} cannot be a file name here (a single name, no folders)`;
        }
        if (bytes.length > maxBytes) {
            return `"${name}"${from} is larger than ${maxBytes} bytes`;
        }
        const lower = name.toLowerCase();
        if (seen.has(lower)) {
            return `"${seen.get(lower)}" and "${name}"${from} differ only in letter case, ` +
                   "and the programs cannot tell them apart";
        }
        seen.set(lower, name);
    }
    return "";
}

// The palette file the sprite cutter looks for beside a mode-19 picture or sprite: the name
// up to its first "." (or all of it), then "p13".
export function paletteNameFor(name) {
    const dot = name.indexOf(".");
    return `${dot < 0 ? name : name.slice(0, dot + 1)}p13`;
}

// What a file shows as a picture: "picture" (.pcx, .png, .cga), "sprite" (.spe, .sph, .spm), "font"
// (.pif), or "" for a file with no picture.
export function pictureKind(name) {
    const dot = name.lastIndexOf(".");
    const extension = dot < 0 ? "" : name.slice(dot + 1).toLowerCase();
    return {pcx: "picture", png: "picture", cga: "picture", spe: "sprite", sph: "sprite", spm: "sprite",
            pif: "font"}[extension] || "";
}

// The file among `names` that the programs would open as `wanted` (letter case aside), or "".
export function findName(names, wanted) {
    return names.find((n) => n === wanted) || sameNames(names, wanted)[0] || "";
}
