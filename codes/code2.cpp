#include "codes/code2.h"

#include <algorithm>
#include <utility>

#include "age/age.h"
#include "age/armored_seal.h"
#include "age/lone_block.h"
#include "age/received.h"
#include "age/repair.h"
#include "codes/utf.h"
#include "codes/utf8_reader.h"

namespace codes::code2 {
namespace {

// A UTF-8 copy of a secret that is wiped when it goes out of scope.
class WipedUtf8 {
  public:
    explicit WipedUtf8(std::u16string_view text) : utf8_(ToUtf8(text)) {}
    ~WipedUtf8() { age::Wipe(utf8_.text); }
    WipedUtf8(const WipedUtf8&) = delete;
    WipedUtf8& operator=(const WipedUtf8&) = delete;

    std::string_view view() const { return utf8_.text; }
    std::size_t brokenAt() const { return utf8_.brokenAt; }

  private:
    Utf8 utf8_;
};

}  // namespace

FailureKind KindOf(age::Failure failure) {
    using age::Failure;
    switch (failure) {
        case Failure::kWrongPassword:
        case Failure::kEmptyPassphrase:
            return FailureKind::kWrongPassword;
        case Failure::kArmor:
            return FailureKind::kDamagedArmor;
        case Failure::kHeader:
            return FailureKind::kDamagedHeader;
        case Failure::kHeaderAuthentication:
            return FailureKind::kAlteredHeader;
        case Failure::kPayload:
            return FailureKind::kDamagedPayload;
        case Failure::kUnsupportedVersion:
            return FailureKind::kUnsupportedVersion;
        case Failure::kNotForPassword:
            return FailureKind::kNotForPassword;
        case Failure::kWorkFactorTooHigh:
            return FailureKind::kTooCostly;
        case Failure::kOutOfMemory:
            return FailureKind::kOutOfMemory;
        case Failure::kNotEnoughMemory:
            return FailureKind::kNotEnoughMemory;
        case Failure::kSeveralMessages:
            return FailureKind::kSeveralMessages;
    }
    return FailureKind::kDamagedPayload;
}

// Looked for in the UTF-16 itself: the one UTF-8 copy is made by Open, off the UI thread.
bool Holds(std::u16string_view received) {
    return age::ContainsArmor(received);
}

namespace {

class ArmorInto final : public age::ArmorSink {
  public:
    explicit ArmorInto(TextSink& text) : text_(text) {}
    std::span<char16_t> Allocate(std::size_t length) override { return text_.Allocate(length); }

  private:
    TextSink& text_;
};

}  // namespace

// The message's UTF-8 is made a chunk at a time as the payload is sealed, and the armour is
// written straight into `armour`: a long message is held once, in the window, and its armour
// once, where it is wanted.
Result<std::size_t> Seal(std::u16string_view message, std::u16string_view password,
                         TextSink& armour, int workFactor) {
    return OutOfMemoryAsFailure([&]() -> Result<std::size_t> {
        auto sealed = [&]() -> Result<std::size_t> {
            Utf8Reader plaintext(message);
            if (plaintext.BrokenAt() != 0) {
                return Failure{FailureKind::kBrokenCharacter, plaintext.BrokenAt()};
            }
            const WipedUtf8 passphrase(password);
            ArmorInto out(armour);
            const auto written =
                age::EncryptArmoredTo(plaintext, passphrase.view(), workFactor, out);
            if (!written.ok()) {
                return KindOf(written.failure());
            }
            return written.value();
        }();
        age::ScrubStack();  // this thread's copies of the password (the derivation scrubs its own)
        return sealed;
    });
}

Result<std::u16string> Seal(std::u16string_view message, std::u16string_view password,
                            int workFactor) {
    U16StringSink armour;
    const Result<std::size_t> sealed = Seal(message, password, armour, workFactor);
    if (!sealed.ok()) {
        return sealed.failure();
    }
    return std::move(armour.text);
}

// A reply holds the messages it answers: the newest that opens is shown, and the window says
// when there were others. Two that open at the same depth are refused, not guessed between.
namespace {
Result<Opened> OpenWith(std::u16string_view received, std::u16string_view password,
                        std::u16string* wipedOnceCopied, TextSink& message) {
    return OutOfMemoryAsFailure([&]() -> Result<Opened> {
        const WipedUtf8 passphrase(password);
        if (wipedOnceCopied != nullptr) {
            age::Wipe(*wipedOnceCopied);
        }
        // One budget for the press: a derivation the lone block started counts for the repair.
        age::DerivationCount count;
        age::LoneBlockOpening lone = age::OpenLoneBlock(received, passphrase.view(), count);
        if (!lone.taken) {
            const WipedUtf8 receivedUtf8(received);
            lone.opening = age::OpenReceived(receivedUtf8.view(), passphrase.view(), count);
        }
        age::ScrubStack();  // this thread's copies of the password (the derivations scrub their
                            // own)
        const age::ReceivedOpening& opening = lone.opening;
        switch (opening.outcome) {
            case age::ReceivedOpening::Outcome::kSeveralOpened:
                return Failure{.kind = FailureKind::kSeveralMessages,
                               .messageCount = opening.blockCount};
            case age::ReceivedOpening::Outcome::kNoneOpened:
                return Failure{.kind = KindOf(opening.refusal.failure),
                               .neededBytes = opening.refusal.neededBytes};
            case age::ReceivedOpening::Outcome::kOpened:
                break;
        }
        if (!FromUtf8(age::AsText(opening.message->view()), message)) {
            return FailureKind::kNotText;
        }
        return Opened{.doubt = opening.blockCount > 1 ? Doubt::kOtherMessages : Doubt::kNone};
    });
}
}  // namespace

Result<Opened> Open(std::u16string_view received, std::u16string_view password, TextSink& message) {
    return OpenWith(received, password, nullptr, message);
}

Result<Opened> OpenWipingPassword(std::u16string_view received, std::u16string& password,
                                  TextSink& message) {
    Result<Opened> opened = OpenWith(received, password, &password, message);
    age::Wipe(password);  // also where its copy could not be made
    return opened;
}

Result<Opened> Open(std::u16string_view received, std::u16string_view password) {
    U16StringSink message;
    Result<Opened> opened = Open(received, password, message);
    if (opened.ok()) {
        opened.value().message = std::move(message.text);
    }
    return opened;
}

}  // namespace codes::code2
