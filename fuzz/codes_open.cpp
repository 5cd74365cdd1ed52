// Both codes' opening of whatever text the clipboard holds, repair included, as the decrypt
// window calls them; and what either code seals, once e-mail has changed it the usual way,
// opens with its password to the very message. The first byte says how the rest is the text:
// even, as UTF-8 (bytes that are not UTF-8 taken one character each); odd, as UTF-16 units,
// lone surrogates too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cipher/charset.h"
#include "cipher/envelope.h"
#include "cipher/shift_cipher.h"
#include "codes/code1.h"
#include "codes/code2.h"
#include "codes/utf.h"
#include "fuzz/bounded_memory.h"
#include "fuzz/check.h"

namespace {

constexpr std::u16string_view kPassword = u"Qu1ll!";
constexpr std::u16string_view kOtherPassword = u"Qu1ll?";

std::u16string ReceivedText(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    if (size == 0) {
        return text;
    }
    if (data[0] % 2 == 1) {
        for (std::size_t i = 1; i + 1 < size; i += 2) {
            text.push_back(char16_t(data[i] | (data[i + 1] << 8)));
        }
        return text;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (auto utf16 = codes::FromUtf8(bytes)) {
        return std::move(*utf16);
    }
    for (const char byte : bytes) {
        text.push_back(char16_t(static_cast<unsigned char>(byte)));
    }
    return text;
}

std::u16string EncodedPassword() {
    return cipher::FromSystemText(cipher::EncodePassword(cipher::ToSystemText(kPassword).text));
}

// Any text of the 8-bit set opens with its own reference password; any other text holds no
// Code 1 message at all.
void OpenAsReceivedWithCode1(std::u16string_view received) {
    const std::u16string reference = codes::code1::ReferencePassword(received);
    const auto opened = codes::code1::Open(received, reference);
    if (!codes::code1::Holds(received)) {
        Check(!opened.ok() && opened.failure().kind == codes::FailureKind::kNoMessage);
        return;
    }
    Check(opened.ok());
    Check(opened.value().referencePassword == reference);
}

// A whole line copied out of an e-mail takes its line break along. A message that begins with
// a whole period of blanks is left out: the repair may then take some of them for the copy's.
void SealAndOpenWithCode1(std::u16string_view message) {
    if (!codes::code1::Holds(message)) {
        return;
    }
    const auto sealed = codes::code1::Seal(message, EncodedPassword());
    Check(sealed.ok());
    const std::u16string& envelope = sealed.value();
    std::u16string expected(message);
    expected.append(cipher::FromSystemText(cipher::RefCodeMarker));

    const auto opened = codes::code1::Open(envelope, kPassword);
    Check(opened.ok() && opened.value().doubt == codes::Doubt::kNone);
    Check(opened.value().message.size() == envelope.size());
    Check(opened.value().message.starts_with(expected));

    if (!message.empty() &&
        message.find_first_not_of(u" \t\r\n") >= cipher::ShiftSchedule::kPeriod) {
        return;
    }
    const auto copied = codes::code1::Open(envelope + u"\r\n", kPassword);
    Check(copied.ok() && copied.value().message == opened.value().message);
}

std::u16string QuotedInAReply(std::u16string_view armour) {
    std::u16string reply = u"Hi,\r\n\r\n> ";
    for (const char16_t unit : armour) {
        reply.push_back(unit);
        if (unit == u'\n') {
            reply.append(u"> ");
        }
    }
    reply.append(u"\r\nThanks,\r\nBob\r\n");
    return reply;
}

void SealAndOpenWithCode2(std::u16string_view message) {
    const auto sealed = codes::code2::Seal(message, kPassword, 1);
    if (codes::ToUtf8(message).brokenAt != 0) {
        Check(!sealed.ok() && sealed.failure().kind == codes::FailureKind::kBrokenCharacter);
        return;
    }
    Check(sealed.ok());
    const std::u16string reply = QuotedInAReply(sealed.value());
    const auto opened = codes::code2::Open(reply, kPassword);
    Check(opened.ok() && opened.value().doubt == codes::Doubt::kNone);
    Check(opened.value().message == message);
    const auto refused = codes::code2::Open(reply, kOtherPassword);
    Check(!refused.ok() && refused.failure().kind == codes::FailureKind::kWrongPassword);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    BoundKeyDerivationMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string received = ReceivedText(data, size);

    OpenAsReceivedWithCode1(received);
    (void)codes::code1::Open(received, kPassword);
    (void)codes::code2::Holds(received);
    (void)codes::code2::Open(received, kPassword);

    SealAndOpenWithCode1(received);
    SealAndOpenWithCode2(received);
    return 0;
}
