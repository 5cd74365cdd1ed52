#include "forms/form2.h"

#include "forms/program.h"

namespace forms {

Form2::Form2(Program& program)
    : Form({.caption = "Type Text In Text Box And Then Choose Encryption Code",
            .bounds = {1155, 2265, 9735, 5655},
            .titleBar = platform::TitleBar::CloseOnly,
            .icon = ":/icon-second.svg"}),
      program_(program) {}

}  // namespace forms
