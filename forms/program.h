#pragma once
// The program's six windows. They live until the program ends and reach one another's fields
// through this.

#include "age/scrypt_stanza.h"
#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/form3.h"
#include "forms/form4.h"
#include "forms/form5.h"
#include "forms/form6.h"

namespace forms {

struct Program {
    // Code 2's key derivation cost for new messages; tests lower it to stay quick.
    int code2WorkFactor = age::kDefaultWorkFactor;

    Form5 form5{*this};
    Form1 form1{*this};
    Form4 form4{*this};
    Form2 form2{*this};
    Form3 form3{*this};
    Form6 form6{*this};
};

}  // namespace forms
