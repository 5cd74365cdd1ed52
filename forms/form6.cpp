#include "forms/form6.h"

#include "forms/program.h"

namespace forms {

Form6::Form6(Program& program)
    : Form({.caption = "Help and Info................",
            .bounds = {2670, 795, 6390, 7650},
            .titleBar = platform::TitleBar::MinimiseMaximise,
            .icon = ":/icon-program.svg"}),
      program_(program) {}

}  // namespace forms
