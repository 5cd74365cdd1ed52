#include "codes/code1_repair.h"

#include <algorithm>

#include "age/secret_bytes.h"
#include "cipher/envelope.h"
#include "cipher/shift_cipher.h"
#include "codes/wiped_text.h"

namespace codes::code1 {
namespace {

using cipher::EnvelopeOverhead;
using cipher::Text;
using cipher::TextView;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// White space in front of the first line came with the copy, not with the wrap: the lines are
// measured from the first other character on.
std::size_t FirstNonBlank(TextView text) {
    return std::min(text.find_first_not_of(" \t\r\n"), text.size());
}

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

std::size_t BreakLength(TextView text, std::size_t at) {
    return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

// The first '<' of the marker; whatever its shift, it never encodes to white space.
constexpr std::size_t kFirstMarkerBracket = cipher::RefCodeMarker.find('<');
static_assert('<' + cipher::ShiftSchedule::kResetValue > ' ' &&
              '<' + cipher::ShiftSchedule::kUpperBound < 256);

// A candidate is text[start, end), followed by a NUL when one is put back. Its last six
// characters and the place of its marker depend on where it ends only.
struct Ending {
    std::size_t end;
    bool nul;

    std::size_t length() const { return end + (nul ? 1 : 0); }  // with nothing taken off the front
};

Text LastSix(TextView text, Ending ending) {
    if (!ending.nul) {
        return Text(text.substr(ending.end - cipher::PasswordLength, cipher::PasswordLength));
    }
    Text last(text.substr(ending.end - (cipher::PasswordLength - 1), cipher::PasswordLength - 1));
    last.push_back('\0');
    return last;
}

// Where the candidate ending so must start for the typed password to open it with the marker
// in place: the most white space taken off the front first, down through one period of the
// schedule, the only thing the start changes in the marker's decoding. With no typed password,
// where it must start for its own password to open it.
std::optional<std::size_t> StartThatOpens(TextView text, std::size_t leadingBlanks, Ending ending,
                                          std::optional<TextView> typed) {
    if (ending.length() < EnvelopeOverhead) {
        return std::nullopt;
    }
    const std::size_t markerAt = ending.length() - EnvelopeOverhead;
    // A marker lying in white space is none: this keeps a text of many blanks from costing time.
    if (IsBlank(text[markerAt + kFirstMarkerBracket])) {
        return std::nullopt;
    }
    if (typed) {
        const WipedText reference(cipher::ReadReferencePassword(LastSix(text, ending)));
        if (!cipher::PasswordMatches(*typed, reference.text)) {
            return std::nullopt;
        }
    }
    const TextView marker = text.substr(markerAt, cipher::RefCodeMarker.size());
    const std::size_t latestStart = std::min(leadingBlanks, markerAt);
    for (std::size_t back = 0; back < cipher::ShiftSchedule::kPeriod && back <= latestStart;
         ++back) {
        const std::size_t start = latestStart - back;
        if (cipher::DecodesToMarker(marker, markerAt - start)) {
            return start;
        }
    }
    return std::nullopt;
}

std::optional<Text> TrimmedThatOpens(TextView text, std::optional<TextView> typed) {
    const std::size_t leading = FirstNonBlank(text);
    if (leading == text.size()) {
        return std::nullopt;
    }
    const std::size_t trailing = text.size() - 1 - text.find_last_not_of(" \t\r\n");
    for (const bool nul : {false, true}) {
        for (std::size_t taken = trailing + 1; taken-- > 0;) {
            const Ending ending{text.size() - taken, nul};
            if (const auto start = StartThatOpens(text, leading, ending, typed)) {
                // Sized first: a string that grew would give up a copy of the envelope unwiped.
                Text envelope;
                envelope.reserve(ending.length() - *start);
                envelope.append(text.substr(*start, ending.end - *start));
                if (nul) {
                    envelope.push_back('\0');
                }
                return envelope;
            }
        }
    }
    return std::nullopt;
}

std::size_t LongestLineBeforeABreak(TextView text) {
    std::size_t longest = 0;
    std::size_t lineStart = FirstNonBlank(text);
    for (std::size_t i = lineStart; i < text.size();) {
        if (!IsBreak(text[i])) {
            ++i;
            continue;
        }
        longest = std::max(longest, i - lineStart);
        i += BreakLength(text, i);
        lineStart = i;
    }
    return longest;
}

}  // namespace

std::optional<Text> Unwrapped(TextView text) {
    const std::size_t width = LongestLineBeforeABreak(text);
    if (width == 0) {
        return std::nullopt;
    }
    std::size_t lineStart = FirstNonBlank(text);
    Text joined(text.substr(0, lineStart));
    joined.reserve(text.size());
    bool changed = false;
    for (std::size_t i = lineStart; i < text.size();) {
        if (!IsBreak(text[i])) {
            joined.push_back(text[i++]);
            continue;
        }
        const std::size_t length = BreakLength(text, i);
        if (i - lineStart == width) {
            changed = true;
        } else {
            joined.append(text.substr(i, length));
        }
        i += length;
        lineStart = i;
    }
    if (!changed) {
        return std::nullopt;
    }
    return joined;
}

namespace {

std::optional<Text> Repaired(TextView received, std::optional<TextView> typed) {
    if (auto envelope = TrimmedThatOpens(received, typed)) {
        return envelope;
    }
    if (auto unwrapped = Unwrapped(received)) {
        auto envelope = TrimmedThatOpens(*unwrapped, typed);
        age::Wipe(*unwrapped);
        return envelope;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Text> RepairEnvelope(TextView received, TextView typed) {
    return Repaired(received, typed);
}

bool HoldsEnvelope(TextView received) {
    return cipher::HoldsRefCodeMarker(received) || Repaired(received, std::nullopt).has_value();
}

}  // namespace codes::code1
