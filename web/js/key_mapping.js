// What the page's keys are before the programs' module maps them: the character a key event
// types, its modifier bits (the module's own, passed in), the on-screen key bar and the presses
// that type a text. Pure: no page, no module.

// The character a key event types, or 0 when its `key` names a key instead ("Enter", "Dead").
export function typedOf(key) {
    const characters = [...key];
    return characters.length === 1 ? characters[0].codePointAt(0) : 0;
}

// The modifier bits of a key event (`bits` the module's table: shift, ctrl, alt, altGraph,
// numLock).
export function modifiersOf(event, bits) {
    const state = (name) => (event.getModifierState ? event.getModifierState(name) : false);
    return (event.shiftKey ? bits.shift : 0) | (event.ctrlKey ? bits.ctrl : 0) |
           (event.altKey ? bits.alt : 0) | (state("AltGraph") ? bits.altGraph : 0) |
           (state("NumLock") ? bits.numLock : 0);
}

// The keys of the on-screen bar, as key events would give them: the function keys, the arrows
// and with Shift the large steps (the shifted keypad digits, as on a laptop keyboard), and the
// keys of the prompts. `shift` marks a press with Shift held.
function key(label, code, title, shift = false) {
    return {label, code, key: code === "Space" ? " " : code, title, shift};
}
const FUNCTION_KEYS = Array.from({length: 10}, (_, i) => key(`F${i + 1}`, `F${i + 1}`, `F${i + 1}`));
export const KEY_BAR = [
    ...FUNCTION_KEYS,
    key("←", "ArrowLeft", "left"),
    key("→", "ArrowRight", "right"),
    key("↑", "ArrowUp", "up"),
    key("↓", "ArrowDown", "down"),
    key("⇐", "ArrowLeft", "large step left (Shift+Left)", true),
    key("⇒", "ArrowRight", "large step right (Shift+Right)", true),
    key("⇑", "ArrowUp", "large step up (Shift+Up)", true),
    key("⇓", "ArrowDown", "large step down (Shift+Down)", true),
    key("⇖", "Home", "large step up and left (Shift+Home)", true),
    key("⇗", "PageUp", "large step up and right (Shift+PgUp)", true),
    key("⇙", "End", "large step down and left (Shift+End)", true),
    key("⇘", "PageDown", "large step down and right (Shift+PgDn)", true),
    key("Enter", "Enter", "Enter"),
    key("Esc", "Escape", "Esc"),
    key("⌫", "Backspace", "Backspace"),
    key("Space", "Space", "Space"),
];

// The place name a US keyboard gives the key that types `character` without Shift, where it
// matters to the mapping (letters and digits); "" for any other.
function placeOf(character) {
    if (/^[a-z]$/i.test(character)) {
        return `Key${character.toUpperCase()}`;
    }
    if (/^[0-9]$/.test(character)) {
        return `Digit${character}`;
    }
    return character === " " ? "Space" : "";
}

// The key presses that type `text`, one a character, as {code, key, shift}.
export function textPresses(text) {
    return [...text].map((character) => ({
        code: placeOf(character),
        key: character,
        shift: /^[A-Z]$/.test(character),
    }));
}
