// The page's working folder: a folder of the module's file system kept in the browser's
// IndexedDB, where the programs open and save their files. Given the samples on the first
// visit; files are added from the user's computer, downloaded and deleted here, and written
// back to IndexedDB after every change and after every program run.
"use strict";

const WORK_FOLDER = "/store/work";
// Beside the working folder, not in it: the programs never see it.
const SAMPLES_GIVEN = "/store/samples-given";
const SAMPLES_FOLDER = "/samples";

class WorkingFolder {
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

    // The plain files of the folder, by name.
    list() {
        return this.FS.readdir(WORK_FOLDER)
            .filter((name) => name !== "." && name !== "..")
            .map((name) => ({name, stat: this.FS.stat(`${WORK_FOLDER}/${name}`)}))
            .filter(({stat}) => this.FS.isFile(stat.mode))
            .map(({name, stat}) => ({name, size: stat.size}))
            .sort((a, b) => (a.name < b.name   ? -1
                             : a.name > b.name ? 1
                                               : 0));
    }

    // The names in the folder that differ from `name` in letter case only, itself included.
    sameNames(name) {
        const lower = name.toLowerCase();
        return this.list().map((file) => file.name).filter((n) => n.toLowerCase() === lower);
    }

    // A name a file may take in the folder: a single name, no folders, no NUL.
    static validName(name) {
        return name.length > 0 && name.length <= 255 && name !== "." && name !== ".." &&
               !/[\/\\\0]/.test(name);
    }

    // Puts a file from the user's computer into the folder. The programs find names in any
    // letter case, so a file whose name differs only in case gives way to it, and one name
    // never has two answers.
    async add(name, bytes) {
        if (!WorkingFolder.validName(name)) {
            throw new Error(`"${name}" cannot be a file name here`);
        }
        for (const old of this.sameNames(name)) {
            this.FS.unlink(`${WORK_FOLDER}/${old}`);
        }
        this.FS.writeFile(`${WORK_FOLDER}/${name}`, bytes);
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
            if (name === "." || name === ".." || this.sameNames(name).length > 0) {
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
