#include "forms/startup.h"

#include <memory>

#include "forms/program.h"

namespace forms {

void StartProgram() {
    // Lives until the process ends; the windows are never destroyed while it runs.
    static std::unique_ptr<Program> program;
    program = std::make_unique<Program>();
    program->form5.Show();
}

}  // namespace forms
