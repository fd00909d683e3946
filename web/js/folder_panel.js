// The working folder's panel: its files, each with a picture of what it holds and a link to
// download it as the file or as a PNG; files added or dropped, a .zip unpacked into it, the
// whole folder downloaded as one .zip.
import {artport, runArtport} from "./artport_link.js";
import {findName, paletteNameFor, pictureKind} from "./folder_rules.js";
import {drawnName, folderZipName, isZip, pngNameFor} from "./zip_naming.js";

export class FolderPanel {
    constructor(folder) {
        this.folder = folder;
        this.list = document.getElementById("file-list");
        this.message = document.getElementById("folder-message");
        this.shown = "";
        this.drawn = new Map(); // name -> {key, png, error}: the pictures drawn so far
        this.busy = false; // pictures are being drawn
        this.mayDraw = false; // pictures are drawn once a program has started
    }

    // Saves the folder and says under it when it could not be.
    async save() {
        const note = document.getElementById("folder-note");
        try {
            await this.folder.save();
            note.textContent = this.folder.note;
        } catch (error) {
            note.textContent = `The folder could not be saved in this browser: ${error}`;
        }
        this.show();
    }

    say(text) { this.message.textContent = text; }

    // The folder's files in the panel; drawn anew only when they changed.
    show() {
        const files = this.folder.list();
        const shown = JSON.stringify(files);
        if (shown !== this.shown) {
            this.shown = shown;
            this.list.replaceChildren(...files.map((file) => this.row(file, files)));
        }
        this.drawPictures();
    }

    row(file, files) {
        const row = document.createElement("tr");
        row.dataset.name = file.name;
        const picture = document.createElement("img");
        picture.alt = "";
        picture.className = "thumb";
        const drawn = this.drawn.get(file.name);
        if (drawn && drawn.key === this.drawing(file, files).key && drawn.url) {
            picture.src = drawn.url;
        }
        const name = link(file.name, `download ${file.name}`, () => this.download(file.name));
        const cells = [picture, name, document.createTextNode(String(file.size))];
        if (pictureKind(file.name)) {
            cells.push(link("PNG", `download ${file.name} as a PNG`,
                            () => this.downloadPng(file)));
        } else {
            cells.push(document.createTextNode(""));
        }
        const remove = document.createElement("button");
        remove.type = "button";
        remove.textContent = "delete";
        remove.title = `delete ${file.name}`;
        remove.addEventListener("click", async () => {
            await this.folder.remove(file.name);
            this.show();
        });
        cells.push(remove);
        row.append(...cells.map((content) => {
            const cell = document.createElement("td");
            cell.append(content);
            return cell;
        }));
        return row;
    }

    download(name) { saveAs(name, this.folder.read(name)); }

    async downloadPng(file) {
        const drawn = await this.draw(file);
        if (drawn.png) {
            saveAs(pngNameFor(file.name), drawn.png);
        } else {
            this.say(`${file.name} could not be drawn as a PNG: ${drawn.error}`);
        }
    }

    // What a file is drawn from: the command line and the names of its files (a .spm with the
    // palette file beside it, when there is one, among the folder's `files`), and a key that
    // changes whenever one of those files does.
    drawing(file, files) {
        const out = drawnName(file.name);
        const words = ["png", file.name, out];
        const names = [file.name];
        let key = fileKey(file);
        if (/\.spm$/i.test(file.name)) {
            const wanted = findName(files.map((f) => f.name), paletteNameFor(file.name));
            const palette = files.find((f) => f.name === wanted);
            if (palette) {
                names.push(palette.name);
                words.push("--palette", palette.name);
                key += `+${fileKey(palette)}`;
            }
        }
        return {out, words, names, key};
    }

    // Draws a file as artport png draws it, once for each version of it; its bytes are read
    // only when it is to be drawn.
    async draw(file, files = this.folder.list()) {
        const {out, words, names, key} = this.drawing(file, files);
        const known = this.drawn.get(file.name);
        if (known && known.key === key) {
            return known;
        }
        const inputs = new Map(names.map((name) => [name, this.folder.read(name)]));
        let drawn;
        try {
            const result = await runArtport(words, inputs);
            const png = result.written.get(out);
            drawn = result.status === 0 && png ? {key, png}
                                               : {key, error: (result.err || result.out).trim()};
        } catch (error) {
            drawn = {key, error: error.message};
        }
        if (drawn.png) {
            drawn.url = URL.createObjectURL(new Blob([drawn.png], {type: "image/png"}));
        }
        const old = this.drawn.get(file.name);
        if (old && old.url) {
            URL.revokeObjectURL(old.url);
        }
        this.drawn.set(file.name, drawn);
        return drawn;
    }

