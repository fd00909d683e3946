// The names of what the folder gives and takes as whole files: the .zip of the folder, a
// .zip to unpack, a file drawn as a PNG. Pure: no page, no module.

// The name of the working folder's .zip on a day: "sprivox-folder-2026-12-31.zip".
export function folderZipName(date) {
    const two = (n) => String(n).padStart(2, "0");
    return `sprivox-folder-${date.getFullYear()}-${two(date.getMonth() + 1)}-` +
           `${two(date.getDate())}.zip`;
}

// Whether a file added is a .zip to unpack: its name ends ".zip" (any case) and its bytes begin
// as a zip archive's do.
export function isZip(name, bytes) {
    return /\.zip$/i.test(name) && bytes.length >= 4 && bytes[0] === 0x50 &&
           bytes[1] === 0x4b && (bytes[2] === 3 || bytes[2] === 5) &&
           (bytes[3] === 4 || bytes[3] === 6);
}

// The name a file's picture downloads under: the name with ".png" after it ("SHIP.spe.png"),
// so that pictures of files of one name and two kinds stay apart; a PNG keeps its own name.
export function pngNameFor(name) {
    return /\.png$/i.test(name) ? name : `${name}.png`;
}

// The name artport writes a file's picture to, in a folder holding that file alone: never the
// file's own name.
export function drawnName(name) {
    return name.toLowerCase() === "drawn.png" ? "drawn-picture.png" : "drawn.png";
}
