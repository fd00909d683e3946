// The artport panel: a form built from artport's own table of commands (each option a field),
// the command line it makes shown as a shell would take it, run over the working folder; what
// the command writes comes into the folder, and what it says is shown as text.
import {artport, runArtport} from "./artport_link.js";
import {commandLine, commandWords, optionFlag} from "./command_line.js";

export class ArtportPanel {
    constructor(folder, folderPanel) {
        this.folder = folder;
        this.folderPanel = folderPanel;
        this.root = document.getElementById("artport");
        this.form = document.getElementById("artport-form");
        this.commands = [];
        this.built = null;
    }

    // The form is built when the panel is first opened: only then is artport loaded.
    watch() {
        this.root.addEventListener("toggle", () => {
            if (this.root.open && !this.built) {
                this.built = this.build().catch((error) => {
                    this.built = null;
                    this.output(error.message);
                });
            }
        });
        this.form.addEventListener("input", () => this.showLine());
        this.form.addEventListener("change", () => this.showLine());
        this.form.addEventListener("submit", (event) => {
            event.preventDefault();
            this.run();
        });
    }

    async build() {
        this.commands = await (await artport()).artportCommands();
        const choice = this.form.elements.command;
        choice.replaceChildren(...this.commands.map((command) => {
            const option = document.createElement("option");
            option.value = command.name;
            option.textContent = command.name;
            return option;
        }));
        choice.addEventListener("change", () => this.showOptions());
        this.form.hidden = false;
        this.showOptions();
    }

    command() { return this.commands.find((c) => c.name === this.form.elements.command.value); }

    // The chosen command's help and a field for each of its options: a text field for one
    // that takes a value, a box to tick for a flag.
    showOptions() {
        const command = this.command();
        document.getElementById("artport-help").textContent =
            `${command.usage.trimEnd()}\n${command.help}`;
        const fields = command.options.map((option) => {
            const label = document.createElement("label");
            const input = document.createElement("input");
            input.name = `option-${option.name}`;
            input.dataset.option = option.name;
            input.type = option.takesValue ? "text" : "checkbox";
            label.append(`${optionFlag(option)} `, input);
            return label;
        });
        document.getElementById("artport-options").replaceChildren(...fields);
        const names = document.getElementById("folder-names");
        names.replaceChildren(...this.folder.names().map((name) => {
            const option = document.createElement("option");
            option.value = name;
            return option;
        }));
        this.showLine();
    }

    // The words of the form: {words} or {error}.
    words() {
        const options = {};
        for (const input of document.querySelectorAll("#artport-options input")) {
            options[input.dataset.option] = input.type === "checkbox" ? input.checked : input.value;
        }
        return commandWords(this.command(), {words: this.form.elements.words.value, options});
    }

    showLine() {
        if (!this.command()) {
            return;
        }
        const made = this.words();
        document.getElementById("artport-line").textContent =
            made.error ? `(${made.error})` : commandLine(made.words);
    }

    output(text) { document.getElementById("artport-output").textContent = text; }

    async run() {
        const made = this.words();
        if (made.error) {
            this.output(made.error);
            return;
        }
        const button = this.form.querySelector('button[type="submit"]');
        button.disabled = true;
        this.output(`${commandLine(made.words)}\n…`);
        try {
            const result = await runArtport(made.words, this.folder.files());
            const wrote = [...result.written.keys()];
            let put = "";
            try {
                await this.folder.put(result.written, Infinity);
            } catch (error) {
                put = `\nThe files it wrote were not put in the folder: ${error.message}`;
            }
            this.output([result.out, result.err].filter(Boolean).join("\n") +
                        `\nartport ended with status ${result.status}` +
                        (wrote.length > 0 ? `; wrote ${wrote.join(", ")}` : "") + put);
            this.folderPanel.show();
        } catch (error) {
            this.output(`artport could not run: ${error.message}`);
        } finally {
            button.disabled = false;
        }
    }
}
