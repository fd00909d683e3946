// The save dialog: the sprite file's name and kind, the ".bak" rotation, the write of the
// sprite bytes and every message of its outcome. A kill at any instant of the save leaves the
// name holding the old sprite or the new one, and the backup the older one or the old one.
#include "sprite_cutter/shell/save_dialog.h"

#include <cerrno>
#include <optional>
#include <span>
#include <utility>

#include "files/backup_file.h"
#include "files/file_access.h"
#include "files/file_writer.h"
#include "pc/dos_console.h"
#include "sprite_cutter/core/text_screen.h"
#include "sprite_cutter/shell/display_modes.h"
#include "sprite_cutter/shell/file_name_entry.h"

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

// The backup step: the old backup must be one that may be deleted, and the old sprite file
// gets ready to become the backup. Stops, with the message shown, at a backup that may not be
// deleted or a sprite file that cannot become the backup (writing now would replace it, and the
// old sprite would be lost). Nothing changes on the disk until the new sprite is whole.
std::optional<files::PendingBackup> prepare_backup(SpriteCutter& app,
                                                   const NameBuffer& backup_name) {
    if (files::check_deletable(backup_name.data()) == EACCES) {
        report_failure(app.pc, "Unable to delete backup file ", backup_name.data(), "", EACCES);
        return std::nullopt;
    }
    auto backup = files::PendingBackup::prepare(app.sprite_name.data(), backup_name.data());
    if (!backup) {
        report_failure(app.pc, "Unable to rename file ", app.sprite_name.data(), "",
                       backup.error());
        return std::nullopt;
    }
    return std::move(backup.value());
}

// Writes the sprite and puts it under its name, the old one under the backup's. The file is
// complete and on the disk before the success message, so a failure at the end is reported like
// any failed write, never as a success; after a failure the old sprite still has its name.
int16_t write_and_report(SpriteCutter& app, files::FileWriter& file, const SpriteFileKind& kind,
                         files::PendingBackup& backup) {
    const auto bytes = app.sprite_buffer.first(kind.size_bytes);
    auto written = file.write(bytes);
    if (written) {
        written = files::commit_with_backup(file, backup);
    }
    if (!written) {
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
    const SpriteFileKind& kind = display_mode_of(app.screen_mode).house.sprite;
    add_extension(app.sprite_name, kind.extension);
    NameBuffer backup_name{};
    base_name(backup_name, app.sprite_name);
    add_extension(backup_name, ".bak");
    auto backup = prepare_backup(app, backup_name);
    if (!backup) {
        return close_dialog(app.pc);
    }
    // A new file at the name itself: whatever the name holds now becomes the backup.
    auto file = files::FileWriter::create_fresh(app.sprite_name.data());
    if (!file) {
        report_failure(app.pc, "Unable to open file ", app.sprite_name.data(), " for writing",
                       file.error());
        return close_dialog(app.pc);
    }
    return write_and_report(app, file.value(), kind, *backup);
}

} // namespace sprite_cutter
