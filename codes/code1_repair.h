#pragma once
// The forgiving step in front of Code 1's strict opening. E-mail adds white space around a text
// copied out of it (a whole line selected takes its line break along), drops a trailing NUL,
// and may break long lines at a fixed width. The step tries the text without such changes;
// because a candidate is taken only when its decoding holds the marker exactly where an
// envelope has it, a guess that is wrong is refused rather than shown.

#include <optional>

#include "cipher/text.h"

namespace codes::code1 {

// The envelope the received text once was, if the typed password opens one: the text with
// spaces, tabs, CR and LF taken off either end (any count up to the whole run, since an
// envelope may itself begin or end with one), with or without a lost trailing NUL put back,
// and the same after undoing a fixed-width wrap.
[[nodiscard]] std::optional<cipher::Text> RepairEnvelope(cipher::TextView received,
                                                         cipher::TextView typed);

// Whether the text is an envelope, or was one before e-mail changed it as above, whatever its
// password: the marker shows without it.
[[nodiscard]] bool HoldsEnvelope(cipher::TextView received);

// The text with the line breaks a mail program inserted to wrap it at a fixed width taken out:
// every break that follows a line as long as the longest line before a break. Nothing when no
// break was taken out.
[[nodiscard]] std::optional<cipher::Text> Unwrapped(cipher::TextView text);

}  // namespace codes::code1
