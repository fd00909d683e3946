// The page's working folder: a folder of the module's file system kept in the browser's
// IndexedDB, where the programs open and save their files. Given the samples on the first
// visit; files come in from the user's computer, from a .zip and from artport, all through
// put(), and are written back to IndexedDB after every change and after every program run.
import {refusalOf, sameNames} from "./folder_rules.js";

const WORK_FOLDER = "/store/work";
// Beside the working folder, not in it: the programs never see it.
const SAMPLES_GIVEN = "/store/samples-given";
const SAMPLES_FOLDER = "/samples";

export class WorkingFolder {
    constructor(module) {
        this.FS = module.FS;
        this.IDBFS = module.IDBFS;
        this.syncing = Promise.resolve();
        this.note = ""; // what the page says under the folder: why it is not kept, if it is not
    }

    // Mounts the stored folder and reads it back; the first time, gives it the samples. Where
    // the browser keeps no IndexedDB (some private windows), the folder lasts as long as the
    // page, and the note says so.
    async open() {
        this.FS.mkdir("/store");
        this.FS.mount(this.IDBFS, {}, "/store");
        try {
            await this.syncFs(true);
        } catch (error) {
            this.note = `This browser does not keep the folder (${error}): download what you save.`;
            this.syncFs = () => Promise.resolve();
        }
        if (!this.exists(WORK_FOLDER)) {
            this.FS.mkdir(WORK_FOLDER);
        }
        if (!this.exists(SAMPLES_GIVEN)) {
            this.addMissingSamples();
            this.FS.writeFile(SAMPLES_GIVEN, "");
            await this.save();
        }
        this.FS.chdir(WORK_FOLDER);
    }

    exists(path) { return this.FS.analyzePath(path).exists; }

    syncFs(populate) {
        return new Promise((resolve, reject) => this.FS.syncfs(
                               populate, (error) => (error ? reject(error) : resolve())));
    }

    // Writes the folder back to IndexedDB, one write after another.
    save() {
        this.syncing = this.syncing.catch(() => {}).then(() => this.syncFs(false));
        return this.syncing;
    }

    // The plain files of the folder, by name, with their size and time of change.
    list() {
        return this.FS.readdir(WORK_FOLDER)
            .filter((name) => name !== "." && name !== "..")
            .map((name) => ({name, stat: this.FS.stat(`${WORK_FOLDER}/${name}`)}))
            .filter(({stat}) => this.FS.isFile(stat.mode))
            .map(({name, stat}) => ({name, size: stat.size, changed: Number(stat.mtime)}))
            .sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
    }

    names() { return this.list().map((file) => file.name); }

    // The folder's plain files as name -> bytes.
    files() {
        return new Map(this.names().map((name) => [name, this.read(name)]));
    }

    // Puts files (Map name -> bytes) into the folder, all of them or, when one breaks the
    // folder's rules (refusalOf), none: the refusal is thrown naming the file. The programs
    // find names in any letter case, so a file whose name differs only in case gives way to
    // the new one, and one name never has two answers.
    async put(incoming, maxBytes, source = "") {
        const refusal = refusalOf(incoming, maxBytes, source);
        if (refusal) {
            throw new Error(refusal);
        }
        for (const [name, bytes] of incoming) {
            for (const old of sameNames(this.names(), name)) {
                this.FS.unlink(`${WORK_FOLDER}/${old}`);
            }
            this.FS.writeFile(`${WORK_FOLDER}/${name}`, bytes);
        }
        await this.save();
    }

    async remove(name) {
        this.FS.unlink(`${WORK_FOLDER}/${name}`);
        await this.save();
    }

    read(name) { return this.FS.readFile(`${WORK_FOLDER}/${name}`); }

    // Copies each sample the folder lacks in every letter case; no file is overwritten.
    addMissingSamples() {
        for (const name of this.FS.readdir(SAMPLES_FOLDER)) {
            if (name === "." || name === ".." || sameNames(this.names(), name).length > 0) {
                continue;
            }
            this.FS.writeFile(`${WORK_FOLDER}/${name}`,
                              this.FS.readFile(`${SAMPLES_FOLDER}/${name}`));
        }
    }

    async restoreSamples() {
        this.addMissingSamples();
        await this.save();
    }
}
