#pragma once
// Code 2: the message protected by the password in the standard age format, armoured for
// e-mail. The windows hand over Unicode; inside it is UTF-8, line breaks as typed (CR LF).

#include <QString>
#include <optional>
#include <string>
#include <variant>

#include "age/failure.h"

namespace forms {

// The message box for a failure, in plain words: what went wrong and what the user can do.
struct FailureBox {
    QString text;
    QString title;
};
[[nodiscard]] FailureBox Code2FailureBox(age::Failure failure);

// The opened message, or the box that says why there is none.
using Code2Opening = std::variant<QString, FailureBox>;

// For a background thread: each takes copies, and wipes its own copies of secrets when done.
[[nodiscard]] age::Result<std::string> SealWithCode2(const QString& message,
                                                     const QString& password, int workFactor);
// A message that decrypts to bytes that are not UTF-8 text (a file sealed with the age tool)
// is refused rather than shown with characters replaced.
[[nodiscard]] Code2Opening OpenWithCode2(const QString& received, const QString& password);

[[nodiscard]] bool HoldsCode2(const QString& received);

// Half of a UTF-16 character pair on its own has no UTF-8 form: Code 2 refuses the message
// rather than seal a replacement character. 1-based, in characters; none when all is whole.
[[nodiscard]] std::optional<qsizetype> BrokenCharacterPosition(const QString& message);
[[nodiscard]] FailureBox BrokenCharacterBox(qsizetype position);

}  // namespace forms
