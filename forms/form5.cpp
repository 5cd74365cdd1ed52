#include "forms/form5.h"

#include "forms/program.h"

namespace forms {

Form5::Form5(Program& program)
    : Form({.caption = "",
            .bounds = {3960, 2925, 3495, 2430},
            .titleBar = platform::TitleBar::None,
            .icon = ":/icon-second.svg"}),
      program_(program) {}

}  // namespace forms
