/*
 * Puts a refused character's position, and for a message also the character and its code point,
 * into the sentence shown to the user.
 */
#include "forms/code1_refusal.h"

namespace forms {
namespace {

QString CodePointName(char32_t codePoint) {
    // At least four hex digits, padded with zeros: 0x153 gives U+0153.
    return QString("U+%1").arg(uint(codePoint), 4, 16, QChar('0')).toUpper();
}

}  // namespace

QString UncarriedMessageCharacterText(const cipher::Unrepresentable& refused) {
    const QString character = QString::fromUcs4(&refused.codePoint, 1);
    // The first arg fills %1 and %2 together, which leaves %3 for the position.
    return QString(
               "Code 1 cannot carry the character \"%1\" (%2) at position %3 of the message. "
               "Nothing has been encrypted. \"Encrypt Using Code 2\" can carry it.")
        .arg(character, CodePointName(refused.codePoint))
        .arg(refused.position);
}

QString UncarriedPasswordCharacterText(const cipher::Unrepresentable& refused) {
    return QString(
               "Code 1 cannot carry the character at position %1 of the password. Choose six "
               "letters, digits, spaces or punctuation marks of the Western European alphabet.")
        .arg(refused.position);
}

}  // namespace forms
