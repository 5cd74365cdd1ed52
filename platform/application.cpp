#include "platform/application.h"

#include <QApplication>
#include <QWidget>

#include "platform/look.h"

namespace platform {
namespace {
bool ending = false;
}

int RunProgram(int argc, char** argv, void (*start)()) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillmoor");
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutes();
    start();
    return QApplication::exec();
}

void EndProgram() {
    ending = true;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->close();
    }
    QCoreApplication::exit(0);
}

bool ProgramEnding() { return ending; }

void ResetProgramEnding() { ending = false; }

}  // namespace platform
