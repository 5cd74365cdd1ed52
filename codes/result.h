#pragma once
// What a code answers: the message, or why there is none. One set of failure kinds for every
// code, so that the windows turn each kind into its message box in one place. Nothing in this
// layer throws across its edge.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <utility>
#include <variant>

namespace codes {

enum class FailureKind {
    kWrongPassword,         // the password does not open this text
    kNoMessage,             // the text holds no message of either code, whatever the password
    kNothingReceived,       // there was no text, and a password was typed
    kUncarriedCharacter,    // Code 1: a character of the message outside its 8-bit set
    kBrokenCharacter,       // Code 2: half of a UTF-16 character pair on its own
    kNotText,               // Code 2: the password is right, but it opens bytes that are not text
    kDamagedArmor,          // the encrypted block is incomplete or was changed on its way
    kDamagedHeader,         // the start of the encrypted message was damaged
    kAlteredHeader,         // the password is right, but the header was altered after sealing
    kDamagedPayload,        // the password is right, but the message was damaged or cut short
    kUnsupportedVersion,    // sealed with a newer version of the format
    kNotForPassword,        // sealed to a key, which no password opens
    kTooCostly,             // asks for more work than is allowed; not tried
    kOutOfMemory,           // the memory the work needs could not be had
    kNotEnoughMemory,       // needs more than half the memory free now; not tried
    kSeveralMessages,       // more than one message of the text opens: none is chosen
    kPasswordUsedForCode1,  // this password sealed with Code 1 in this run: not for Code 2
    kPasswordUsedForCode2,  // this password sealed with Code 2 in this run: not for Code 1
};

struct Failure {
    FailureKind kind;
    // For the character kinds: where the character stands (1 = first; a character pair counts
    // as one character) and, for an uncarried one, which it is.
    std::size_t position = 0;
    char32_t codePoint = 0;
    // For the memory kinds: what the message's work factor asks for, in bytes (0: not known).
    std::uint64_t neededBytes = 0;
    // For several messages: how many the text holds.
    std::size_t messageCount = 0;
};

// How far an opened message can be trusted to be the one that was sealed.
enum class Doubt {
    kNone,
    kMayBeUnreadable,  // the password matched, but the text was changed or not sealed by us
    kNothingReceived,  // there was no text to open
    kOtherMessages,    // the text also holds other messages: older, quoted or unreadable ones
};

struct Opened {
    std::u16string message;
    // Code 1: the reference password the text was opened against; empty for Code 2.
    std::u16string referencePassword;
    Doubt doubt = Doubt::kNone;
};

template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : state_(std::move(value)) {}
    Result(Failure failure) : state_(failure) {}
    Result(FailureKind kind) : state_(Failure{kind}) {}

    bool ok() const { return std::holds_alternative<T>(state_); }
    const Failure& failure() const { return std::get<Failure>(state_); }
    T& value() & { return std::get<T>(state_); }
    const T& value() const& { return std::get<T>(state_); }
    T&& value() && { return std::get<T>(std::move(state_)); }

  private:
    std::variant<T, Failure> state_;
};

// Runs an entry's body so that running out of memory is a failure like any other.
template <typename Work>
auto OutOfMemoryAsFailure(Work&& work) noexcept -> decltype(work()) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return FailureKind::kOutOfMemory;
    }
}

}  // namespace codes
