// artport info: what each file is, and each way it will not look as meant.
#include "artport/command.h"
#include "artport/commands/info.h"

namespace artport {

int run_info(const Parsed& parsed, Output& output) {
    if (parsed.names.empty()) {
        return usage(output.err, "info needs at least one file");
    }
    return describe_files(parsed.names, output.out, output.err, output.file_done);
}

} // namespace artport
