#pragma once
// One password, one code. A Code 1 envelope carries its password for anyone to read, so a
// password that has sealed with Code 1 opens, for whoever saw that envelope, every Code 2 message
// sealed with it too. Within a run the program remembers which code each password sealed with and
// refuses it for the other. Only a keyed fingerprint is kept (age/password_fingerprint.h), never
// the password, and nothing outlives the run.

#include <map>
#include <optional>
#include <string_view>

#include "age/password_fingerprint.h"
#include "codes/result.h"

namespace codes {

enum class Code { kCode1, kCode2 };

class PasswordUses {
  public:
    // kPasswordUsedForCode1 or 2 when `password` has sealed with the other code in this run;
    // nothing when sealing with `code` may go ahead.
    [[nodiscard]] std::optional<Failure> Check(Code code, std::u16string_view password) const;

    // After a seal that succeeded.
    void Record(Code code, std::u16string_view password);

  private:
    std::map<age::PasswordFingerprint, Code> sealedWith_;
};

}  // namespace codes
