#pragma once
// Every box that tells the user why a code did not seal or open, and what to do about it, in
// one place and in plain words.

#include <QString>
#include <optional>

#include "cipher/charset.h"
#include "codes/result.h"
#include "platform/clipboard.h"

namespace forms {

struct FailureBox {
    QString text;
    QString title;
};

inline const QString kUncarriedCharacterTitle = "Character Not Supported By Code 1";

[[nodiscard]] FailureBox BoxFor(const codes::Failure& failure);

// Modal, information icon, one OK button.
void ShowBox(const FailureBox& box);

// The box shown after the decoded text when the opening is in doubt; none when it is not.
[[nodiscard]] std::optional<FailureBox> BoxFor(codes::Doubt doubt);

// The box shown instead of opening when the clipboard's text could not be taken in; none when
// it was, or when there was no text (the opening itself then tells).
[[nodiscard]] std::optional<FailureBox> BoxFor(platform::Clipboard::ReadStatus read);

// The password's character is not shown: someone may be looking over the user's shoulder.
[[nodiscard]] QString UncarriedPasswordCharacterText(const cipher::Unrepresentable& refused);

}  // namespace forms
