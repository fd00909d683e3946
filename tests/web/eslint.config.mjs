// The linter's rules for the page's script (web/js, the service worker) and these tests: the
// recommended ones, in ES modules, with the globals of where each runs.
//     npx eslint --config tests/web/eslint.config.mjs web tests/web   (from the repository)
import js from "@eslint/js";
import globals from "globals";

export default [
    {ignores: ["**/node_modules/**"]},
    js.configs.recommended,
    {
        files: ["web/js/**/*.js"],
        languageOptions: {
            sourceType: "module",
            // programs.js, the module emcc writes, is a classic script that sets this.
            globals: {...globals.browser, createPrograms: "readonly"},
        },
    },
    {
        files: ["web/service_worker.js"],
        languageOptions: {sourceType: "script", globals: globals.serviceworker},
    },
    {
        files: ["tests/web/**/*.mjs"],
        languageOptions: {sourceType: "module", globals: {...globals.node, ...globals.browser}},
    },
    {
        rules: {
            "no-unused-vars": ["error", {caughtErrors: "none"}],
            eqeqeq: "error",
            "prefer-const": "error",
            "no-var": "error",
        },
    },
];
