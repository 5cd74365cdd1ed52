/*
 * Maps each failure kind to a short English name and aborts with a message when something that
 * cannot happen does.
 */
#include "age/failure.h"

#include <cstdio>
#include <cstdlib>

namespace age {

void Impossible(std::string_view what) {
    // A string_view need not end in a zero byte, so the precision limits how many bytes are read;
    // printf takes it as an int, hence the cast.
    std::fprintf(stderr, "quillmoor: %.*s\n", int(what.size()), what.data());
    std::abort();
}

std::string_view FailureName(Failure failure) {
    switch (failure) {
        case Failure::kArmor:
            return "armour";
        case Failure::kHeader:
            return "header";
        case Failure::kUnsupportedVersion:
            return "unsupported version";
        case Failure::kNotForPassword:
            return "not for a password";
        case Failure::kWorkFactorTooHigh:
            return "work factor too high";
        case Failure::kWrongPassword:
            return "wrong password";
        case Failure::kHeaderAuthentication:
            return "header authentication";
        case Failure::kPayload:
            return "payload";
        case Failure::kOutOfMemory:
            return "out of memory";
        case Failure::kNotEnoughMemory:
            return "not enough memory";
        case Failure::kEmptyPassphrase:
            return "empty passphrase";
        case Failure::kSeveralMessages:
            return "several messages";
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
    // that check switches warn about a kind added without a name.
    return "unknown";
}

}  // namespace age
