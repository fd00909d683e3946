// The whole set of sample files, named as DOS users name files, and writing them out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/result.h"
#include "pc/font.h"

namespace samples {

constexpr const char* PICTURE_17_NAME = "SHIP17.PCX";
constexpr const char* PICTURE_19_NAME = "SHIP19.PCX";
constexpr const char* PALETTE_19_NAME = "SHIP19.P13"; // the picture's name, extension p13
constexpr const char* CGA_DUMP_NAME = "SPACE.CGA";
constexpr const char* CGA_PACKED_NAME = "SPACEPQ.CGA";

// SHIP13.PCX, SHIP14.PCX or SHIP16.PCX: the 16-colour picture for display mode 13, 14, 16.
std::string picture_16_name(int mode);

struct SampleFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Every sample: the five pictures, the palette file, the two CGA pictures, the three fonts.
std::vector<SampleFile> sample_files(const pc::RomFonts& fonts);

// Writes the files into folder, which is made when missing; an existing file of a sample's
// name is replaced. The error names the file that could not be written.
common::Result<void, std::string> write_sample_files(const std::filesystem::path& folder,
                                                     const std::vector<SampleFile>& files);

} // namespace samples
