// The result of every fallible step in every layer: either a value or an error, never an
// exception across a module boundary; Result<void, E> says "done, or why not".
#pragma once

#include <utility>
#include <variant>

namespace common {

template <typename E> struct Failure { E error; };

template <typename E> Failure<E> fail(E error) {
    return Failure<E>{std::move(error)};
}

template <typename T, typename E> class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure<E> failure) : state_(std::in_place_index<1>, std::move(failure.error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<0>(state_); }
    T& value() { return std::get<0>(state_); }
    const E& error() const { return std::get<1>(state_); }

private:
    std::variant<T, E> state_;
};

// The value-less form: success, or an error.
template <typename E> class Result<void, E> {
public:
    Result() = default;
    Result(Failure<E> failure) : failed_(true), error_(std::move(failure.error)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const E& error() const { return error_; }

private:
    bool failed_ = false;
    E error_{};
};

} // namespace common
