/*
 * Connects the windows' QString texts to the age functions, which work on UTF-8 bytes. Sealing
 * hands over short-lived copies of message and password and passes age's result on; opening
 * returns either the message or a FailureBox, the text and title of a message box. SealWithCode2
 * does not look for half pairs, which have no UTF-8 form, so BrokenCharacterPosition has to be
 * asked before it.
 */
#include "forms/code2.h"

#include <sodium.h>
#include <QStringDecoder>

#include "age/age.h"
#include "age/repair.h"

namespace forms {
namespace {

// A UTF-8 copy of a secret that is wiped when it goes out of scope.
class WipedUtf8 {
  public:
    explicit WipedUtf8(const QString& text) : bytes_(text.toUtf8()) {}
    // A memset of bytes about to be freed may be optimised away; sodium_memzero is not. The
    // non-const data() would detach a shared array and wipe the new copy instead, so bytes_ must
    // never be handed out as a QByteArray.
    ~WipedUtf8() { sodium_memzero(bytes_.data(), size_t(bytes_.size())); }
    WipedUtf8(const WipedUtf8&) = delete;
    WipedUtf8& operator=(const WipedUtf8&) = delete;

    std::string_view view() const { return {bytes_.constData(), size_t(bytes_.size())}; }

  private:
    QByteArray bytes_;
};

const QString kInvalidPasswordText = "You Are Not Authorised To View This File ";
const QString kInvalidPasswordTitle = "Invalid Password";
const QString kDamagedTitle = "Damaged Message";
// Starts with a space because it is appended to a finished sentence.
const QString kAskAgain =
    " Ask the sender to send it again, in a plain-text e-mail rather than a formatted one.";

}  // namespace

age::Result<std::string> SealWithCode2(const QString& message, const QString& password,
                                       int workFactor) {
    // Encrypt reads both copies through views, so they must live until it returns; they are wiped
    // on failure too.
    const WipedUtf8 plaintext(message);
    const WipedUtf8 passphrase(password);
    return age::Encrypt(age::AsBytes(plaintext.view()), passphrase.view(), workFactor);
}

Code2Opening OpenWithCode2(const QString& received, const QString& password) {
    const QByteArray pasted = received.toUtf8();
    const WipedUtf8 passphrase(password);
    const auto opened =
        age::DecryptReceived({pasted.constData(), size_t(pasted.size())}, passphrase.view());
    if (!opened.ok()) {
        return Code2FailureBox(opened.failure());
    }
    // Stateless makes a sequence cut off at the end an error; otherwise the decoder would hold it
    // back and wait for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() does its work only when its result is converted to a QString, so the type must be
    // spelled out: with auto, hasError() below would be asked before anything was decoded.
    QString message = utf8.decode(QByteArrayView(
        reinterpret_cast<const char*>(opened.value().data()), qsizetype(opened.value().size())));
    if (utf8.hasError()) {
        // What did decode is still secret content, so it is overwritten before the string is
        // released.
        message.fill(QChar(0));
        return FailureBox{
            "The password is right, but what it unlocks is not a text message (it "
            "may be a file or a picture). Open it with the age tool instead: age "
            "--decrypt.",
            "Not A Text Message"};
    }
    return message;
}

// Counts characters while i counts UTF-16 units. For "a", a whole pair and then a lone half, i
// visits 0, 1 and 3, and the answer is 3 although the half is the fourth unit.
std::optional<qsizetype> BrokenCharacterPosition(const QString& message) {
    qsizetype position = 0;
    for (qsizetype i = 0; i < message.size(); ++i) {
        ++position;
        const QChar unit = message[i];
        // A high half at the very end has no unit after it to look at; it fails the bounds test
        // and is reported as broken below.
        if (unit.isHighSurrogate() && i + 1 < message.size() && message[i + 1].isLowSurrogate()) {
            ++i;
        } else if (unit.isSurrogate()) {
            return position;
        }
    }
    return std::nullopt;
}

FailureBox BrokenCharacterBox(qsizetype position) {
    return {QString("The message holds a broken character at position %1 (half of a character "
                    "pair), which cannot be encrypted. Nothing has been encrypted. Delete that "
                    "character and try again.")
                .arg(position),
            "Broken Character In Message"};
}

bool HoldsCode2(const QString& received) {
    const QByteArray text = received.toUtf8();
    return age::ContainsArmor({text.constData(), size_t(text.size())});
}

FailureBox Code2FailureBox(age::Failure failure) {
    using age::Failure;
    switch (failure) {
        case Failure::kWrongPassword:
        case Failure::kEmptyPassphrase:
            return {kInvalidPasswordText, kInvalidPasswordTitle};
        case Failure::kArmor:
            return {
                "The encrypted block on the clipboard is incomplete or was changed on its way, "
                "so it cannot be read. Copy the whole block again, from the line "
                "\"-----BEGIN AGE ENCRYPTED FILE-----\" to the line "
                "\"-----END AGE ENCRYPTED FILE-----\"." +
                    kAskAgain,
                kDamagedTitle};
        case Failure::kHeader:
            return {
                "The start of the encrypted message was damaged on its way, so it cannot be "
                "opened." +
                    kAskAgain,
                kDamagedTitle};
        // The header's authentication key comes from the file key, which only the right password
        // unwraps, so this failure can say that the password is right.
        case Failure::kHeaderAuthentication:
            return {
                "The password is right, but the encrypted message was altered after it was "
                "sealed, so it is not shown." +
                    kAskAgain,
                kDamagedTitle};
        case Failure::kPayload:
            return {
                "The password is right, but the message was damaged or cut short on its way, "
                "so it is not shown." +
                    kAskAgain,
                kDamagedTitle};
        case Failure::kUnsupportedVersion:
            return {
                "This message was encrypted with a newer version of the age format than "
                "Quillmoor can read. Ask the sender to encrypt it with Code 2 of Quillmoor "
                "or with the age tool's version 1 format.",
                "Unsupported Message"};
        case Failure::kNotForPassword:
            return {
                "This message was encrypted to a key, not a password, so no password can open "
                "it. Open it with the age tool and the key it was encrypted to.",
                "Not Encrypted With A Password"};
        // scrypt as age uses it takes 1024 bytes times 2 to the power of the work factor: factor
        // 22 is 4 GB. The figures are fixed text and must be changed along with the limit.
        case Failure::kWorkFactorTooHigh:
            return {
                "This message asks for far more work to unlock than Quillmoor allows (over 15 "
                "seconds and 4 GB of memory for each try), so it was not tried. Ask the "
                "sender to encrypt it again with Quillmoor or the age tool's usual settings.",
                "Message Too Costly To Open"};
        case Failure::kOutOfMemory:
            return {
                "There is not enough free memory to unlock this message (it needs about "
                "256 MB). Close some programs and try again.",
                "Not Enough Memory"};
    }
    // Reached by a value without a case above; without this return, control would run off the end
    // of the function.
    return {"The message could not be opened." + kAskAgain, kDamagedTitle};
}

}  // namespace forms
