// A program asked to quit by Qt itself, as a session manager's "die" at logout asks it: the
// request goes through the program's own end. Answers 0 when it did, 1 otherwise.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "platform/application.h"
#include "platform/form.h"

namespace {

platform::Windows Start() {
    auto window =
        std::make_shared<platform::Form>(platform::FormLook{"Asked to quit", {0, 0, 3000, 3000}});
    window->Show();
    QTimer::singleShot(100, [] {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    });
    // Qt itself refuses the request when a window will not close, and the program goes on.
    QTimer::singleShot(5000, [] {
        std::fprintf(stderr, "FAIL: the program did not end when asked to quit\n");
        std::_Exit(1);
    });
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    const int status = platform::RunProgram(argc, argv, &Start);
    if (status != 0 || !platform::ProgramEnding()) {
        std::fprintf(stderr, "FAIL: the quit request did not take the program's own end\n");
        return 1;
    }
    std::printf("PASS\n");
    return 0;
}
