#include "forms/startup.h"

#include <QCoreApplication>
#include <memory>

#include "forms/program.h"

namespace forms {

void StartProgram() {
    // The windows live until the event loop ends, and go before the application object does.
    static std::unique_ptr<Program> program;
    program = std::make_unique<Program>();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { program.reset(); });
    program->form5->Show();
}

}  // namespace forms
