#pragma once
// The program's six windows. Each is created the first time the program reaches for it (to show
// it, mostly), so that the splash is on screen before the other windows are built; then it lives
// until the program ends. The windows reach one another's fields through this.

#include <memory>

#include "age/scrypt_stanza.h"
#include "codes/password_uses.h"
#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/form3.h"
#include "forms/form4.h"
#include "forms/form5.h"
#include "forms/form6.h"

namespace forms {

struct Program;

template <typename FormN>
class Window {
  public:
    explicit Window(Program& program) : program_(program) {}

    FormN* operator->() { return &Get(); }
    FormN& operator*() { return Get(); }
    bool Created() const { return form_ != nullptr; }

  private:
    FormN& Get() {
        if (form_ == nullptr) {
            form_ = std::make_unique<FormN>(program_);
        }
        return *form_;
    }

    Program& program_;
    std::unique_ptr<FormN> form_;
};

struct Program {
    // Code 2's key derivation cost for new messages; tests lower it to stay quick.
    int code2WorkFactor = age::kDefaultWorkFactor;
    // Which code each password has sealed with in this run, so that none serves both.
    codes::PasswordUses passwordUses;

    // Declared in the order the windows used to be built: they go in the reverse order.
    Window<Form5> form5{*this};
    Window<Form1> form1{*this};
    Window<Form4> form4{*this};
    Window<Form2> form2{*this};
    Window<Form3> form3{*this};
    Window<Form6> form6{*this};
};

}  // namespace forms
