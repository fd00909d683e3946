// Libraries loaded when first needed: the functions of a table found by name, and a library or
// function that is not there named with the package to install, the first missing one kept.
#include "files/shared_library.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The C library's mathematics, which every system that runs the programs has.
constexpr files::SharedLibraryName LIBM{"libm.so.6", "libc6"};

struct Maths {
    double (*cos)(double) = nullptr;
    double (*floor)(double) = nullptr;
    void (*missing)() = nullptr;
    void (*also_missing)() = nullptr;
};

TEST(SharedLibrary, TheTableGetsEveryFunctionByName) {
    const auto maths = files::load_functions<Maths>(LIBM, [](auto& find, Maths& table) {
        find("cos", table.cos);
        find("floor", table.floor);
    });
    ASSERT_TRUE(maths) << maths.error();
    EXPECT_EQ(maths.value().cos(0.0), 1.0);
    EXPECT_EQ(maths.value().floor(2.5), 2.0);
}

TEST(SharedLibrary, TheFirstMissingFunctionIsNamedWithTheVersionAndThePackage) {
    const auto find_all = [](auto& find, Maths& table) {
        find("cos", table.cos);
        find("no_such_function", table.missing);
        find("nor_this_one", table.also_missing);
    };
    const auto any_version = files::load_functions<Maths>(LIBM, find_all);
    ASSERT_FALSE(any_version);
    EXPECT_EQ(any_version.error(), "libm.so.6 has no no_such_function (install libc6)");
    const files::SharedLibraryName newer{"libm.so.6", "libc6", "version 9 or later"};
    const auto versioned = files::load_functions<Maths>(newer, find_all);
    ASSERT_FALSE(versioned);
    EXPECT_EQ(versioned.error(),
              "libm.so.6 has no no_such_function (version 9 or later; install libc6)");
}

TEST(SharedLibrary, ALibraryThatIsNotThereIsNamedWithTheLoadersReasonAndThePackage) {
    const files::SharedLibraryName gone{"libnot-a-library-anywhere.so.1", "some-package"};
    const auto library = files::load_shared_library(gone);
    ASSERT_FALSE(library);
    const std::string& why = library.error();
    EXPECT_EQ(why.rfind("cannot load libnot-a-library-anywhere.so.1 (", 0), 0u) << why;
    EXPECT_NE(why.find("libnot-a-library-anywhere.so.1: cannot open shared object file"),
              std::string::npos)
        << why;
    EXPECT_TRUE(why.ends_with("); install some-package")) << why;
}

} // namespace
