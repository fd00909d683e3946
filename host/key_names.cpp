// The BIOS key codes of the US keyboard, by name and by typed character.
#include "host/key_names.h"

#include <array>
#include <cstring>

#include "pc/ascii.h"

namespace host {

namespace {

// A named key and its codes alone and with Shift, Ctrl and Alt (0: no such combination).
struct NamedKey {
    // Must be in lower case, because find_named compares it exactly with input already lowered.
    const char* name;
    // The high byte is the scan code and the low byte the character: enter is 1C0Dh, scan code 1Ch
    // with carriage return 0Dh.
    uint16_t plain, shift, ctrl, alt;
};

// Shift with the arrow keys, Home, End, PgUp and PgDn gives what the keypad's shifted keys
// give: the digits, so that the large moves work on keyboards without a keypad.
constexpr std::array<NamedKey, 37> NAMED_KEYS = {{
    {"f1", 0x3B00, 0x5400, 0x5E00, 0x6800},
    {"f2", 0x3C00, 0x5500, 0x5F00, 0x6900},
    {"f3", 0x3D00, 0x5600, 0x6000, 0x6A00},
    {"f4", 0x3E00, 0x5700, 0x6100, 0x6B00},
    {"f5", 0x3F00, 0x5800, 0x6200, 0x6C00},
    {"f6", 0x4000, 0x5900, 0x6300, 0x6D00},
    {"f7", 0x4100, 0x5A00, 0x6400, 0x6E00},
    {"f8", 0x4200, 0x5B00, 0x6500, 0x6F00},
    {"f9", 0x4300, 0x5C00, 0x6600, 0x7000},
    {"f10", 0x4400, 0x5D00, 0x6700, 0x7100},
    {"f11", 0x8500, 0x8700, 0x8900, 0x8B00},
    {"f12", 0x8600, 0x8800, 0x8A00, 0x8C00},
    {"enter", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},
    {"esc", 0x011B, 0x011B, 0x011B, 0x0100},
    {"backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {"tab", 0x0F09, 0x0F00, 0x9400, 0xA500},
    {"space", 0x3920, 0x3920, 0x3920, 0x3920},
    {"up", 0x4800, 0x4838, 0x8D00, 0x9800},
    {"down", 0x5000, 0x5032, 0x9100, 0xA000},
    {"left", 0x4B00, 0x4B34, 0x7300, 0x9B00},
    {"right", 0x4D00, 0x4D36, 0x7400, 0x9D00},
    {"home", 0x4700, 0x4737, 0x7700, 0x9700},
    {"end", 0x4F00, 0x4F31, 0x7500, 0x9F00},
    {"pgup", 0x4900, 0x4939, 0x8400, 0x9900},
    {"pgdn", 0x5100, 0x5133, 0x7600, 0xA100},
    {"ins", 0x5200, 0x5230, 0x9200, 0xA200},
    {"del", 0x5300, 0x532E, 0x9300, 0xA300},
    {"kp0", 0x5230, 0x5200, 0, 0},
    {"kp1", 0x4F31, 0x4F00, 0, 0},
    {"kp2", 0x5032, 0x5000, 0, 0},
    {"kp3", 0x5133, 0x5100, 0, 0},
    {"kp4", 0x4B34, 0x4B00, 0, 0},
    {"kp5", 0x4C35, 0x4C00, 0, 0},
    {"kp6", 0x4D36, 0x4D00, 0, 0},
    {"kp7", 0x4737, 0x4700, 0, 0},
    {"kp8", 0x4838, 0x4800, 0, 0},
    {"kp9", 0x4939, 0x4900, 0, 0},
}};

// Scan codes of the printable ASCII characters, from 20h to 7Eh.
constexpr std::array<uint8_t, 95> ASCII_SCAN = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,
};

// Alt with a digit of the top row: 1 to 9 give 78h to 80h, 0 gives 81h.
constexpr uint16_t alt_digit(char digit) {
    // '3' gives 78h + 2 = 7Ah, so the code 7A00h with no character in the low byte. The caller
    // must pass '0' to '9'; nothing is checked here.
    return static_cast<uint16_t>((digit == '0' ? 0x81 : 0x78 + (digit - '1')) << 8);
}

// The values serve as indexes into the codes and prefixes arrays below, so their order must stay
// plain, shift, ctrl, alt.
enum class Modifier { none, shift, ctrl, alt };

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // The cast to unsigned char keeps bytes from 80h up from turning negative where char is
        // signed.
        c = static_cast<char>(pc::ascii::to_lower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The pointer leads into the constant table, so it stays valid; null means no such name.
const NamedKey* find_named(const std::string& name) {
    for (const auto& key : NAMED_KEYS) {
        if (name == key.name) {
            return &key;
        }
    }
    return nullptr;
}

// Takes letters in either case and digits; any other character gives no code.
std::optional<uint16_t> modified_character(Modifier modifier, char c) {
    const auto lower_c = static_cast<char>(pc::ascii::to_lower(static_cast<unsigned char>(c)));
    if (!pc::ascii::is_alnum(static_cast<unsigned char>(lower_c))) {
        return std::nullopt;
    }
    // Letters and digits lie within the table's range, so the index holds: 'a' is 61h, entry 41h,
    // scan code 1Eh, giving 1E00h.
    const uint16_t scan = static_cast<uint16_t>(ASCII_SCAN[lower_c - 0x20] << 8);
    switch (modifier) {
    case Modifier::shift: {
        // Shift with a digit of the top row types its symbol.
        constexpr const char* SHIFTED_DIGITS = ")!@#$%^&*(";
        const bool letter = pc::ascii::is_alpha(static_cast<unsigned char>(lower_c));
        // Going through typed_key gives the symbol its own full code: '2' becomes '@', 0340h, and
        // 'a' becomes 'A', 1E41h.
        return typed_key(static_cast<uint8_t>(letter ? pc::ascii::to_upper(lower_c)
                                                     : SHIFTED_DIGITS[lower_c - '0']));
    }
    case Modifier::ctrl:
        if (pc::ascii::is_alpha(static_cast<unsigned char>(lower_c))) {
            // The low five bits are the letter's place in the alphabet: 'c', 63h, gives 3, so
            // Ctrl+c is 2E03h.
            return static_cast<uint16_t>(scan | (lower_c & 0x1F));
        }
        return std::nullopt;
    case Modifier::alt:
        // A letter keeps its bare scan code with character 0, but digits have codes of their own:
        // Alt+1 is 7800h, not 0200h.
        return pc::ascii::is_digit(static_cast<unsigned char>(lower_c)) ? alt_digit(lower_c) : scan;
    default:
        return std::nullopt;
    }
}

} // namespace

// Takes off one modifier at most, then looks for a table name, then for a single character.
// "ctrl+alt+x" leaves "alt+x", which neither step knows, so it gives nothing.
std::optional<uint16_t> named_key(std::string_view name) {
    std::string rest = lower(name);
    Modifier modifier = Modifier::none;
    for (const auto& [prefix, which] :
         {std::pair{"shift+", Modifier::shift}, std::pair{"ctrl+", Modifier::ctrl},
          std::pair{"alt+", Modifier::alt}}) {
        if (rest.rfind(prefix, 0) == 0) {
            modifier = which;
            rest = rest.substr(std::strlen(prefix));
            break;
        }
    }
    if (const NamedKey* key = find_named(rest)) {
        const uint16_t codes[] = {key->plain, key->shift, key->ctrl, key->alt};
        const uint16_t code = codes[static_cast<int>(modifier)];
        // A 0 in the table must not get out as a key: "ctrl+kp1" gives nothing.
        return code != 0 ? std::optional<uint16_t>(code) : std::nullopt;
    }
    // A single character without a modifier is no name here; typed_key gives the code for those.
    if (modifier != Modifier::none && rest.size() == 1) {
        return modified_character(modifier, name.back());
    }
    return std::nullopt;
}

std::optional<uint16_t> typed_key(uint8_t character) {
    if (character >= 0x20 && character <= 0x7E) {
        return static_cast<uint16_t>((ASCII_SCAN[character - 0x20] << 8) | character);
    }
    if (character >= 0x80) {
        return character; // typed with Alt and the keypad: no scan code
    }
    // Control characters and 7Fh end here; Enter, Tab and the like are reached by name.
    return std::nullopt;
}

// The reverse of named_key and typed_key. Several words can stand for one code, so the order of
// the steps decides which is given.
std::string key_word(uint16_t key) {
    const auto character = static_cast<uint8_t>(key & 0xFF);
    // The scan code must match too: 4838h holds the character '8', but the typed '8' is 0938h, so
    // it goes on to the names. Space is left out and becomes "space".
    if (typed_key(character) == key && character > 0x20 && character < 0x7F && character != '"' &&
        character != '#') {
        return std::string(1, static_cast<char>(character));
    }
    if (key == typed_key('"')) {
        return "Quote"; // a '"' at the start of a word opens a quoted text
    }
    if (key == typed_key('#')) {
        return "\"#\""; // a bare # would start a comment
    }
    static constexpr const char* prefixes[] = {"", "Shift+", "Ctrl+", "Alt+"};
    for (const auto& named : NAMED_KEYS) {
        const uint16_t codes[] = {named.plain, named.shift, named.ctrl, named.alt};
        for (int m = 0; m < 4; ++m) {
            // The first match in table order wins, so 4838h gives "Shift+up" and not "kp8".
            // Without the test for 0, a key of 0 would match a combination that does not exist.
            if (codes[m] != 0 && codes[m] == key) {
                return std::string(prefixes[m]) + named.name;
            }
        }
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        // Shift is not tried, since shifted letters are typed characters and were returned above.
        for (auto m : {Modifier::ctrl, Modifier::alt}) {
            if (modified_character(m, c) == key) {
                return std::string(prefixes[static_cast<int>(m)]) + static_cast<char>(c);
            }
        }
    }
    for (char c = '0'; c <= '9'; ++c) {
        if (alt_digit(c) == key) {
            return std::string("Alt+") + c;
        }
    }
    // Empty means that no word was found, as for the characters from 80h up that typed_key gives
    // without a scan code.
    return {};
}

} // namespace host
