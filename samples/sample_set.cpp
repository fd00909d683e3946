// Draws and encodes every sample, and writes the set to a folder.
#include "samples/sample_set.h"

#include <cstring>
#include <system_error>

#include "files/file_writer.h"
#include "samples/cga_samples.h"
#include "samples/palette_256.h"
#include "samples/pcx_samples.h"
#include "samples/pif_samples.h"
#include "samples/sample_pictures.h"

namespace samples {

// Samples are built whole in memory and only then written, so sample_files touches no disk and
// write_sample_files needs to know nothing of the formats. Each picture is drawn on a canvas and
// passed to the encoder for its kind. Writing goes in list order and stops at the first failure,
// which leaves the files already committed in the folder.
std::string picture_16_name(int mode) {
    return "SHIP" + std::to_string(mode) + ".PCX";
}

std::vector<SampleFile> sample_files(const pc::RomFonts& fonts) {
    std::vector<SampleFile> files;
    for (const EgaScreen& screen : EGA_SCREENS) {
        files.push_back(
            {picture_16_name(screen.mode),
             pcx_16_colours(picture_16_colours(screen), static_cast<uint16_t>(screen.width),
                            static_cast<uint16_t>(screen.height))});
    }
    files.push_back({PICTURE_17_NAME, pcx_2_colours(picture_2_colours())});
    // One table serves both the picture's own palette block and the separate palette file, so the
    // two agree.
    const auto palette = palette_256();
    files.push_back({PICTURE_19_NAME, pcx_256_colours(picture_256_colours(), palette)});
    files.push_back({PALETTE_19_NAME, palette_file(palette)});
    // Both CGA files encode this same image, so unpacking the packed one gives the dump's picture.
    const auto image = cga_screen_image(picture_4_colours());
    files.push_back({CGA_DUMP_NAME, cga_screen_dump(image)});
    files.push_back({CGA_PACKED_NAME, cga_packed(image)});
    for (const PifSample& font : pif_samples()) {
        files.push_back({font.name, pif_font(font, fonts)});
    }
    return files;
}

common::Result<void, std::string> write_sample_files(const std::filesystem::path& folder,
                                                     const std::vector<SampleFile>& files) {
    // With an error code the call reports failure here instead of throwing; a folder that already
    // exists is no error.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return common::fail(folder.string() + ": " + error.message());
    }
    for (const SampleFile& file : files) {
        const auto path = folder / file.name;
        // Through the file layer's writer, so that a build cut short leaves no half sample.
        auto out = files::FileWriter::create_at(path.string());
        // A failed create is turned into the same result type as a write, so the one check below
        // covers create, write and commit.
        auto written = out ? out.value().write(file.bytes)
                           : common::Result<void, int>(common::fail(out.error()));
        // Commit comes only after all the bytes were accepted; a failed write skips it and keeps
        // its own error number for the message.
        if (written) {
            written = out.value().commit();
        }
        if (!written) {
            return common::fail(path.string() + ": " + std::strerror(written.error()));
        }
    }
    return {};
}

} // namespace samples
