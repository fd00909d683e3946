// A folder in and out of the page as one .zip, by zlib's own zip reader and writer (its
// contrib/minizip, built for the page from the same source package as zlib). The archive is a
// file of the module's memory file system, which the runner fills or reads.
#include <emscripten/emscripten.h>

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace {

// The largest member an archive may bring into the folder, as the page's added files.
constexpr std::size_t MAX_MEMBER_BYTES = 16 * 1024 * 1024;
// The most all members together may hold: each is unpacked in the module's memory and copied
// once to the page, so a small archive of many large members could otherwise exhaust it.
constexpr std::size_t MAX_ARCHIVE_BYTES = 16 * MAX_MEMBER_BYTES;
// zip's flag for a name in UTF-8.
constexpr uLong UTF8_NAME_FLAG = 0x800;
// zip's flag for an encrypted member.
constexpr uLong ENCRYPTED_FLAG = 0x1;

zipFile archive_being_made = nullptr;
std::string unzip_error;

bool is_ascii(const char* name) {
    for (; *name != '\0'; ++name) {
        if (static_cast<unsigned char>(*name) >= 0x80) {
            return false;
        }
    }
    return true;
}

// The moment a member is added, in the zip's local time of day.
zip_fileinfo now_info() {
    zip_fileinfo info{};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    info.tmz_date = {local.tm_sec,  local.tm_min, local.tm_hour,
                     local.tm_mday, local.tm_mon, local.tm_year + 1900};
    return info;
}

// One member read whole, checked against the size the archive declares and its check sum.
std::string read_member(unzFile archive, const std::string& name, std::size_t size,
                        std::vector<uint8_t>& bytes) {
    if (unzOpenCurrentFile(archive) != UNZ_OK) {
        return name + " is damaged or packed in a way the page cannot unpack";
    }
    bytes.assign(size + 1, 0); // one byte more, to find a member longer than declared
    std::size_t got = 0;
    while (got < bytes.size()) {
        const int read = unzReadCurrentFile(archive, bytes.data() + got,
                                            static_cast<unsigned>(bytes.size() - got));
        if (read < 0) {
            unzCloseCurrentFile(archive);
            return name + " is damaged (its packed bytes do not unpack)";
        }
        if (read == 0) {
            break;
        }
        got += static_cast<std::size_t>(read);
    }
    const int closed = unzCloseCurrentFile(archive);
    if (got != size) {
        return name + " is damaged (its bytes are not as many as the zip says)";
    }
    if (closed != UNZ_OK) {
        return name + " is damaged (its check sum does not match)";
    }
    bytes.resize(size);
    return "";
}

} // namespace

// Hands an unpacked member to the runner.
EM_JS(void, artport_page_member, (const char* name, const uint8_t* bytes, std::size_t size), {
    Module.unzippedMembers.push([ UTF8ToString(name), HEAPU8.slice(bytes, bytes + size) ]);
});

extern "C" {

EMSCRIPTEN_KEEPALIVE std::size_t artport_page_max_member_bytes() {
    return MAX_MEMBER_BYTES;
}

// Begins a new archive at `path`; 0 when it cannot be made.
EMSCRIPTEN_KEEPALIVE int artport_page_zip_open(const char* path) {
    archive_being_made = zipOpen64(path, APPEND_STATUS_CREATE);
    return archive_being_made != nullptr;
}

// Adds a member of the archive begun, deflated; 0 when it cannot be written.
EMSCRIPTEN_KEEPALIVE int artport_page_zip_add(const char* name, const uint8_t* bytes,
                                              std::size_t size) {
    const zip_fileinfo info = now_info();
    const int zip64 = size >= 0xffffffffu ? 1 : 0;
    if (zipOpenNewFileInZip4_64(archive_being_made, name, &info, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                is_ascii(name) ? 0 : UTF8_NAME_FLAG, zip64) != ZIP_OK) {
        return 0;
    }
    const int written = zipWriteInFileInZip(archive_being_made, bytes, static_cast<unsigned>(size));
    return zipCloseFileInZip(archive_being_made) == ZIP_OK && written == ZIP_OK;
}

// Ends the archive begun; 0 when its directory cannot be written.
EMSCRIPTEN_KEEPALIVE int artport_page_zip_close() {
    const int closed = zipClose(archive_being_made, nullptr);
    archive_being_made = nullptr;
    return closed == ZIP_OK;
}

// Unpacks every file of the archive at `path` to the runner, or none: the message why (naming
// the member) when one is larger than the page takes, by the size the archive declares, before
// anything is unpacked, or when the archive or a member is damaged; "" when all came.
EMSCRIPTEN_KEEPALIVE const char* artport_page_unzip(const char* path) {
    unzip_error.clear();
    unzFile archive = unzOpen64(path);
    if (archive == nullptr) {
        unzip_error = "the file is not a zip or is damaged (its table of files is unreadable)";
        return unzip_error.c_str();
    }
    struct Member {
        std::string name;
        std::size_t size;
        unz64_file_pos position;
    };
    std::vector<Member> members;
    std::size_t total = 0;
    for (int at = unzGoToFirstFile(archive); at != UNZ_END_OF_LIST_OF_FILE;
         at = unzGoToNextFile(archive)) {
        unz_file_info64 info{};
        std::vector<char> name(65536); // a zip's names are shorter
        if (at != UNZ_OK || unzGetCurrentFileInfo64(archive, &info, name.data(), name.size(),
                                                    nullptr, 0, nullptr, 0) != UNZ_OK) {
            unzip_error = "the zip is damaged (its table of files is cut short)";
            break;
        }
        const std::string member = name.data();
        if (!member.empty() && member.back() == '/' && info.uncompressed_size == 0) {
            continue; // a folder's own entry: its files come with their names
        }
        if (info.uncompressed_size > MAX_MEMBER_BYTES) {
            unzip_error = member + " is larger than " +
                          std::to_string(MAX_MEMBER_BYTES / (1024 * 1024)) + " MB (" +
                          std::to_string(info.uncompressed_size) + " bytes)";
            break;
        }
        if ((info.flag & ENCRYPTED_FLAG) != 0) {
            unzip_error = member + " is encrypted, which the page cannot unpack";
            break;
        }
        total += static_cast<std::size_t>(info.uncompressed_size);
        if (total > MAX_ARCHIVE_BYTES) {
            unzip_error = "its files hold more than " +
                          std::to_string(MAX_ARCHIVE_BYTES / (1024 * 1024)) +
                          " MB together, more than the folder takes at once";
            break;
        }
        Member entry{member, static_cast<std::size_t>(info.uncompressed_size), {}};
        if (unzGetFilePos64(archive, &entry.position) != UNZ_OK) {
            unzip_error = "the zip is damaged (" + member + " cannot be found again)";
            break;
        }
        members.push_back(entry);
    }
    std::vector<std::vector<uint8_t>> contents(members.size());
    for (std::size_t i = 0; i < members.size() && unzip_error.empty(); ++i) {
        unzip_error = unzGoToFilePos64(archive, &members[i].position) == UNZ_OK
                          ? read_member(archive, members[i].name, members[i].size, contents[i])
                          : "the zip is damaged (" + members[i].name + " cannot be found again)";
    }
    unzClose(archive);
    if (unzip_error.empty()) {
        for (std::size_t i = 0; i < members.size(); ++i) {
            artport_page_member(members[i].name.c_str(), contents[i].data(), contents[i].size());
        }
    }
    return unzip_error.c_str();
}

} // extern "C"
