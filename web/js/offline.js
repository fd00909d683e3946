// The page kept for use without the network: the service worker (service_worker.js, which
// caches this build's files under a name made of their hash) is registered once the program
// has started, and the page says "updated" on the first visit that runs a new build.
import {BUILD} from "./build_id.js";

const LAST_BUILD = "sprivox-page-build";

// Whether this visit runs a build other than the last visit's (and remembers this one).
function newBuild() {
    try {
        const last = localStorage.getItem(LAST_BUILD);
        localStorage.setItem(LAST_BUILD, BUILD);
        return last !== null && last !== BUILD;
    } catch {
        return false; // a browser that keeps nothing: every visit is a first one
    }
}

export function keepOffline(note) {
    if (newBuild()) {
        note.textContent = "updated";
        note.title = `a new build of the page (${BUILD}) replaced the one kept for offline use`;
    }
    if ("serviceWorker" in navigator) {
        navigator.serviceWorker.register("service_worker.js").catch((error) => {
            note.title = `the page is not kept for offline use: ${error.message}`;
        });
    }
}
