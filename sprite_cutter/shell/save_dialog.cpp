// The save dialog: the sprite file's name and kind, the ".bak" rotation, the write of the
// sprite bytes and every message of its outcome.
#include "sprite_cutter/shell/save_dialog.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <span>

#include "pc/dos_console.h"
#include "pc/dos_files.h"
#include "sprite_cutter/shell/file_name_entry.h"
#include "sprite_cutter/shell/text_screen.h"

namespace sprite_cutter {

namespace {

constexpr uint16_t TEXT_COLUMN = 2;
constexpr uint16_t MESSAGE_ROW = 12;
constexpr uint16_t PROMPT_ROW = 13;

// A kind of sprite file: its default extension and how many bytes of the sprite buffer it
// holds (nothing else: no header, no trailer).
struct SpriteFileKind {
    const char* extension;
    size_t size_bytes;
};

constexpr SpriteFileKind EGA_SPRITE{".spe", 2048};     // four bit planes of 64 x 64
constexpr SpriteFileKind MODE_17_SPRITE{".sph", 512};  // one bit per pixel, 64 x 64
constexpr SpriteFileKind MODE_19_SPRITE{".spm", 1024}; // one byte per pixel, 32 x 32

// The kind follows the mode at the time of saving, not the mode of the capture.
const SpriteFileKind& sprite_file_kind(int16_t screen_mode) {
    if (screen_mode < 17) {
        return EGA_SPRITE;
    }
    return screen_mode == 17 ? MODE_17_SPRITE : MODE_19_SPRITE;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// The end of every stop: waits for a key and blanks both areas.
int16_t close_dialog(pc::Machine& pc) {
    move_cursor(pc, PROMPT_ROW, TEXT_COLUMN);
    press_any_key(pc);
    clear_message_area(pc);
    clear_dialog_area(pc);
    return -1;
}

// Row 12: text, the name highlighted, after, then the system error report of error_number on
// the standard error stream.
void report_failure(pc::Machine& pc, const char* text, const char* name, const char* after,
                    int error_number) {
    move_cursor(pc, MESSAGE_ROW, TEXT_COLUMN);
    put_text(pc, text);
    put_highlighted(pc, name, ATTR_HIGHLIGHT);
    put_text(pc, after);
    pc::dos::report_error(pc, " ", error_number);
}

void show_extension_note(pc::Machine& pc) {
    move_cursor(pc, 18, TEXT_COLUMN);
    put_text(pc, "If you don't include a filename extension, ");
    put_highlighted(pc, ".SP*", ATTR_HIGHLIGHT);
    put_text(pc, " will be added to the ");
    move_cursor(pc, 19, TEXT_COLUMN);
    put_text(pc, "filename.");
}

// Deletes the old backup and turns an existing sprite file into the new one. False, with the
// message shown, when the save must stop: a backup that may not be deleted, or a sprite file
// that exists but cannot be renamed (writing it now would empty it, and the old sprite would
// be lost).
bool rotate_backup(SpriteCutter& app, const NameBuffer& backup_name) {
    if (pc::delete_file(backup_name.data()) != 0 && errno == EACCES) {
        report_failure(app.pc, "Unable to delete backup file ", backup_name.data(), "", EACCES);
        return false;
    }
    if (pc::rename_file(app.sprite_name.data(), backup_name.data()) != 0 && errno != ENOENT) {
        const int error = errno;
        report_failure(app.pc, "Unable to rename file ", app.sprite_name.data(), "", error);
        return false;
    }
    return true;
}

// Writes the bytes in one call. The stream is unbuffered, so the bytes reach the disk before
// they are counted and a full disk shows here as a short write rather than at the close.
size_t write_sprite(std::FILE* file, std::span<const uint8_t> bytes) {
    std::setvbuf(file, nullptr, _IONBF, 0);
    return std::fwrite(bytes.data(), 1, bytes.size(), file);
}

// Writes the sprite into the open file and reports the outcome; the file is closed after the
// key.
int16_t write_and_report(SpriteCutter& app, FileHandle file, const SpriteFileKind& kind) {
    const auto bytes = app.sprite_buffer.first(kind.size_bytes);
    if (write_sprite(file.get(), bytes) < bytes.size()) {
        const int error = errno;
        report_failure(app.pc, "Error writing file ", app.sprite_name.data(), "", error);
        close_dialog(app.pc);
        return -1; // the file, with what was written, is closed here and left in place
    }
    clear_message_area(app.pc);
    move_cursor(app.pc, MESSAGE_ROW, TEXT_COLUMN);
    put_text(app.pc, "Sprite saved to file ");
    put_highlighted(app.pc, app.sprite_name.data(), ATTR_HIGHLIGHT);
    put_text(app.pc, ".");
    move_cursor(app.pc, PROMPT_ROW, TEXT_COLUMN);
    press_any_key(app.pc);
    clear_message_area(app.pc);
    clear_dialog_area(app.pc);
    return static_cast<int16_t>(std::fclose(file.release()));
}

} // namespace

int16_t save_sprite(SpriteCutter& app) {
    move_cursor(app.pc, 16, TEXT_COLUMN);
    put_text(app.pc, "Save Sprite to Disk");
    if (app.sprite_in_memory == 0) {
        move_cursor(app.pc, MESSAGE_ROW, TEXT_COLUMN);
        put_highlighted(app.pc, "No sprite has been saved to memory.", ATTR_HIGHLIGHT);
        return close_dialog(app.pc);
    }
    show_extension_note(app.pc);
    if (enter_file_name(app.pc, app.sprite_name) == 0) {
        clear_dialog_area(app.pc);
        return -1;
    }
    const SpriteFileKind& kind = sprite_file_kind(app.screen_mode);
    add_extension(app.sprite_name, kind.extension);
    NameBuffer backup_name{};
    base_name(backup_name, app.sprite_name);
    add_extension(backup_name, ".bak");
    if (!rotate_backup(app, backup_name)) {
        return close_dialog(app.pc);
    }
    FileHandle file(pc::open_stream(app.sprite_name.data(), "wb"));
    if (!file) {
        const int error = errno;
        report_failure(app.pc, "Unable to open file ", app.sprite_name.data(), " for writing",
                       error);
        return close_dialog(app.pc);
    }
    return write_and_report(app, std::move(file), kind);
}

} // namespace sprite_cutter
