// A program that puts its argument on the clipboard and ends, as Quillmoor does after sealing.
#include <QTimer>

#include "platform/application.h"
#include "platform/clipboard.h"

namespace {
char** arguments = nullptr;

void Start() {
    platform::Clipboard::SetText(QString::fromUtf8(arguments[1]));
    QTimer::singleShot(100, [] { platform::EndProgram(); });
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    arguments = argv;
    return platform::RunProgram(argc, argv, &Start);
}
