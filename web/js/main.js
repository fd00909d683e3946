// The page: the chooser of the three programs, the display, the keys (the keyboard's and the
// on-screen bar's), the line saying how a program ended, the font joiner's form, the working
// folder, the artport panel and the page kept for offline use.
import {loadPrograms} from "./programs.js";

const canvas = document.getElementById("display");
const ending = document.getElementById("ending");
const kernweldForm = document.getElementById("kernweld");

// While a program runs, what it saves reaches IndexedDB within this long (and at once when the
// page is hidden), so closing the tab loses no file already saved.
const SAVE_WHILE_RUNNING_MS = 2000;

function endingLine(program, status, message) {
    return `${program} ended with status ${status}` + (message ? `: ${message}` : "");
}

class Page {
    constructor(programs, keys, panel) {
        this.programs = programs;
        this.keys = keys;
        this.panel = panel;
        this.running = Promise.resolve();
    }

    choose(program) {
        for (const button of document.querySelectorAll("#chooser button")) {
            button.setAttribute("aria-pressed", String(button.dataset.program === program));
        }
        kernweldForm.hidden = program !== "kernweld";
        canvas.hidden = program === "kernweld";
    }

    // Ends the running program, if any, and waits until it has.
    async stop() {
        this.keys.requestStop();
        await this.running;
        this.keys.stopped();
    }

    // Starts the sprite cutter or the converter on a new machine; the folder is saved when it
    // ends.
    async start(program) {
        await this.stop();
        this.choose(program);
        this.keys.program = program;
        ending.textContent = `${program} is running: click the display and type`;
        canvas.focus();
        this.running = this.programs.run(program)
                           .catch((error) => { ending.textContent = `${program} failed: ${error}`; })
                           .then(() => {
                               this.keys.program = null;
                               return this.panel.save();
                           });
    }

    async runKernweld(event) {
        event.preventDefault();
        await this.stop();
        const names =
            ["first", "second", "third", "output"].map((n) => kernweldForm.elements[n].value);
        this.keys.program = "kernweld";
        // Asynchronous: the font's flush to disk waits for the browser's storage.
        const status = await this.programs.runKernweld(names);
        ending.textContent = endingLine("kernweld", status, "");
        this.keys.program = null;
        await this.panel.save();
    }

    saveWhileRunning() {
        setInterval(() => {
            if (this.keys.program) {
                this.panel.save();
            }
        }, SAVE_WHILE_RUNNING_MS);
        document.addEventListener("visibilitychange", () => {
            if (document.visibilityState === "hidden") {
                this.panel.save();
            }
        });
    }

    watch() {
        for (const button of document.querySelectorAll("#chooser button")) {
            button.addEventListener("click", () => {
                if (button.dataset.program === "kernweld") {
                    this.stop().then(() => this.choose("kernweld"));
                } else {
                    this.start(button.dataset.program);
                }
            });
        }
        kernweldForm.addEventListener("submit", (event) => this.runKernweld(event));
    }
}

// The key bar shows where the device seems to have no keyboard (a touch screen, no key pressed
// yet; the first key of a keyboard hides it again), and always behind its toggle.
function watchKeyBar(keys) {
    const bar = document.getElementById("key-bar");
    const toggle = document.getElementById("keys-toggle");
    let asked = false; // the toggle, once used, decides alone
    const show = (shown) => {
        bar.hidden = !shown;
        toggle.setAttribute("aria-pressed", String(shown));
    };
    keys.buildBar(document.getElementById("key-buttons"), document.getElementById("key-text"),
                  () => canvas.focus());
    show(matchMedia("(pointer: coarse)").matches);
    keys.keyboardFound = () => {
        if (!asked) {
            show(false);
        }
    };
    toggle.addEventListener("click", () => {
        asked = true;
        show(bar.hidden);
    });
}

async function main() {
    // The programs' module is started first and the page's other modules are fetched while it
    // compiles; the hooks it is given reach them once they are there (it calls none of them
    // before a program runs).
    let display = null;
    let keys = null;
    let bell = null;
    const hooks = {
        canvasSize: () => display.canvasSize(),
        putPicture: (bytes, width, height) => display.putPicture(bytes, width, height),
        nextKey: (timeoutMs) => keys.nextKey(timeoutMs),
        bell: () => bell.ring(),
        programEnded: (status, message) => {
            ending.textContent = endingLine(keys.program, status, message);
        },
        kernweldOutput: (text) => {
            document.getElementById("kernweld-output").textContent = text;
        },
    };
    const [programs, {Bell}, {Display}, {WorkingFolder}, {FolderPanel}, {Keys}] =
        await Promise.all([loadPrograms(hooks), import("./bell.js"), import("./display.js"),
                           import("./folder.js"), import("./folder_panel.js"),
                           import("./keys.js")]);
    display = new Display(canvas);
    bell = new Bell(programs.constants);
    keys = new Keys(programs, bell);
    display.watchSize(() => keys.wake(programs.constants.noKey));
    canvas.addEventListener("keydown", (event) => keys.onKeyDown(event));

    const folder = new WorkingFolder(programs.module);
    await folder.open();
    const panel = new FolderPanel(folder);
    document.getElementById("folder-note").textContent = folder.note;
    panel.show();
    panel.watch();
    watchKeyBar(keys);

    const page = new Page(programs, keys, panel);
    page.saveWhileRunning();
    page.watch();
    // What can wait for the program's first picture, so as not to slow its start: the artport
    // panel, artport's pictures of the folder's files and the offline copy.
    canvas.addEventListener("first-frame", async () => {
        const [{ArtportPanel}, {keepOffline}] =
            await Promise.all([import("./artport_panel.js"), import("./offline.js")]);
        new ArtportPanel(folder, panel).watch();
        panel.startPictures();
        keepOffline(document.getElementById("build-note"));
    }, {once: true});
    await page.start("sprivox");
}

main().catch((error) => { ending.textContent = `The page could not start: ${error}`; });
