#include "platform/application.h"

#include <QApplication>
#include <QWidget>

#include "platform/background_task.h"
#include "platform/clipboard.h"
#include "platform/clipboard_keeper.h"
#include "platform/core_dumps.h"
#include "platform/look.h"

namespace platform {
namespace {
bool ending = false;
}

int RunProgram(int argc, char** argv, void (*start)()) {
    DisableCoreDumps();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillmoor");
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutes();
    start();
    const int status = QApplication::exec();
    JoinBackgroundTasks();
    return status;
}

void EndProgram() {
    ending = true;
    Clipboard::ForgetCopiedText();
    KeepClipboardAfterExit();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->close();
    }
    QCoreApplication::exit(0);
}

bool ProgramEnding() {
    return ending;
}

void ResetProgramEnding() {
    ending = false;
}

}  // namespace platform
