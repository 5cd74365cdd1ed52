#include "forms/startup.h"

#include <malloc.h>

#include <memory>

#include "forms/program.h"

namespace forms {

platform::Windows StartProgram() {
    // A long message's buffers each go back to the system when freed: left to itself, the C
    // library raises its threshold for that to the largest block freed so far and keeps
    // the next ones, so sealing a long text would hold each of its steps' copies at once.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    auto program = std::make_shared<Program>();
    program->form5->Show();
    return program;
}

}  // namespace forms
