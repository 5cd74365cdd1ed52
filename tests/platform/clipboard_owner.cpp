// A program that puts its argument on the clipboard and ends: handed out as Quillmoor does
// after sealing, or, with "copy" first, as the user's own copy of text a window shows.
#include <QTimer>
#include <string_view>

#include "platform/application.h"
#include "platform/clipboard.h"

namespace {
char** arguments = nullptr;

bool userCopy = false;

platform::Windows Start() {
    const QString text = QString::fromUtf8(arguments[userCopy ? 2 : 1]);
    if (userCopy) {
        platform::Clipboard::CopyText(text);
    } else {
        platform::Clipboard::SetText(text);
    }
    QTimer::singleShot(100, [] { platform::EndProgram(); });
    return nullptr;
}
}  // namespace

int main(int argc, char** argv) {
    userCopy = argc == 3 && std::string_view(argv[1]) == "copy";
    if (argc != 2 && !userCopy) {
        return 2;
    }
    arguments = argv;
    // The text is ours, not an option for the program's command line.
    return platform::RunProgram(1, argv, &Start);
}
