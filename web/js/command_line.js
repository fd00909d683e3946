// An artport command line as the panel makes it: the words of its form, the line as a shell
// would be given it, and the words a user types split as a shell splits them. Pure.

// A word as a shell takes it literally: bare when it holds only safe characters, otherwise in
// single quotes (a quote inside written '\'').
export function shellQuote(word) {
    if (word !== "" && /^[A-Za-z0-9_@%+=:,./-]+$/.test(word)) {
        return word;
    }
    return `'${word.replace(/'/g, "'\\''")}'`;
}

export function commandLine(words) {
    return ["artport", ...words].map(shellQuote).join(" ");
}

// The words of a text as a shell splits it: at blanks, with '...' and "..." holding blanks and
// a backslash taking the next character as it is. {words} or {error} for an open quote.
export function splitWords(text) {
    const words = [];
    let word = null;
    let quote = "";
    for (let i = 0; i < text.length; i += 1) {
        const c = text[i];
        if (quote) {
            if (c === quote) {
                quote = "";
            } else if (c === "\\" && quote === '"' && i + 1 < text.length &&
                       /["\\$`]/.test(text[i + 1])) {
                word += text[++i];
            } else {
                word += c;
            }
        } else if (/\s/.test(c)) {
            if (word !== null) {
                words.push(word);
                word = null;
            }
        } else if (c === "'" || c === '"') {
            quote = c;
            word = word || "";
        } else if (c === "\\" && i + 1 < text.length) {
            word = (word || "") + text[++i];
        } else {
            word = (word || "") + c;
        }
    }
    if (quote) {
        return {error: `the quote ${quote} is not closed`};
    }
    if (word !== null) {
        words.push(word);
    }
    return {words};
}

// The words after "artport" for a command of artport's table and the form's values: the
// command, the words typed, then each option given ("--name value"; a flag alone when set).
// `values` = {words: text, options: {name: text or boolean}}. {words} or {error}.
// How an option is written: "-j" for a name of one letter, "--mode" for any other.
export function optionFlag(option) {
    return option.name.length === 1 ? `-${option.name}` : `--${option.name}`;
}

export function commandWords(command, values) {
    const typed = splitWords(values.words || "");
    if (typed.error) {
        return typed;
    }
    const words = [command.name, ...typed.words];
    for (const option of command.options) {
        const value = values.options[option.name];
        const flag = optionFlag(option);
        if (option.takesValue && typeof value === "string" && value !== "") {
            words.push(flag, value);
        } else if (!option.takesValue && value === true) {
            words.push(flag);
        }
    }
    return {words};
}
