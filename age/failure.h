#pragma once
// What can go wrong, as values: every entry of the library answers with a Result, never throws.
// The kinds are kept apart because the window tells the person different things: a wrong
// password is worth retyping, a damaged message is not.

#include <cstdint>
#include <new>
#include <string_view>
#include <utility>
#include <variant>

namespace age {

enum class Failure {
    kArmor,                 // the text block is not well-formed armour
    kHeader,                // the header is malformed or non-canonical
    kUnsupportedVersion,    // a well-formed version line naming another version
    kNotForPassword,        // encrypted to a key, not to a password
    kWorkFactorTooHigh,     // would take minutes and gigabytes to try; refused before any work
    kWrongPassword,         // the password does not open the file key
    kHeaderAuthentication,  // the file key opened, but the header was altered
    kPayload,               // the message itself is damaged or truncated
    kOutOfMemory,           // the password derivation could not get its memory
    kNotEnoughMemory,       // would take more than half the memory free now; refused before work
    kEmptyPassphrase,       // an empty password protects nothing
    kSeveralMessages,       // more than one block of the text opens: which to show is not ours
};

std::string_view FailureName(Failure failure);

// A failure with what the window needs to word it: for the memory kinds, the bytes the file's
// work factor asks for (0 when unknown).
struct Refusal {
    Failure failure;
    std::uint64_t neededBytes = 0;
};

template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::move(value)) {}
    Result(Failure failure) : state_(failure) {}
    Result(Refusal refusal) : state_(refusal.failure), neededBytes_(refusal.neededBytes) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    Failure failure() const { return std::get<Failure>(state_); }
    // For passing a failure on without losing its figures.
    Refusal refusal() const { return {failure(), neededBytes_}; }
    std::uint64_t neededBytes() const { return neededBytes_; }
    T& value() & { return std::get<T>(state_); }
    const T& value() const& { return std::get<T>(state_); }
    T&& value() && { return std::get<T>(std::move(state_)); }

  private:
    std::variant<T, Failure> state_;
    std::uint64_t neededBytes_ = 0;
};

// Runs a library entry's body so that running out of memory is a failure like any other: the
// library promises its callers never to throw.
template <typename Work>
auto OutOfMemoryAsFailure(Work&& work) noexcept -> decltype(work()) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return Failure::kOutOfMemory;
    }
}

// For what cannot fail unless the program itself is broken: says what, and aborts. Reporting it
// as a failure would send the user after a cause that is not there.
[[noreturn]] void Impossible(std::string_view what);

// For steps that produce nothing but can fail.
struct Done {};
using Status = Result<Done>;

}  // namespace age
