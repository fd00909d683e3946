// DOS names on the host's folders: either separator, any letter case in every part, and one
// repeatable choice when several entries differ only in case.
#include "files/dos_names.h"

#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>

#include "support/dos_name_cases.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

// The shared table of typed names, resolved from the folder "work" of its tree.
TEST(ResolveDosName, ResolvesEveryNameOfTheSharedTable) {
    const test::TempDir dir;
    test::make_dos_name_tree(dir.path());
    const test::CurrentFolder inside(dir / "work");
    for (const auto& row : test::DOS_NAME_CASES) {
        EXPECT_EQ(files::resolve_dos_name(test::typed_name(row)), row.resolved) << row.typed;
    }
}

TEST(ResolveDosName, NamesOfFilesToBeCreatedKeepTheCaseTyped) {
    const test::TempDir dir;
    test::make_dos_name_tree(dir.path());
    const test::CurrentFolder inside(dir / "work");
    EXPECT_EQ(files::resolve_dos_name("NEW.SPE"), "NEW.SPE");
    EXPECT_EQ(files::resolve_dos_name("..\\PICS\\New.Spe"), "../pics/New.Spe");
    EXPECT_EQ(files::resolve_dos_name("..\\nothing\\X.PCX"), "../nothing/X.PCX");
    EXPECT_EQ(files::resolve_dos_name(""), "");
}

// An absolute name is looked up from the root, whatever the current folder holds.
TEST(ResolveDosName, AbsoluteNamesResolveFromTheRootNotFromTheCurrentFolder) {
    const test::TempDir dir;
    test::make_dos_name_tree(dir.path());
    const test::CurrentFolder inside(dir / "work");
    const fs::path absolute = fs::canonical(dir.path());
    const std::string first = std::next(absolute.begin())->string();
    std::string upper = first;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    ASSERT_NE(upper, first) << "the temporary folder's first name has no letters";
    fs::create_directory(dir / "work" / upper); // a decoy in the current folder
    const std::string typed = absolute.string() + "\\PICS\\SHIP.pif";
    EXPECT_EQ(files::resolve_dos_name(typed), (absolute / "pics" / "ship.PIF").string());
}

} // namespace
