#include "forms/form1.h"

#include "forms/program.h"

namespace forms {

Form1::Form1(Program& program)
    : Form({.caption = "Quillmoor Encryption 2.0",
            .bounds = {3945, 2910, 3510, 4200},
            .titleBar = platform::TitleBar::CloseOnly,
            .icon = ":/icon-program.svg"}),
      program_(program) {}

}  // namespace forms
