// The page: the chooser of the three programs, the display on its canvas at the canvas's
// size in device pixels, the keys from the keyboard, the bell, the line saying how a program
// ended, the font joiner's form and the working folder beside the display.
"use strict";

// What the module's key wait is given besides a key code (web/page_bridge.h).
const NO_KEY = 0;
const STOP_REQUESTED = -1;
// The modifier bits of web/page_keys.h.
const MOD_SHIFT = 1, MOD_CTRL = 2, MOD_ALT = 4, MOD_ALT_GRAPH = 8, MOD_NUM_LOCK = 16;
// The PC speaker's bell: the timer's 1.19318 MHz divided by 533h, for 150 ms, as the window.
const BELL_PITCH_HZ = 896;
const BELL_LENGTH_S = 0.15;

const canvas = document.getElementById("display");
const ending = document.getElementById("ending");
const kernweldForm = document.getElementById("kernweld");

// Keys pressed and not yet taken, and the program's wait for one, if it waits.
const keys = {
    queue: [],
    waiter: null,
    stopping: false
};
let audio = null;
let programs = null;
let folder = null;
let running = Promise.resolve();
let firstFrame = true;

// The hooks the module calls (web/page_bridge.cpp, web/page_programs.cpp).
const pageHooks = {
    canvasSize: () => [canvas.width, canvas.height],
    putPicture(bytes, width, height) {
        if (canvas.width !== width || canvas.height !== height) {
            return; // the canvas changed size meanwhile: a new picture is on its way
        }
        const picture = new ImageData(new Uint8ClampedArray(bytes), width, height);
        canvas.getContext("2d").putImageData(picture, 0, 0);
        if (firstFrame) {
            firstFrame = false;
            performance.mark("first-frame");
        }
    },
    nextKey(timeoutMs) {
        return new Promise((resolve) => {
            if (keys.stopping) {
                resolve(STOP_REQUESTED);
            } else if (keys.queue.length > 0) {
                resolve(keys.queue.shift());
            } else {
                const timer = setTimeout(() => wake(NO_KEY), timeoutMs);
                keys.waiter = {resolve, timer};
            }
        });
    },
    bell,
    programEnded:
        (status, message) => { ending.textContent = endingLine(keys.program, status, message); },
    kernweldOutput: (text) => { document.getElementById("kernweld-output").textContent = text; },
};

// Ends the program's wait with `value`, if it waits.
function wake(value) {
    const waiter = keys.waiter;
    if (waiter) {
        keys.waiter = null;
        clearTimeout(waiter.timer);
        waiter.resolve(value);
    }
}

function endingLine(program, status, message) {
    return `${program} ended with status ${status}` + (message ? `: ${message}` : "");
}

function bell() {
    if (!audio) {
        return; // no key pressed yet: the browser allows no sound before a gesture
    }
    const tone = audio.createOscillator();
    const level = audio.createGain();
    const now = audio.currentTime;
    tone.type = "square";
    tone.frequency.value = BELL_PITCH_HZ;
    level.gain.setValueAtTime(0.0001, now);
    level.gain.exponentialRampToValueAtTime(0.15, now + 0.004);
    level.gain.setValueAtTime(0.15, now + BELL_LENGTH_S - 0.004);
    level.gain.exponentialRampToValueAtTime(0.0001, now + BELL_LENGTH_S);
    tone.connect(level).connect(audio.destination);
    tone.start(now);
    tone.stop(now + BELL_LENGTH_S);
}

function modifiersOf(event) {
    return (event.shiftKey ? MOD_SHIFT : 0) | (event.ctrlKey ? MOD_CTRL : 0) |
           (event.altKey ? MOD_ALT : 0) | (event.getModifierState("AltGraph") ? MOD_ALT_GRAPH : 0) |
           (event.getModifierState("NumLock") ? MOD_NUM_LOCK : 0);
}

// The character a key event types, or 0 when its `key` names a key instead ("Enter", "Dead").
function typedOf(event) {
    const characters = [...event.key];
    return characters.length === 1 ? characters[0].codePointAt(0) : 0;
}

// The BIOS key of a key press (web/page_keys.h), 0 for none. Called straight, not through
// ccall, which hands back a promise while a program is waiting for a key.
function mapKey(code, typed, modifiers) {
    const size = programs.lengthBytesUTF8(code) + 1;
    const text = programs._malloc(size);
    try {
        programs.stringToUTF8(code, text, size);
        return programs._web_map_key(text, typed, modifiers);
    } finally {
        programs._free(text);
    }
}

function onKeyDown(event) {
    if (!audio) {
        audio = new AudioContext();
    }
    if (event.metaKey || !programs) {
        return; // the system's own shortcuts stay the system's
    }
    const code = mapKey(event.code, typedOf(event), modifiersOf(event));
    // Everything else the browser would act on (F5, F1, Tab, Backspace, Alt, ...) is kept
    // from it while the display has the focus.
    event.preventDefault();
    if (code !== 0 && keys.program) {
        if (keys.waiter) {
            wake(code);
        } else {
            keys.queue.push(code);
        }
    }
}

