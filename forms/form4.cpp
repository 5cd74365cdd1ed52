#include "forms/form4.h"

#include "forms/program.h"

namespace forms {

Form4::Form4(Program& program)
    : Form({.caption = "Recipient Will Need This Password To Access Document",
            .bounds = {2625, 4065, 6360, 2385},
            .titleBar = platform::TitleBar::CloseOnly,
            .icon = ":/icon-second.svg"}),
      program_(program) {}

}  // namespace forms
