// The file name editor: the offer of the stored name, then the typing phase, keys read
// through DOS 08h and echoed, erased and refused through the BIOS teletype.
#include "sprite_cutter/shell/file_name_entry.h"

#include <cstring>

#include "pc/bios.h"
#include "pc/dos_console.h"
#include "sprite_cutter/core/text_screen.h"

namespace sprite_cutter {

namespace {

// Codes of DOS character input that the editor acts on.
constexpr uint8_t CODE_EXTENDED = 0x00; // an extended key: its scan code follows
constexpr uint8_t CODE_BACKSPACE = 0x08;
constexpr uint8_t CODE_ENTER = 0x0D;
constexpr uint8_t CODE_ESC = 0x1B;
constexpr uint8_t FIRST_ACCEPTED = 0x21; // the printable characters without the space
constexpr uint8_t LAST_ACCEPTED = 0x7E;

constexpr uint16_t FIELD_COLUMN = 12; // the name's field, behind "Filename: " on the message row

// The length of the text in a name buffer; a buffer without a terminator counts as cut at
// its last byte.
size_t text_length(const NameBuffer& name) {
    return ::strnlen(name.data(), NAME_BUFFER_SIZE - 1);
}

void show_prompt(pc::Machine& pc) {
    move_cursor(pc, MESSAGE_ROW, TEXT_COLUMN);
    put_text(pc, "Filename: ");
    move_cursor(pc, PROMPT_ROW, TEXT_COLUMN);
    put_text(pc, "Press ");
    put_highlighted(pc, "Enter", ATTR_HIGHLIGHT);
    put_text(pc, " to accept filename.  Press ");
    put_highlighted(pc, "Esc ", ATTR_HIGHLIGHT);
    put_text(pc, "to cancel.");
}

// Shows the stored name in the field with the cursor on its first character.
void offer_name(pc::Machine& pc, NameBuffer& name) {
    name.back() = '\0';
    move_cursor(pc, MESSAGE_ROW, FIELD_COLUMN);
    if (name[0] != '\0') {
        put_text(pc, name.data());
        move_cursor(pc, MESSAGE_ROW, FIELD_COLUMN);
    }
}

// Blanks the field and empties the buffer: the first key other than Enter starts a new name.
void drop_stored_name(pc::Machine& pc, NameBuffer& name) {
    move_cursor(pc, MESSAGE_ROW, FIELD_COLUMN);
    put_spaces(pc, static_cast<uint16_t>(text_length(name)));
    move_cursor(pc, MESSAGE_ROW, FIELD_COLUMN);
    name[0] = '\0';
}

void beep(pc::Machine& pc) {
    scr_teletype(pc, pc::bios::BELL);
}

// A key that neither ends the name nor erases: an accepted character is echoed and stored
// while there is room; anything else beeps, and an extended key's scan code is read and
// dropped.
void take_character(pc::Machine& pc, NameBuffer& name, uint16_t& count, uint8_t code) {
    if (code >= FIRST_ACCEPTED && code <= LAST_ACCEPTED) {
        if (count >= MAX_NAME_CHARS) {
            beep(pc);
            return;
        }
        scr_teletype(pc, code);
        name[count++] = static_cast<char>(code);
        name[count] = '\0';
        return;
    }
    beep(pc);
    if (code == CODE_EXTENDED) {
        pc::dos::input(pc);
    }
}

void erase_character(pc::Machine& pc, NameBuffer& name, uint16_t& count) {
    if (count == 0) {
        return; // nothing to erase, and no beep either
    }
    scr_teletype(pc, pc::bios::BACKSPACE);
    scr_teletype(pc, ' ');
    scr_teletype(pc, pc::bios::BACKSPACE);
    name[--count] = '\0';
}

// The typing phase, starting with code, the key that ended the offer. Returns the length of
// the name on Enter, 0 on Esc.
uint16_t type_name(pc::Machine& pc, NameBuffer& name, uint8_t code) {
    uint16_t count = 0;
    for (;; code = pc::dos::input(pc)) {
        switch (code) {
        case CODE_ESC:
            name[count] = '\0';
            clear_message_area(pc);
            return 0;
        case CODE_ENTER:
            name[count] = '\0';
            clear_message_area(pc);
            return count;
        case CODE_BACKSPACE:
            erase_character(pc, name, count);
            break;
        default:
            take_character(pc, name, count, code);
            break;
        }
    }
}

} // namespace

uint16_t enter_file_name(pc::Machine& pc, NameBuffer& name) {
    show_prompt(pc);
    offer_name(pc, name);
    const uint8_t first = pc::dos::input(pc);
    if (first == CODE_ENTER) {
        move_cursor(pc, MESSAGE_ROW, TEXT_COLUMN);
        clear_message_area(pc);
        return static_cast<uint16_t>(text_length(name));
    }
    drop_stored_name(pc, name);
    return type_name(pc, name, first);
}

void add_extension(NameBuffer& name, const char* extension) {
    size_t length = text_length(name);
    if (std::memchr(name.data(), '.', length) != nullptr) {
        return;
    }
    for (const char* c = extension; *c != '\0' && length < NAME_BUFFER_SIZE - 1; ++c) {
        name[length++] = *c;
    }
    name[length] = '\0';
}

void base_name(NameBuffer& target, const NameBuffer& name) {
    const size_t length = text_length(name);
    std::memmove(target.data(), name.data(), length);
    target[length] = '\0';
    if (char* dot = static_cast<char*>(std::memchr(target.data(), '.', length))) {
        *dot = '\0';
    }
}

} // namespace sprite_cutter
