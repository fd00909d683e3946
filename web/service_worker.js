// The page's service worker: keeps this build's files in a cache named by their hash (both
// written in at build time, by stamp_site.cmake), so that the page loads and runs with no
// network. Every file is asked of the network first, so a new build served is the one that
// runs; the cache answers when the network does not, or does not begin to within a while. A new build's worker caches its own files
// and then drops the caches of the builds before it.
const BUILD = "@BUILD@";
const FILES = ["@FILES@"];
const CACHE_PREFIX = "sprivox-page-";
const CACHE = CACHE_PREFIX + BUILD;

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(CACHE)
                        .then((cache) => cache.addAll(
                                  FILES.map((file) => new Request(file, {cache: "reload"}))))
                        .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(caches.keys()
                        .then((names) => Promise.all(
                                  names.filter((n) => n.startsWith(CACHE_PREFIX) && n !== CACHE)
                                      .map((n) => caches.delete(n))))
                        .then(() => self.clients.claim()));
});

// How long the network may take to begin an answer before the cached copy is given instead: a
// network that is there but does not answer is as good as none.
const NETWORK_WAIT_MS = 5000;

async function answer(request) {
    const cached = caches.match(request, {cacheName: CACHE, ignoreSearch: true});
    const waited = new AbortController();
    const timer = setTimeout(() => waited.abort(), NETWORK_WAIT_MS);
    try {
        // Asked again of the server, not of the browser's HTTP cache, which may hold a file of
        // the build before.
        return await fetch(request, {cache: "no-cache", signal: waited.signal});
    } catch (offline) {
        const copy = await cached;
        if (copy) {
            return copy;
        }
        throw offline;
    } finally {
        clearTimeout(timer); // once the answer has begun, it may take as long as it takes
    }
}

self.addEventListener("fetch", (event) => {
    const url = new URL(event.request.url);
    if (event.request.method === "GET" && url.origin === self.location.origin) {
        event.respondWith(answer(event.request));
    }
});
