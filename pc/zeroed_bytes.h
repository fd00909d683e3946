// A fixed block of bytes that starts as zeros without writing them: the system hands large
// blocks over already cleared, so the parts of the modelled memory a run never writes take
// no room in the host's memory.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <utility>

namespace pc {

class ZeroedBytes {
public:
    explicit ZeroedBytes(std::size_t size) : bytes_(allocate(size)), size_(size) {}
    ZeroedBytes(const ZeroedBytes& other) : ZeroedBytes(other.size_) {
        std::memcpy(bytes_.get(), other.bytes_.get(), size_);
    }
    ZeroedBytes& operator=(const ZeroedBytes& other) {
        if (this != &other) {
            ZeroedBytes copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    // A block moved from is empty.
    ZeroedBytes(ZeroedBytes&& other) noexcept
        : bytes_(std::move(other.bytes_)), size_(std::exchange(other.size_, 0)) {}
    ZeroedBytes& operator=(ZeroedBytes&& other) noexcept {
        bytes_ = std::move(other.bytes_);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }

    std::span<uint8_t> bytes() { return {bytes_.get(), size_}; }
    std::span<const uint8_t> bytes() const { return {bytes_.get(), size_}; }
    std::size_t size() const { return size_; }

private:
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };

    // calloc rather than a cleared vector: it skips the clearing of memory fresh from the
    // system, which is what leaves the untouched pages unmapped.
    static uint8_t* allocate(std::size_t size) {
        void* p = std::calloc(size == 0 ? 1 : size, 1);
        if (p == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<uint8_t*>(p);
    }

    std::unique_ptr<uint8_t, Free> bytes_;
    std::size_t size_;
};

} // namespace pc
