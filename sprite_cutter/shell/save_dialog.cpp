// The save dialog: the sprite file's name and kind, the ".bak" rotation, the write of the
// sprite bytes and every message of its outcome.
#include "sprite_cutter/shell/save_dialog.h"

#include <cerrno>
#include <span>

#include "files/file_access.h"
#include "files/file_writer.h"
#include "pc/dos_console.h"
#include "sprite_cutter/shell/display_modes.h"
#include "sprite_cutter/shell/file_name_entry.h"
#include "sprite_cutter/shell/text_screen.h"

namespace sprite_cutter {

namespace {

// The end of every stop: waits for a key and blanks both areas.
int16_t close_dialog(pc::Machine& pc) {
    move_cursor(pc, PROMPT_ROW, TEXT_COLUMN);
    press_any_key(pc);
    clear_message_area(pc);
    clear_dialog_area(pc);
    return -1;
}

// The message row: text, the name highlighted, after, then the system error report of error_number
// on the standard error stream.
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

// What the backup step did with the files.
enum class Rotation {
    stopped, // the save must stop; the message is shown
    none,    // there was no sprite file to keep
    rotated, // the old sprite file is now the backup
};

// Deletes the old backup and turns an existing sprite file into the new one. Stops, with the
// message shown, at a backup that may not be deleted, or a sprite file that exists but cannot
// be renamed (writing it now would replace it, and the old sprite would be lost).
Rotation rotate_backup(SpriteCutter& app, const NameBuffer& backup_name) {
    if (files::delete_file(backup_name.data()) != 0 && errno == EACCES) {
        report_failure(app.pc, "Unable to delete backup file ", backup_name.data(), "", EACCES);
        return Rotation::stopped;
    }
    if (files::rename_file(app.sprite_name.data(), backup_name.data()) != 0) {
        if (errno == ENOENT) {
            return Rotation::none;
        }
        const int error = errno;
        report_failure(app.pc, "Unable to rename file ", app.sprite_name.data(), "", error);
        return Rotation::stopped;
    }
    return Rotation::rotated;
}

// After a failed save, the old sprite takes its name again, so the files are as they were
// before the save and the next save keeps it as the backup instead of deleting it. The writer
// has left nothing under the sprite's name.
void put_backup_back(SpriteCutter& app, const NameBuffer& backup_name, Rotation rotation) {
    if (rotation == Rotation::rotated) {
        (void)files::rename_file(backup_name.data(), app.sprite_name.data());
    }
}

// Writes the sprite and puts it under its name. The file is complete before the success
// message, so a failure at the end is reported like any failed write, never as a success.
int16_t write_and_report(SpriteCutter& app, files::FileWriter& file, const SpriteFileKind& kind,
                         const NameBuffer& backup_name, Rotation rotation) {
    const auto bytes = app.sprite_buffer.first(kind.size_bytes);
    auto written = file.write(bytes);
    if (written) {
        written = file.commit();
    }
    if (!written) {
        put_backup_back(app, backup_name, rotation);
        report_failure(app.pc, "Error writing file ", app.sprite_name.data(), "", written.error());
        return close_dialog(app.pc);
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
    return 0;
}

} // namespace

int16_t save_sprite(SpriteCutter& app) {
    move_cursor(app.pc, DIALOG_ROW, TEXT_COLUMN);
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
    // The kind follows the mode at the time of saving, not the mode of the capture.
    const SpriteFileKind& kind = display_mode_of(app.screen_mode).sprite_file;
    add_extension(app.sprite_name, kind.extension);
    NameBuffer backup_name{};
    base_name(backup_name, app.sprite_name);
    add_extension(backup_name, ".bak");
    const Rotation rotation = rotate_backup(app, backup_name);
    if (rotation == Rotation::stopped) {
        return close_dialog(app.pc);
    }
    auto file = files::FileWriter::create(app.sprite_name.data());
    if (!file) {
        put_backup_back(app, backup_name, rotation);
        report_failure(app.pc, "Unable to open file ", app.sprite_name.data(), " for writing",
                       file.error());
        return close_dialog(app.pc);
    }
    return write_and_report(app, file.value(), kind, backup_name, rotation);
}

} // namespace sprite_cutter
