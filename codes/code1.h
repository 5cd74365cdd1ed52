#pragma once
// Code 1: the classic envelope, the message and a marker shifted by the cipher and followed by
// the encoded password. Texts come and go in UTF-16, as the windows hold them; inside, Code 1
// works in the system's 8-bit character set.

#include <string>
#include <string_view>

#include "codes/result.h"
#include "codes/text_sink.h"

namespace codes::code1 {

// Any text of the 8-bit set may be opened: its own reference password opens it. Whether it is
// an envelope shows without the password, in the decoded marker (see Open).
[[nodiscard]] bool Holds(std::u16string_view received);

// The message sealed with the password as the password window encoded it, written into
// `envelope`; the answer is its length.
[[nodiscard]] Result<std::size_t> Seal(std::u16string_view message,
                                       std::u16string_view encodedPassword, TextSink& envelope);
// The same into a string of its own.
[[nodiscard]] Result<std::u16string> Seal(std::u16string_view message,
                                          std::u16string_view encodedPassword);

// The password an envelope asks for: its last six characters decoded on their own. Empty for a
// text outside the 8-bit set, which no password opens.
[[nodiscard]] std::u16string ReferencePassword(std::u16string_view received);

// Opens any text whose reference password is the typed one, as received; failing that, the
// text as e-mail may have changed it (see code1_repair.h). A text that opens only as received
// and lacks the marker comes with a doubt. Refused, a text that holds no envelope at all fails
// as no message, an empty one as nothing received, and only an envelope as a wrong password.
[[nodiscard]] Result<Opened> Open(std::u16string_view received, std::u16string_view typed);
// The same with the message written into `message`, the answer's own message left empty.
[[nodiscard]] Result<Opened> Open(std::u16string_view received, std::u16string_view typed,
                                  TextSink& message);

}  // namespace codes::code1
