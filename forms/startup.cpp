#include "forms/startup.h"

#include <malloc.h>

#include <QCoreApplication>
#include <memory>

#include "forms/program.h"

namespace forms {

void StartProgram() {
    // A long message's buffers each go back to the system when freed: left to itself, the C
    // library raises its threshold for that to the largest block freed so far and keeps
    // the next ones, so sealing a long text would hold each of its steps' copies at once.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // The windows live until the event loop ends, and go before the application object does.
    static std::unique_ptr<Program> program;
    program = std::make_unique<Program>();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { program.reset(); });
    program->form5->Show();
}

}  // namespace forms
