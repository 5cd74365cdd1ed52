#include "platform/application.h"

#include <QApplication>
#include <QWidget>

#include "platform/background_task.h"
#include "platform/clipboard.h"
#include "platform/clipboard_keeper.h"
#include "platform/command_line.h"
#include "platform/core_dumps.h"
#include "platform/end_signals.h"
#include "platform/look.h"

namespace platform {
namespace {
bool ending = false;
}

int RunProgram(int argc, char** argv, void (*start)()) {
    if (const auto status = AnswerWithoutDisplay(argc, argv)) {
        return *status;
    }
    DisableCoreDumps();
    QApplication app(argc, argv);
    if (!OnlyOwnArgumentsLeft(argc, argv)) {
        return kUsageErrorStatus;
    }
    QApplication::setApplicationName("Quillmoor");
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutes();
    EndOnTerminationSignals(&EndProgram);
    start();
    const int status = QApplication::exec();
    JoinBackgroundTasks();
    return status;
}

void EndProgram() {
    if (ending) {
        // Asked again while the text is still being served: end now.
        QCoreApplication::exit(0);
        return;
    }
    ending = true;
    Clipboard::ForgetCopiedText();
    const AfterWindowsClose after = KeepClipboardAfterExit();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->close();
    }
    if (after == AfterWindowsClose::EndNow) {
        QCoreApplication::exit(0);
    }
}

bool ProgramEnding() {
    return ending;
}

void ResetProgramEnding() {
    ending = false;
}

}  // namespace platform
