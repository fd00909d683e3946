// The keys reaching the program: the keyboard's events on the display and the on-screen key
// bar go through one path, press(), which maps them to BIOS keys in the module and queues them
// for the program's wait.
import {KEY_BAR, modifiersOf, textPresses, typedOf} from "./key_mapping.js";

export class Keys {
    // `programs` maps keys; `bell` is allowed its sound at the first press.
    constructor(programs, bell) {
        this.programs = programs;
        this.constants = programs.constants;
        this.bell = bell;
        this.queue = [];
        this.waiter = null;
        this.stopping = false;
        this.program = null; // the program running, which takes the keys
        this.keyboardSeen = false;
        this.keyboardFound = () => {}; // called at the first key of a keyboard
    }

    // The module's hook for the key wait (web/page_bridge.cpp).
    nextKey(timeoutMs) {
        return new Promise((resolve) => {
            if (this.stopping) {
                resolve(this.constants.stopRequested);
            } else if (this.queue.length > 0) {
                resolve(this.queue.shift());
            } else {
                const timer = setTimeout(() => this.wake(this.constants.noKey), timeoutMs);
                this.waiter = {resolve, timer};
            }
        });
    }

    // Ends the program's wait with `value`, if it waits.
    wake(value) {
        const waiter = this.waiter;
        if (waiter) {
            this.waiter = null;
            clearTimeout(waiter.timer);
            waiter.resolve(value);
        }
    }

    // One key press, as a key event gives it: its place name, the character it types (0 for
    // none) and its modifier bits. Every key the program gets comes through here.
    press(code, typed, modifiers) {
        this.bell.allow();
        const key = this.programs.mapKey(code, typed, modifiers);
        if (key !== 0 && this.program) {
            if (this.waiter) {
                this.wake(key);
            } else {
                this.queue.push(key);
            }
        }
    }

    onKeyDown(event) {
        if (!this.keyboardSeen) {
            this.keyboardSeen = true;
            this.keyboardFound();
        }
        if (event.metaKey) {
            return; // the system's own shortcuts stay the system's
        }
        this.press(event.code, typedOf(event.key), modifiersOf(event, this.constants.modifiers));
        // Everything else the browser would act on (F5, F1, Tab, Backspace, Alt, ...) is kept
        // from it while the display has the focus.
        event.preventDefault();
    }

    // Asks the running program to end; the queue is emptied for the next one.
    requestStop() {
        this.stopping = true;
        this.wake(this.constants.stopRequested);
    }

    stopped() {
        this.stopping = false;
        this.queue = [];
    }

    // The on-screen keys in `bar` and its text field in `form`, each press the same as the
    // keyboard's. `focusDisplay` gives the display the focus back after a press.
    buildBar(bar, form, focusDisplay) {
        const shift = this.constants.modifiers.shift;
        for (const key of KEY_BAR) {
            const button = document.createElement("button");
            button.type = "button";
            button.textContent = key.label;
            button.title = key.title;
            button.dataset.key = key.title;
            // Pressed at pointerdown, so a quick row of taps is not slowed by the click delay;
            // the focus stays on the display.
            button.addEventListener("pointerdown", (event) => {
                event.preventDefault();
                this.press(key.code, typedOf(key.key), key.shift ? shift : 0);
            });
            button.addEventListener("click", (event) => {
                if (event.detail === 0) { // a click without a pointer: the keyboard's Enter
                    this.press(key.code, typedOf(key.key), key.shift ? shift : 0);
                }
            });
            bar.append(button);
        }
        form.addEventListener("submit", (event) => {
            event.preventDefault();
            const field = form.elements.text;
            for (const press of textPresses(field.value)) {
                this.press(press.code, typedOf(press.key), press.shift ? shift : 0);
            }
            field.value = "";
            focusDisplay();
        });
    }
}
