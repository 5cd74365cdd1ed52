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
// Qt lets events through before the loop runs (showing the splash does), and an exit asked for
// there is dropped when the loop starts.
bool loopEnded = false;

void EndLoop() {
    loopEnded = true;
    QCoreApplication::exit(0);
}
}  // namespace

int RunProgram(int argc, char** argv, void (*start)()) {
    if (const auto status = AnswerWithoutDisplay(argc, argv)) {
        return *status;
    }
    HoldTerminationSignals();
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
    const int status = loopEnded ? 0 : QApplication::exec();
    JoinBackgroundTasks();
    return status;
}

void EndProgram() {
    if (ending) {
        // Asked again while the text is still being served: end now.
        EndLoop();
        return;
    }
    ending = true;
    Clipboard::ForgetCopiedText();
    const AfterWindowsClose after = KeepClipboardAfterExit();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->close();
    }
    if (after == AfterWindowsClose::EndNow) {
        EndLoop();
    }
}

bool ProgramEnding() {
    return ending;
}

void ResetProgramEnding() {
    ending = false;
    loopEnded = false;
}

}  // namespace platform
