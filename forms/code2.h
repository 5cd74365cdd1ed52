#pragma once
// Code 2: the message protected by the password in the standard age format, armoured for
// e-mail. The windows hand over Unicode; inside it is UTF-8, line breaks as typed (CR LF).

#include <QString>

#include "age/failure.h"

namespace forms {

// For a background thread: each takes copies, and wipes its own copies of secrets when done.
[[nodiscard]] age::Result<std::string> SealWithCode2(const QString& message,
                                                     const QString& password, int workFactor);
[[nodiscard]] age::Result<QString> OpenWithCode2(const QString& received, const QString& password);

[[nodiscard]] bool HoldsCode2(const QString& received);

// The message box for a failure, in plain words: what went wrong and what the user can do.
struct FailureBox {
    QString text;
    QString title;
};
[[nodiscard]] FailureBox Code2FailureBox(age::Failure failure);

}  // namespace forms
