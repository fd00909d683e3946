// The character classes of the C locale for bytes, as the programs' DOS C library had them:
// ASCII only, the same whatever locale the host runs in, and no locale tables to map.
#pragma once

namespace pc::ascii {

constexpr bool is_space(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
constexpr bool is_digit(int c) {
    return c >= '0' && c <= '9';
}
constexpr bool is_lower(int c) {
    return c >= 'a' && c <= 'z';
}
constexpr bool is_upper(int c) {
    return c >= 'A' && c <= 'Z';
}
constexpr bool is_alpha(int c) {
    return is_lower(c) || is_upper(c);
}
constexpr bool is_alnum(int c) {
    return is_alpha(c) || is_digit(c);
}
constexpr int to_lower(int c) {
    return is_upper(c) ? c - 'A' + 'a' : c;
}
constexpr int to_upper(int c) {
    return is_lower(c) ? c - 'a' + 'A' : c;
}

} // namespace pc::ascii
