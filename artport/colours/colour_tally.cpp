// The table keeps at most half its slots full, so a search ends soon at an empty one.
#include "artport/colours/colour_tally.h"

#include <algorithm>

namespace artport {

namespace {

constexpr std::size_t FIRST_SLOTS = 1024; // a power of two

// Fibonacci hashing: the product's high half mixes every bit of the key.
std::size_t slot_of(uint32_t key, std::size_t slots) {
    // The mask stands in for a remainder, which works only while the number of slots is a power of
    // two; grow() keeps it so by doubling.
    return static_cast<std::size_t>((uint64_t{key} * 0x9E3779B97F4A7C15u) >> 32) & (slots - 1);
}

} // namespace

ColourTally::ColourTally() : slots_(FIRST_SLOTS) {}

void ColourTally::add(uint32_t key, uint32_t count) {
    // The pointer is tested as well as the key because 0 is a valid key (black with display colour
    // 0) and is also what last_key_ starts as.
    if (last_ != nullptr && last_key_ == key) {
        last_->count += count;
        return;
    }
    // Growth comes before the search, since it moves every entry and changes the mask. With 1024
    // slots 512 keys fit, and a 513th makes 2 * 513 exceed 1024, so the table doubles to 2048.
    if (2 * (used_ + 1) > slots_.size()) {
        grow();
    }
    std::size_t at = slot_of(key, slots_.size());
    while (slots_[at].count != 0 && slots_[at].key != key) {
        at = (at + 1) & (slots_.size() - 1);
    }
    Entry& entry = slots_[at];
    if (entry.count == 0) {
        entry.key = key;
        ++used_;
    }
    entry.count += count;
    last_key_ = key;
    last_ = &entry;
}

void ColourTally::grow() {
    std::vector<Entry> old = std::move(slots_);
    slots_.assign(old.size() * 2, Entry{});
    for (const Entry& entry : old) {
        if (entry.count == 0) {
            continue;
        }
        std::size_t at = slot_of(entry.key, slots_.size());
        // Keys in the old table are distinct, so the first empty slot will do without comparing
        // keys.
        while (slots_[at].count != 0) {
            at = (at + 1) & (slots_.size() - 1);
        }
        slots_[at] = entry;
    }
    // The remembered entry lay in the old storage, which is freed on return.
    last_ = nullptr;
}

std::vector<ColourTally::Entry> ColourTally::entries() const {
    std::vector<Entry> out;
    for (const Entry& entry : slots_) {
        if (entry.count != 0) {
            out.push_back(entry);
        }
    }
    return out;
}

std::vector<ColourCount> count_colours(const RgbaPicture& picture) {
    ColourTally tally;
    for (std::size_t i = 0; i < picture.pixel_count(); ++i) {
        if (picture.opaque(i)) {
            tally.add(colour_key(picture.colour(i)));
        }
    }
    std::vector<ColourTally::Entry> entries = tally.entries();
    // Red is in the key's top byte, then green, then blue, so key order is the promised colour
    // order.
    std::sort(entries.begin(), entries.end(),
              [](const auto& p, const auto& q) { return p.key < q.key; });
    std::vector<ColourCount> out;
    for (const auto& entry : entries) {
        out.push_back({key_colour(entry.key), entry.count});
    }
    return out;
}

} // namespace artport
