/*
 * Clears secrets from the windows and program state first, then scrubs the stack and returns freed
 * memory, so the clearing's own leftovers are covered.
 */
#include "forms/secrets.h"

#include "age/password_fingerprint.h"
#include "age/secret_bytes.h"
#include "forms/program.h"
#include "platform/memory.h"

namespace forms {

void LetGoOfSecrets() {
    age::ScrubStack();
    platform::ReturnFreedMemory();
}

void ForgetSecrets(Program& program) {
    // Created() is asked first because -> would build a missing window just to empty it.
    if (program.form2.Created()) {
        program.form2->ForgetMessage();
    }
    if (program.form3.Created()) {
        program.form3->ForgetReceived();
    }
    if (program.form4.Created()) {
        program.form4->ForgetPassword();
    }
    program.passwordUses = {};
    age::ForgetFingerprintKey();
    LetGoOfSecrets();
}

}  // namespace forms
