// The page's way to artport (artport_runner.js, beside artport's module at the site's root):
// imported on first need, never at the page's start, and one command at a time, for the panel
// and the folder's pictures alike.

let runner = null;
let queue = Promise.resolve();

// The runner module; rejects with a message when this build of the page has no artport.
export function artport() {
    if (!runner) {
        runner = import("../artport_runner.js").catch((error) => {
            runner = null;
            throw new Error(`artport could not be loaded (${error.message})`);
        });
    }
    return runner;
}

// Runs one artport command line (the words after "artport") over `files` (Map name -> bytes)
// after the commands before it have ended: {status, out, err, written}.
export function runArtport(words, files) {
    const run = queue.then(async () => (await artport()).runArtport(words, files));
    queue = run.catch(() => {});
    return run;
}
