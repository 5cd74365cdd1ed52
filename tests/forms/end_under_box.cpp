// The program ended while a message box runs its own event loop, as SIGTERM can end it: Qt 6.8
// emits aboutToQuit from inside QCoreApplication::exit, under that loop, where Qt 6.4 emits it
// only once the outermost loop has returned; here it is emitted the 6.8 way on any Qt. The
// windows must outlive both the box's loop and the code after it, and go before the program
// returns. Prints what went wrong and answers 1, or answers 0.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "forms/startup.h"
#include "platform/application.h"
#include "platform/message_box.h"

namespace {

QPointer<QWidget> window;
bool quitAnnounced = false;
bool aliveUnderTheBox = false;
bool aliveAfterTheBox = false;

void EndUnderTheBox() {
    platform::EndProgram();
    QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection);
    QCoreApplication::processEvents();
    aliveUnderTheBox = quitAnnounced && window != nullptr;
}

platform::Windows Start() {
    platform::Windows windows = forms::StartProgram();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { quitAnnounced = true; });
    QTimer::singleShot(100, [] {
        for (QWidget* shown : QApplication::topLevelWidgets()) {
            if (shown->isVisible()) {
                window = shown;
            }
        }
        QTimer::singleShot(100, &EndUnderTheBox);
        platform::MessageBox("The end comes while this box is up.", "Ending");
        aliveAfterTheBox = window != nullptr;
    });
    return windows;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = platform::RunProgram(argc, argv, &Start);
    const char* fault = status != 0         ? "the program did not end with status 0"
                        : !aliveUnderTheBox ? "the windows went under the box's loop"
                        : !aliveAfterTheBox ? "the windows went before the box's caller returned"
                        : window != nullptr ? "the windows outlived the program"
                                            : nullptr;
    if (fault != nullptr) {
        std::fprintf(stderr, "FAIL: %s\n", fault);
        return 1;
    }
    std::printf("PASS\n");
    return 0;
}
