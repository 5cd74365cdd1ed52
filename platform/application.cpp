#include "platform/application.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "platform/background_task.h"
#include "platform/clipboard.h"
#include "platform/clipboard_keeper.h"
#include "platform/command_line.h"
#include "platform/core_dumps.h"
#include "platform/display_lost.h"
#include "platform/end_signals.h"
#include "platform/look.h"

namespace platform {
namespace {
bool ending = false;
void (*forgetOnEnding)() = nullptr;
// Qt lets events through before the loop runs (showing the splash does), and an exit asked for
// there is dropped when the loop starts.
bool loopEnded = false;

void EndLoop() {
    loopEnded = true;
    QCoreApplication::exit(0);
}

// Nothing is left to do, yet something could still hold the end up: a thread abandoned
// mid-derivation, or the display's teardown.
[[noreturn]] void EndProcessNow(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

// Qt's Wayland display, as it goes, waits for its event thread, which can be stuck reading
// from the compositor: the process once stayed for minutes. The clipboard is served no longer
// by then, so nothing is lost by leaving it to the system.
bool DisplayTeardownMayHang() {
    return QGuiApplication::platformName().startsWith("wayland");
}

// Qt asks the application to quit on its own account, a session manager's "die" at logout
// among them: that end goes the program's own way, handing out what it sealed.
class QuitRequests : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == qApp && event->type() == QEvent::Quit) {
            EndProgram();
            return true;
        }
        return false;
    }
};

// Runs the event loop, then lets the windows go, with no loop left on the stack.
int RunWindows(Windows (*start)()) {
    Windows windows = start();
    const int status = loopEnded ? 0 : QApplication::exec();
    windows.reset();
    return status;
}
}  // namespace

int RunProgram(int argc, char** argv, Windows (*start)()) {
    if (const auto status = AnswerWithoutDisplay(argc, argv)) {
        return *status;
    }
    HoldTerminationSignals();
    DisableCoreDumps();
    int status = 0;
    bool abandoned = false;
    {
        QApplication app(argc, argv);
        EndCleanlyWhenDisplayGoes();
        if (!OnlyOwnArgumentsLeft(argc, argv)) {
            return kUsageErrorStatus;
        }
        QApplication::setApplicationName("Quillmoor");
        QApplication::setQuitOnLastWindowClosed(false);
        InstallFontSubstitutes();
        EndOnTerminationSignals(&EndProgram);
        app.installEventFilter(new QuitRequests(&app));
        status = RunWindows(start);
        abandoned = AbandonBackgroundTasks() > 0;
        if (DisplayTeardownMayHang()) {
            EndProcessNow(status);
        }
    }  // on X11 a clipboard manager takes the clipboard as the application object goes
    if (abandoned) {
        EndProcessNow(status);
    }
    return status;
}

void EndProgram() {
    if (ending) {
        // Asked again while the text is still being served: end now.
        EndLoop();
        return;
    }
    ending = true;
    if (forgetOnEnding != nullptr) {
        forgetOnEnding();
    }
    Clipboard::ForgetCopiedText();
    const AfterWindowsClose after = KeepClipboardAfterExit();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->close();
    }
    if (after == AfterWindowsClose::EndNow) {
        EndLoop();
    }
}

void OnProgramEnding(void (*forget)()) {
    forgetOnEnding = forget;
}

bool ProgramEnding() {
    return ending;
}

void ResetProgramEnding() {
    ending = false;
    loopEnded = false;
}

}  // namespace platform
