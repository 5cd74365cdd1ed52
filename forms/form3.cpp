#include "forms/form3.h"

#include "forms/program.h"

namespace forms {

Form3::Form3(Program& program)
    : Form({.caption = "Enter Decryption Password And Press \"Decrypt Message\" Button",
            .bounds = {1155, 2265, 9720, 5640},
            .titleBar = platform::TitleBar::CloseOnly,
            .icon = ":/icon-program.svg"}),
      program_(program) {}

}  // namespace forms
