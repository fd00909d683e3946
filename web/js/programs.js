// The programs' module (programs.js and programs.wasm, built from the C++): the sprite cutter,
// the converter and the font joiner, the key mapping, and the numbers the page shares with the
// C++, read from the module rather than copied.

// Starts the module with the page's hooks (the calls the C++ makes into the page) and gives
// the calls the page makes into it.
export async function loadPrograms(hooks) {
    const module = await globalThis.createPrograms({page: hooks});
    const constants = JSON.parse(module.UTF8ToString(module._web_page_constants()));
    return {
        module,
        constants,
        // Runs "sprivox" or "imgconv" in the working folder until it ends; resolves to its
        // exit status.
        run: (program) =>
            module.ccall("web_run_program", "number", ["string"], [program], {async: true}),
        // Runs the font joiner on its four names; its report reaches hooks.kernweldOutput.
        runKernweld: (names) =>
            module.ccall("web_run_kernweld", "number",
                         ["string", "string", "string", "string"], names, {async: true}),
        // The BIOS key of a key press, 0 for none. Called straight, not through ccall, which
        // hands back a promise while a program waits for a key.
        mapKey(code, typed, modifiers) {
            const size = module.lengthBytesUTF8(code) + 1;
            const text = module._malloc(size);
            try {
                module.stringToUTF8(code, text, size);
                return module._web_map_key(text, typed, modifiers);
            } finally {
                module._free(text);
            }
        },
    };
}
