/*
 * Turns the reasons why a message was not sealed, opened or read into the text and title of a
 * message box. One BoxFor overload takes a failure and returns a box whatever its kind; the
 * overloads for a doubt and for a clipboard read may return none. Positions, memory needs and
 * message counts come from the failure, limits from constants of the code that enforces them.
 * Advice that several boxes share is held in constants and joined on at the end. Building a box
 * shows nothing: the caller passes it to ShowBox, as Form2 does.
 */
#include "forms/failure_box.h"

#include "age/scrypt_stanza.h"
#include "platform/message_box.h"

namespace forms {
namespace {

// These strings are built during start-up, so BoxFor must not be called from the initialiser of a
// global in another source file: it could find them still empty.
const QString kDamagedTitle = "Damaged Message";
// Starts with a space because it is joined straight onto a finished sentence; the other shared
// endings do the same.
const QString kAskAgain =
    " Ask the sender to send it again, in a plain-text e-mail rather than a formatted one.";

// A window reads the clipboard when it opens, not when the user comes back from the e-mail.
const QString kCopyAndReopen =
    " In the e-mail, select the whole encrypted text (for a Code 2 message, from the line "
    "\"-----BEGIN AGE ENCRYPTED FILE-----\" to the line \"-----END AGE ENCRYPTED FILE-----\") "
    "and copy it with (ctrl) + c. Then press \"Return To Main Menu\" and \"Decrypt\" again.";

const QString kNotEnoughMemoryTitle = "Not Enough Memory";
const QString kNothingSealedChooseAnother =
    " Nothing has been encrypted. Return to the main menu, choose another password, and paste "
    "the message again.";

// Work factors make powers of two: 1 MB up to 4 GB.
QString MemoryFigure(std::uint64_t bytes) {
    // The shift drops any remainder, so 1.5 MB reads as "1 MB"; powers of two from 1 MB up lose
    // nothing.
    const std::uint64_t megabytes = bytes >> 20;
    // Three significant digits and no trailing zeros: 1536 MB gives "1.5 GB", 4096 MB gives "4
    // GB".
    if (megabytes >= 1024) {
        return QString("%1 GB").arg(double(megabytes) / 1024, 0, 'g', 3);
    }
    if (megabytes >= 1) {
        return QString("%1 MB").arg(megabytes);
    }
    // Below 1 MB the figure would round to zero megabytes, so it is given in KB: 65536 bytes read
    // as "64 KB".
    return QString("%1 KB").arg(bytes >> 10);
}

QString CodePointName(char32_t codePoint) {
    // Four digits is the least width, not a limit: 0xE9 gives "U+00E9", while 0x1F600 keeps its
    // five digits as "U+1F600".
    return QString("U+%1").arg(uint(codePoint), 4, 16, QChar('0')).toUpper();
}

// Names the character and where it stands, and points to Code 2, which carries any text.
FailureBox UncarriedMessageCharacterBox(const codes::Failure& failure) {
    // Converted from a whole code point, so a character above U+FFFF becomes its two UTF-16 halves
    // and is displayed intact. It and its name go in with one arg call, which does not search the
    // inserted text for markers; the position then fills the marker left over.
    const QString character = QString::fromUcs4(&failure.codePoint, 1);
    return {QString("Code 1 cannot carry the character \"%1\" (%2) at position %3 of the "
                    "message. Nothing has been encrypted. \"Encrypt Using Code 2\" can carry it.")
                .arg(character, CodePointName(failure.codePoint))
                .arg(failure.position),
            kUncarriedCharacterTitle};
}

// Unlike the box above, this one gives the position alone: half a pair has no character of its own
// to display. The number is shown as received, with no adjustment.
FailureBox BrokenCharacterBox(std::size_t position) {
    return {QString("The message holds a broken character at position %1 (half of a character "
                    "pair), which cannot be encrypted. Nothing has been encrypted. Delete that "
                    "character and try again.")
                .arg(position),
            "Broken Character In Message"};
}

// The most a message may ask for, in the words of the box.
FailureBox TooCostlyBox() {
    // Both limits in the text are worked out from this one constant, so the words follow when it
    // changes. The shift by 30 gives whole gigabytes: 2147483648 bytes read as "2 GB", and
    // anything under 1 GB would read as 0.
    const int most = age::kMaxWorkFactor;
    return {QString("This message asks for far more work to unlock than Quillmoor allows (over "
                    "%1 seconds and %2 GB of memory for each try), so it was not tried. Ask the "
                    "sender to encrypt it again with Quillmoor or the age tool's usual settings.")
                .arg(age::ScryptSecondsAbout(most))
                .arg(age::ScryptMemoryBytes(most) >> 30),
            "Message Too Costly To Open"};
}

}  // namespace

// The kind decides which other fields are read: the code point and position for an uncarried
// character, the position for a broken one, neededBytes for the two memory kinds and messageCount
// for several messages. Whoever reports one of these kinds must fill in its fields.
FailureBox BoxFor(const codes::Failure& failure) {
    using codes::FailureKind;
    switch (failure.kind) {
        case FailureKind::kWrongPassword:
            return {"You Are Not Authorised To View This File ", "Invalid Password"};
        case FailureKind::kNoMessage:
            return {
                "The clipboard holds no Quillmoor message, so there is nothing this password "
                "could open." +
                    kCopyAndReopen,
                "No Quillmoor Message"};
        case FailureKind::kNothingReceived:
            return {"The clipboard held no text to decrypt." + kCopyAndReopen,
                    "Nothing To Decrypt"};
        case FailureKind::kUncarriedCharacter:
            return UncarriedMessageCharacterBox(failure);
        case FailureKind::kBrokenCharacter:
            return BrokenCharacterBox(failure.position);
        case FailureKind::kNotText:
            return {
                "The password is right, but what it unlocks is not a text message (it may be "
                "a file or a picture). Open it with the age tool instead: age --decrypt.",
                "Not A Text Message"};
        case FailureKind::kDamagedArmor:
            return {
                "The encrypted block on the clipboard is incomplete or was changed on its "
                "way, so it cannot be read. Copy the whole block again, from the line "
                "\"-----BEGIN AGE ENCRYPTED FILE-----\" to the line "
                "\"-----END AGE ENCRYPTED FILE-----\"." +
                    kAskAgain,
                kDamagedTitle};
        // Says nothing about the password, unlike the two cases that follow: a header that cannot
        // be read gives no way to tell whether the password was right.
        case FailureKind::kDamagedHeader:
            return {
                "The start of the encrypted message was damaged on its way, so it cannot be "
                "opened." +
                    kAskAgain,
                kDamagedTitle};
        // In the age format the key that authenticates the header comes out of the header's own
        // password entry, so this mismatch can be found only after the password has worked. That
        // is why the text can call it right.
        case FailureKind::kAlteredHeader:
            return {
                "The password is right, but the encrypted message was altered after it was "
                "sealed, so it is not shown." +
                    kAskAgain,
                kDamagedTitle};
        case FailureKind::kDamagedPayload:
            return {
                "The password is right, but the message was damaged or cut short on its "
                "way, so it is not shown." +
                    kAskAgain,
                kDamagedTitle};
        case FailureKind::kUnsupportedVersion:
            return {
                "This message was encrypted with a newer version of the age format than "
                "Quillmoor can read. Ask the sender to encrypt it with Code 2 of Quillmoor "
                "or with the age tool's version 1 format.",
                "Unsupported Message"};
        case FailureKind::kNotForPassword:
            return {
                "This message was encrypted to a key, not a password, so no password can "
                "open it. Open it with the age tool and the key it was encrypted to.",
                "Not Encrypted With A Password"};
        case FailureKind::kTooCostly:
            return TooCostlyBox();
        case FailureKind::kOutOfMemory:
            // Zero means that the need is not known, and the sentence then leaves the figure out
            // rather than say "needs 0 KB". The arg call belongs to the second branch alone.
            return {failure.neededBytes == 0
                        ? QString("There is not enough free memory to unlock this message. "
                                  "Close some programs and try again.")
                        : QString("There is not enough free memory to unlock this message (it "
                                  "needs %1). Close some programs and try again.")
                              .arg(MemoryFigure(failure.neededBytes)),
                    kNotEnoughMemoryTitle};
        // Here the unlocking was turned down beforehand, while kOutOfMemory makes no such claim.
        // The figure has no wording for an unknown need, so neededBytes must be set.
        case FailureKind::kNotEnoughMemory:
            return {QString("This message needs %1 of memory to unlock, more than half of what "
                            "this computer has free now, so it was not tried. Close some "
                            "programs and try again, or ask the sender to encrypt it again with "
                            "Quillmoor or the age tool's usual settings.")
                        .arg(MemoryFigure(failure.neededBytes)),
                    kNotEnoughMemoryTitle};
        // The count is of the messages in the text, not of those the password opens: with five
        // messages of which two open, the box says 5.
        case FailureKind::kSeveralMessages:
            return {QString("The text holds %1 messages, and more than one of them opens with "
                            "this password, so none is shown: Quillmoor cannot tell which one "
                            "you mean. Copy just the message you want to read, from its line "
                            "\"-----BEGIN AGE ENCRYPTED FILE-----\" to its line "
                            "\"-----END AGE ENCRYPTED FILE-----\", and paste it again.")
                        .arg(failure.messageCount),
                    "Several Messages"};
        // This case and the next mirror each other: here the new message would be exposed by an
        // older Code 1 message, there an older Code 2 message would be exposed by the new one.
        // Form2 asks for this check before it seals.
        case FailureKind::kPasswordUsedForCode1:
            return {
                "This password has already sealed a message with Code 1, and a Code 1 "
                "message carries its password for anyone to read: with it, anyone who saw "
                "that message could open this one." +
                    kNothingSealedChooseAnother,
                "Password Already Used For Code 1"};
        case FailureKind::kPasswordUsedForCode2:
            return {
                "This password has already sealed a message with Code 2. A Code 1 message "
                "carries its password for anyone to read, so anyone who saw this one could "
                "open that Code 2 message." +
                    kNothingSealedChooseAnother,
                "Password Already Used For Code 2"};
    }
    // The switch has no default, so a compiler can warn when a new kind lacks a case. A value
    // without one ends here and still gets a box.
    return {"The message could not be opened." + kAskAgain, kDamagedTitle};
}

void ShowBox(const FailureBox& box) {
    // Text comes first, then title. Both are strings, so swapping them would still compile.
    platform::MessageBox(box.text, box.title);
}

// FailureBox is named in each return because bare braces would try to build the optional itself
// from two strings.
std::optional<FailureBox> BoxFor(codes::Doubt doubt) {
    switch (doubt) {
        case codes::Doubt::kNone:
            return std::nullopt;
        case codes::Doubt::kMayBeUnreadable:
            return FailureBox{
                "The password matches, but this text was changed on its way or was not made by "
                "Quillmoor, so what is shown may be unreadable.",
                "Message May Be Unreadable"};
        case codes::Doubt::kOtherMessages:
            return FailureBox{
                "This e-mail also holds other messages (older, quoted or unreadable ones); the "
                "one shown is the newest that this password opens.",
                "Other Messages In The E-Mail"};
        // Same words as the kNothingReceived failure above, but a separate copy: a change to one
        // has to be made in the other too.
        case codes::Doubt::kNothingReceived:
            return FailureBox{"The clipboard held no text to decrypt." + kCopyAndReopen,
                              "Nothing To Decrypt"};
    }
    return std::nullopt;
}

std::optional<FailureBox> BoxFor(platform::Clipboard::ReadStatus read) {
    using platform::Clipboard::ReadStatus;
    switch (read) {
        // Both give no box, so a caller cannot tell from this result whether there was any text.
        case ReadStatus::kText:
        case ReadStatus::kNoText:
            return std::nullopt;
        case ReadStatus::kUnreadable:
            return FailureBox{
                "Another program holds text on the clipboard but did not hand it over, so there "
                "is nothing to decrypt." +
                    kCopyAndReopen,
                "Clipboard Could Not Be Read"};
        case ReadStatus::kTooLarge:
            // The limit is shown in units of 2 to the power 20, so 16777216 would read as 16. The
            // figure is filled in before the shared advice is joined on.
            return FailureBox{
                QString("The clipboard holds more than %1 MB of text, more than any message "
                        "Quillmoor opens, so it was not read.")
                        .arg(platform::Clipboard::kMostReceivedLength >> 20) +
                    kCopyAndReopen,
                "Too Much Text On The Clipboard"};
    }
    return std::nullopt;
}

// Returns the text without a title; Form2 pairs it with kUncarriedCharacterTitle. It reads the
// position and nothing else from the refusal, which keeps the character itself out of the box.
QString UncarriedPasswordCharacterText(const cipher::Unrepresentable& refused) {
    return QString(
               "Code 1 cannot carry the character at position %1 of the password. Nothing has "
               "been encrypted. \"Encrypt Using Code 2\" can carry it; for Code 1, return to "
               "the main menu and choose six letters, digits, spaces or punctuation marks of the "
               "Western European alphabet.")
        .arg(refused.position);
}

}  // namespace forms