// The canvas's backing store follows its size on the screen in device pixels, so the
// picture's pixels stay sharp; a program that waits draws again at once.
function watchCanvasSize() {
    const observer = new ResizeObserver((entries) => {
        const entry = entries[entries.length - 1];
        const box = entry.devicePixelContentBoxSize ? entry.devicePixelContentBoxSize[0] : null;
        const width = box ? box.inlineSize : Math.round(entry.contentRect.width * devicePixelRatio);
        const height =
            box ? box.blockSize : Math.round(entry.contentRect.height * devicePixelRatio);
        if (width > 0 && height > 0 && (canvas.width !== width || canvas.height !== height)) {
            canvas.width = width;
            canvas.height = height;
            wake(NO_KEY);
        }
    });
    observer.observe(canvas);
}

function choose(program) {
    for (const button of document.querySelectorAll("#chooser button")) {
        button.setAttribute("aria-pressed", String(button.dataset.program === program));
    }
    kernweldForm.hidden = program !== "kernweld";
    canvas.hidden = program === "kernweld";
}

// Ends the running program, if any, and waits until it has.
async function stopProgram() {
    keys.stopping = true;
    wake(STOP_REQUESTED);
    await running;
    keys.stopping = false;
    keys.queue = [];
}

// Starts the sprite cutter or the converter on a new machine; the folder is saved when it
// ends.
async function start(program) {
    await stopProgram();
    choose(program);
    keys.program = program;
    ending.textContent = `${program} is running: click the display and type`;
    canvas.focus();
    running = programs.ccall("web_run_program", "number", ["string"], [program], {async: true})
                  .catch((error) => { ending.textContent = `${program} failed: ${error}`; })
                  .then(() => {
                      keys.program = null;
                      return saveFolder();
                  });
}

async function runKernweld(event) {
    event.preventDefault();
    await stopProgram();
    const names =
        ["first", "second", "third", "output"].map((n) => kernweldForm.elements[n].value);
    keys.program = "kernweld";
    // Asynchronous: the font's flush to disk waits for the browser's storage.
    const status = await programs.ccall("web_run_kernweld", "number",
                                        ["string", "string", "string", "string"], names,
                                        {async: true});
    ending.textContent = endingLine("kernweld", status, "");
    keys.program = null;
    await saveFolder();
}

// While a program runs, what it saves reaches IndexedDB within this long (and at once when the
// page is hidden), so closing the tab loses no file already saved.
const SAVE_WHILE_RUNNING_MS = 2000;

function saveWhileRunning() {
    setInterval(() => {
        if (keys.program) {
            saveFolder();
        }
    }, SAVE_WHILE_RUNNING_MS);
    document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "hidden") {
            saveFolder();
        }
    });
}

// Saves the folder and says under it when it could not be.
async function saveFolder() {
    const note = document.getElementById("folder-note");
    try {
        await folder.save();
        note.textContent = folder.note;
    } catch (error) {
        note.textContent = `The folder could not be saved in this browser: ${error}`;
    }
    showFiles();
}

let shownFiles = "";

// The folder's files in the panel; drawn anew only when they changed.
function showFiles() {
    const files = folder.list();
    if (JSON.stringify(files) === shownFiles) {
        return;
    }
    shownFiles = JSON.stringify(files);
    document.getElementById("file-list").replaceChildren(...files.map(fileRow));
}

function fileRow(file) {
    const row = document.createElement("tr");
    const name = document.createElement("a");
    name.href = "#";
    name.textContent = file.name;
    name.title = `download ${file.name}`;
    name.addEventListener("click", (event) => {
        event.preventDefault();
        download(file.name);
    });
    const remove = document.createElement("button");
    remove.type = "button";
    remove.textContent = "delete";
    remove.title = `delete ${file.name}`;
    remove.addEventListener("click", async () => {
        await folder.remove(file.name);
        showFiles();
    });
    const cells = [name, document.createTextNode(String(file.size)), remove];
    row.append(...cells.map((content) => {
        const cell = document.createElement("td");
        cell.append(content);
        return cell;
    }));
    return row;
}

function download(name) {
    const url = URL.createObjectURL(new Blob([folder.read(name)]));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
}

async function addFiles(fileList) {
    for (const file of fileList) {
        try {
            await folder.add(file.name, new Uint8Array(await file.arrayBuffer()));
        } catch (error) {
            ending.textContent = `${file.name} was not added: ${error.message}`;
        }
    }
    showFiles();
}

function watchFiles() {
    const panel = document.getElementById("files");
    const input = document.getElementById("add-files");
    input.addEventListener("change", async () => {
        await addFiles(input.files);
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
        addFiles(event.dataTransfer.files);
    });
    document.getElementById("restore-samples").addEventListener("click", async () => {
        await folder.restoreSamples();
        showFiles();
    });
}

async function main() {
    watchCanvasSize();
    canvas.addEventListener("keydown", onKeyDown);
    programs = await createPrograms({page: pageHooks});
    folder = new WorkingFolder(programs);
    await folder.open();
    document.getElementById("folder-note").textContent = folder.note;
    showFiles();
    watchFiles();
    saveWhileRunning();
    for (const button of document.querySelectorAll("#chooser button")) {
        button.addEventListener("click", () => {
            if (button.dataset.program === "kernweld") {
                stopProgram().then(() => choose("kernweld"));
            } else {
                start(button.dataset.program);
            }
        });
    }
    kernweldForm.addEventListener("submit", runKernweld);
    await start("sprivox");
}

main().catch((error) => { ending.textContent = `The page could not start: ${error}`; });
