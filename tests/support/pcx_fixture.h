// Builds 16-colour, four-plane PCX pictures for the tests from a colour function.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace test {

using ColourAt = std::function<uint8_t(int x, int y)>;

// A four-plane picture of width x height pixels whose header names the screen h_res x v_res.
std::vector<uint8_t> make_pcx_16(int width, int height, int h_res, int v_res,
                                 const ColourAt& colour);

} // namespace test
