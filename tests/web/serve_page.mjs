// A static server for the built page on a loopback address and a free port, and the browser
// that loads it, for the tests. The folder served can be changed (a new build served at the
// same address), and the server can be cut off: every connection is then dropped, as with no
// network.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import puppeteer from "puppeteer-core";

const TYPES = {
    ".html": "text/html",
    ".js": "text/javascript",
    ".css": "text/css",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".svg": "image/svg+xml",
    ".webmanifest": "application/manifest+json",
};

export function servePage(site) {
    const state = {site: path.resolve(site), down: false};
    const server = http.createServer((request, response) => {
        if (state.down) {
            request.socket.destroy();
            return;
        }
        let name;
        try {
            name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        } catch {
            response.writeHead(400).end(); // a "%" that begins no character
            return;
        }
        const file = path.join(state.site, name.endsWith("/") ? `${name}index.html` : name);
        if (!file.startsWith(state.site + path.sep)) {
            response.writeHead(404).end();
            return;
        }
        fs.readFile(file, (error, body) => {
            if (error) {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(
                200, {"Content-Type": TYPES[path.extname(file)] || "application/octet-stream"});
            response.end(body);
        });
    });
    return new Promise((resolve) => {
        server.listen(0, "127.0.0.1", () => {
            resolve({
                url: `http://127.0.0.1:${server.address().port}/`,
                close: () => server.close(),
                serve: (folder) => { state.site = path.resolve(folder); },
                cut: (down) => { state.down = down; },
            });
        });
    });
}

// Debian's Chromium, headless, with a profile of its own in `profile`.
export function launchBrowser(executablePath, profile) {
    return puppeteer.launch({
        executablePath,
        headless: true,
        userDataDir: profile,
        args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"],
    });
}