    // Draws the pictures not drawn yet, one after another, after the program has started, so
    // that artport loads only then.
    startPictures() {
        this.mayDraw = true;
        this.drawPictures();
    }

    // Lets the drawings of files no longer in the folder go.
    forgetGone(files) {
        const names = new Set(files.map((f) => f.name));
        for (const [name, drawn] of this.drawn) {
            if (!names.has(name)) {
                if (drawn.url) {
                    URL.revokeObjectURL(drawn.url);
                }
                this.drawn.delete(name);
            }
        }
    }

    async drawPictures() {
        if (!this.mayDraw || this.busy) {
            return;
        }
        this.busy = true;
        try {
            for (;;) {
                const files = this.folder.list();
                this.forgetGone(files);
                const file = files.find((f) => {
                    const known = this.drawn.get(f.name);
                    return pictureKind(f.name) &&
                           (!known || known.key !== this.drawing(f, files).key);
                });
                if (!file) {
                    break;
                }
                const drawn = await this.draw(file, files);
                const row = [...this.list.children].find((r) => r.dataset.name === file.name);
                const picture = row ? row.querySelector("img.thumb") : null;
                if (picture && drawn.url) {
                    picture.src = drawn.url;
                } else if (picture) {
                    picture.title = drawn.error;
                }
            }
        } finally {
            this.busy = false;
        }
    }

    // Puts files from the user's computer into the folder; a .zip is unpacked into it, all of
    // its files or, when one is refused, none.
    async add(fileList) {
        const said = [];
        for (const file of fileList) {
            const bytes = new Uint8Array(await file.arrayBuffer());
            try {
                if (isZip(file.name, bytes)) {
                    await this.addZip(file.name, bytes);
                    said.push(`${file.name} unpacked into the folder`);
                } else {
                    await this.folder.put(new Map([[file.name, bytes]]), Infinity);
                }
            } catch (error) {
                said.push(`${file.name} was not added: ${error.message}`);
            }
        }
        this.say(said.join("\n"));
        this.show();
    }

    // The largest member artport's module takes (it refuses larger ones before inflating them)
    // is the folder's bound on what comes out of a .zip as well.
    async addZip(zipName, bytes) {
        const runner = await artport();
        const unpacked = await runner.unzipFiles(bytes);
        if (unpacked.error) {
            throw new Error(`${unpacked.error}`);
        }
        const {maxMemberBytes} = await runner.artportLimits();
        await this.folder.put(unpacked.files, maxMemberBytes, zipName);
    }

    async downloadAll() {
        try {
            const zip = await (await artport()).zipFiles(this.folder.files());
            saveAs(folderZipName(new Date()), zip);
        } catch (error) {
            this.say(`The folder could not be zipped: ${error.message}`);
        }
    }

    watch() {
        const panel = document.getElementById("files");
        const input = document.getElementById("add-files");
        input.addEventListener("change", async () => {
            await this.add(input.files);
            input.value = "";
        });
        panel.addEventListener("dragover", (event) => {
            event.preventDefault();
            panel.classList.add("dropping");
        });
        panel.addEventListener("dragleave", () => panel.classList.remove("dropping"));
        panel.addEventListener("drop", (event) => {
            event.preventDefault();
            panel.classList.remove("dropping");
            this.add(event.dataTransfer.files);
        });
        document.getElementById("restore-samples").addEventListener("click", async () => {
            await this.folder.restoreSamples();
            this.show();
        });
        document.getElementById("download-all").addEventListener("click", () => this.downloadAll());
    }
}

// A version of a file: its name, size and time of change.
function fileKey(file) { return `${file.name}/${file.size}/${file.changed}`; }

function link(text, title, act) {
    const a = document.createElement("a");
    a.href = "#";
    a.textContent = text;
    a.title = title;
    a.addEventListener("click", (event) => {
        event.preventDefault();
        act();
    });
    return a;
}

function saveAs(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes]));
    const a = document.createElement("a");
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
}
