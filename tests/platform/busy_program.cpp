// A program whose event loop is held by one long step, ten seconds of work on the UI thread,
// as laying out a text of megabytes holds it; it says "busy" as the step begins.
#include <QTimer>
#include <chrono>
#include <cstdio>

#include "platform/application.h"

namespace {

platform::Windows Start() {
    QTimer::singleShot(100, [] {
        std::printf("busy\n");
        std::fflush(stdout);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < until) {
        }
    });
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    return platform::RunProgram(argc, argv, &Start);
}
