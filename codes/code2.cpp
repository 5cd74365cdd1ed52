#include "codes/code2.h"

#include <algorithm>
#include <utility>

#include "age/age.h"
#include "age/received.h"
#include "age/repair.h"
#include "codes/utf.h"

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

// The message's UTF-8 goes before the armour is widened into `armour`.
Result<std::size_t> Seal(std::u16string_view message, std::u16string_view password,
                         TextSink& armour, int workFactor) {
    return OutOfMemoryAsFailure([&]() -> Result<std::size_t> {
        auto sealed = [&]() -> Result<std::string> {
            const WipedUtf8 plaintext(message);
            if (plaintext.brokenAt() != 0) {
                return Failure{FailureKind::kBrokenCharacter, plaintext.brokenAt()};
            }
            const WipedUtf8 passphrase(password);
            auto encrypted =
                age::Encrypt(age::AsBytes(plaintext.view()), passphrase.view(), workFactor);
            if (!encrypted.ok()) {
                return KindOf(encrypted.failure());
            }
            return std::move(encrypted).value();
        }();
        age::ScrubStack();  // the key derivation's copies of the password
        if (!sealed.ok()) {
            return sealed.failure();
        }
        // Armour is ASCII: one UTF-16 unit per byte. Its own copy goes once it is widened.
        std::string& text = sealed.value();
        std::copy(text.begin(), text.end(), armour.Allocate(text.size()).begin());
        age::Wipe(text);
        return text.size();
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
Result<Opened> Open(std::u16string_view received, std::u16string_view password, TextSink& message) {
    return OutOfMemoryAsFailure([&]() -> Result<Opened> {
        const WipedUtf8 passphrase(password);
        const WipedUtf8 receivedUtf8(received);
        const age::ReceivedOpening opening =
            age::OpenReceived(receivedUtf8.view(), passphrase.view());
        age::ScrubStack();  // the key derivations' copies of the password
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

Result<Opened> Open(std::u16string_view received, std::u16string_view password) {
    U16StringSink message;
    Result<Opened> opened = Open(received, password, message);
    if (opened.ok()) {
        opened.value().message = std::move(message.text);
    }
    return opened;
}

}  // namespace codes::code2
