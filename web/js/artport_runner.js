// artport in the page: the native command compiled to WebAssembly (artport.js and artport.wasm
// beside this file, built by web/CMakeLists.txt), loaded on the first call that needs it and
// never at the page's start. Each command runs in an instance of its own, whose working folder
// holds exactly the files it is given; the zip reader and writer are zlib's own, in the module.

const WORK = "/work";
const ARCHIVE = "/archive.zip";

let loading = null;
let toolInstance = null;
let commandTable = null;

// The module's factory and its compiled code, fetched and compiled once.
export function loadArtport() {
    if (!loading) {
        loading = (async () => {
            const [factory, code] = await Promise.all([
                import(new URL("artport.js", import.meta.url).href),
                fetch(new URL("artport.wasm", import.meta.url))
                    .then((response) => {
                        if (!response.ok) {
                            throw new Error(`artport.wasm: ${response.status} ${response.statusText}`);
                        }
                        return response.arrayBuffer();
                    })
                    .then((bytes) => WebAssembly.compile(bytes))
            ]);
            return {create: factory.default, code};
        })();
        // A load that failed (the network gone) is tried again on the next call.
        loading.catch(() => {
            loading = null;
        });
    }
    return loading;
}

// A fresh instance of the module, its memory and file system its own.
async function newInstance() {
    const {create, code} = await loadArtport();
    return create({
        instantiateWasm(imports, receive) {
            WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code));
            return {};
        },
        print() {},
        printErr() {}
    });
}

// One instance kept for the table and the zip files, which hold no state between calls.
async function tools() {
    if (!toolInstance) {
        toolInstance = newInstance();
        toolInstance.catch(() => {
            toolInstance = null;
        });
    }
    return toolInstance;
}

// Runs `work` on the kept instance; an instance that failed inside (out of memory, say) is not
// kept, so the next call has a fresh one.
async function withTools(work) {
    const module = await tools();
    try {
        return work(module);
    } catch (error) {
        toolInstance = null;
        throw error;
    }
}

function heapText(module, pointer, size) {
    return new TextDecoder().decode(module.HEAPU8.subarray(pointer, pointer + size));
}

// Copies bytes into the module's memory; the caller frees the pointer.
function copyIn(module, bytes) {
    const pointer = module._malloc(Math.max(bytes.length, 1));
    module.HEAPU8.set(bytes, pointer);
    return pointer;
}

// artport's command table as its C++ holds it:
// [{name, usage, help, options: [{name, takesValue}]}], a name of one letter being written "-j".
export async function artportCommands() {
    if (!commandTable) {
        const module = await tools();
        commandTable = JSON.parse(module.UTF8ToString(module._artport_page_commands()));
    }
    return commandTable;
}

// What the page takes from artport's module: the largest member of a zip (bytes).
export async function artportLimits() {
    const module = await tools();
    return {maxMemberBytes: module._artport_page_max_member_bytes()};
}

// Runs "artport WORDS..." in a working folder holding exactly `files` (Map of name to bytes).
// Resolves to {status, out, err, written}: written maps each file that is new or whose bytes
// changed to its bytes. Rejects only when the module itself fails.
export async function runArtport(words, files) {
    if (words.some((word) => typeof word !== "string" || word.includes("\0"))) {
        throw new TypeError("artport's words are strings without a zero character");
    }
    const module = await newInstance();
    module.FS.mkdir(WORK);
    for (const [name, bytes] of files) {
        module.FS.writeFile(`${WORK}/${name}`, bytes);
    }
    module.FS.chdir(WORK);
    const encoded = new TextEncoder().encode(words.map((word) => `${word}\0`).join(""));
    const pointer = copyIn(module, encoded);
    const status = module._artport_page_run(pointer, words.length);
    module._free(pointer);
    const out = heapText(module, module._artport_page_out(), module._artport_page_out_size());
    const err = heapText(module, module._artport_page_err(), module._artport_page_err_size());
    const written = new Map();
    for (const name of module.FS.readdir(WORK)) {
        const path = `${WORK}/${name}`;
        if (name === "." || name === ".." || !module.FS.isFile(module.FS.stat(path).mode)) {
            continue;
        }
        const bytes = module.FS.readFile(path);
        const before = files.get(name);
        if (!before || !sameBytes(before, bytes)) {
            written.set(name, bytes);
        }
    }
    return {status, out, err, written};
}

function sameBytes(a, b) {
    if (a.length !== b.length) {
        return false;
    }
    for (let i = 0; i < a.length; ++i) {
        if (a[i] !== b[i]) {
            return false;
        }
    }
    return true;
}

// The files (Map of name to bytes) as the bytes of one .zip, in the Map's order.
export function zipFiles(files) {
    return withTools((module) => zipInto(module, files));
}

function zipInto(module, files) {
    if (!module.ccall("artport_page_zip_open", "number", ["string"], [ARCHIVE])) {
        throw new Error("the zip file could not be begun");
    }
    let whole = true;
    for (const [name, bytes] of files) {
        const pointer = copyIn(module, bytes);
        whole = module.ccall("artport_page_zip_add", "number", ["string", "number", "number"],
                             [name, pointer, bytes.length]) && whole;
        module._free(pointer);
    }
    whole = module._artport_page_zip_close() && whole;
    const archive = module.FS.readFile(ARCHIVE);
    module.FS.unlink(ARCHIVE);
    if (!whole) {
        throw new Error("the zip file could not be written");
    }
    return archive;
}

// The files of a .zip: {files: Map of name to bytes}, or {error} naming the member and the reason
// (one larger than the limit, by the sizes the zip declares, before anything is unpacked; a
// damaged archive or member; a name twice). Names are passed on as they stand, for the folder's
// rules to judge.
export function unzipFiles(bytes) {
    return withTools((module) => unzipIn(module, bytes));
}

function unzipIn(module, bytes) {
    module.FS.writeFile(ARCHIVE, bytes);
    module.unzippedMembers = [];
    const error = module.UTF8ToString(
        module.ccall("artport_page_unzip", "number", ["string"], [ARCHIVE]));
    module.FS.unlink(ARCHIVE);
    const members = module.unzippedMembers;
    module.unzippedMembers = [];
    if (error) {
        return {error};
    }
    const files = new Map();
    for (const [name, content] of members) {
        if (files.has(name)) {
            return {error: `${name} is in the zip twice`};
        }
        files.set(name, content);
    }
    return {files};
}
