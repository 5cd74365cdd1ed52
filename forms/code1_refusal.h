#pragma once
// What the user is told when a text holds a character outside the 8-bit set that Code 1 works
// in. Such a character is never dropped or replaced: the text is refused instead.

#include <QString>

#include "cipher/charset.h"

namespace forms {

inline const QString kUncarriedCharacterTitle = "Character Not Supported By Code 1";

// Names the character and where it stands, and points to Code 2, which carries any text.
QString UncarriedMessageCharacterText(const cipher::Unrepresentable& refused);

// The password's character is not shown: someone may be looking over the user's shoulder.
QString UncarriedPasswordCharacterText(const cipher::Unrepresentable& refused);

}  // namespace forms
