#pragma once
// Code 2: the message protected by the password in the standard age format, armoured for
// e-mail and readable by the age tool. Texts come and go in UTF-16, as the windows hold them;
// inside, message and password are UTF-8, line breaks as typed (CR LF).

#include <string>
#include <string_view>

#include "age/failure.h"
#include "age/scrypt_stanza.h"
#include "codes/result.h"
#include "codes/text_sink.h"

namespace codes::code2 {

// True when the text holds the start of an armoured block, damaged or not: cheap enough to run
// on every text received.
[[nodiscard]] bool Holds(std::u16string_view received);

// Takes about a second at the default work factor: for a background thread. The message must
// be whole (no half of a character pair on its own): such a character has no UTF-8 form, and
// Code 2 refuses rather than seal a replacement.
// The armoured block is written into `armour`; the answer is its length.
[[nodiscard]] Result<std::size_t> Seal(std::u16string_view message, std::u16string_view password,
                                       TextSink& armour, int workFactor = age::kDefaultWorkFactor);
// The same into a string of its own.
[[nodiscard]] Result<std::u16string> Seal(std::u16string_view message, std::u16string_view password,
                                          int workFactor = age::kDefaultWorkFactor);

// Finds the block in whatever was received and undoes what e-mail did to it first. A message
// that decrypts to bytes that are not UTF-8 text (a file sealed with the age tool) is refused
// rather than shown with characters replaced.
[[nodiscard]] Result<Opened> Open(std::u16string_view received, std::u16string_view password);
// The same with the message written into `message`, the answer's own message left empty.
[[nodiscard]] Result<Opened> Open(std::u16string_view received, std::u16string_view password,
                                  TextSink& message);
// The same, `password` wiped as soon as its UTF-8 copy is made: the key derivation then holds the
// only copy, the one it reads to its end, also when the program ends and abandons it.
[[nodiscard]] Result<Opened> OpenWipingPassword(std::u16string_view received,
                                                std::u16string& password, TextSink& message);

// The kind of each failure of the format, as the windows tell it: an empty password, which
// protects nothing, is a wrong one.
[[nodiscard]] FailureKind KindOf(age::Failure failure);

}  // namespace codes::code2
