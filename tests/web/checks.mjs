// The checks of a test run: a line each, "ok" or "FAIL" with what failed, and at the end how
// many passed and the exit status.
const failures = [];
let count = 0;

export function check(ok, what, detail = "") {
    count += 1;
    console.log(`${ok ? "ok  " : "FAIL"} ${what}${!ok && detail ? `: ${detail}` : ""}`);
    if (!ok) {
        failures.push(what);
    }
}

export function finishChecks() {
    console.log(`${count - failures.length} of ${count} checks passed`);
    process.exit(failures.length === 0 ? 0 : 1);
}
