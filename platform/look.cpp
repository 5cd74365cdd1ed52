/*
 * Builds fonts from their specifications and names substitutes for families the host may lack.
 */
#include "platform/look.h"

namespace platform {

QFont MakeFont(const FontSpec& wanted) {
    QFont font(QString::fromLatin1(wanted.family));
    font.setPointSizeF(wanted.points);
    font.setBold(wanted.bold);
    return font;
}

// Qt tries a list in order, and only when the named family is missing.
void InstallFontSubstitutes() {
    QFont::insertSubstitutions("Comic Sans MS", {"Comic Neue", "Comic Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("MS Sans Serif",
                               {"Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans", "Arial"});
}

}  // namespace platform
