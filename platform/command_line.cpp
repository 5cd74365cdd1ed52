/*
 * Compares arguments literally and answers through ShowAnswer or ShowRefusal, leaving the exit to
 * the caller. AnswerWithoutDisplay looks at the untouched command line; OnlyOwnArgumentsLeft
 * expects the one Qt has already shortened, or it would refuse Qt's options as well.
 */
#include "platform/command_line.h"

#include <string>
#include <string_view>

#include "platform/console_text.h"

namespace platform {
namespace {

constexpr const char* kHelp =
    "Usage: quillmoor [--help | --version] [Qt options]\n"
    "\n"
    "Protects a text message with a six-character password for sending by e-mail, and turns\n"
    "such a message back into plain text. All text comes and goes through the clipboard: the\n"
    "program reads and writes no files and takes no other arguments.\n"
    "\n"
    "  --help      show this help and end\n"
    "  --version   show the version and end\n"
    "\n"
    "Qt's own options work as in any Qt program, among them:\n";

bool Is(const char* argument, std::string_view name) {
    return argument != nullptr && name == argument;
}

}  // namespace

std::optional<int> AnswerWithoutDisplay(int argc, char** argv) {
    // A pass of its own over all arguments lets help win wherever it stands: "--version --help"
    // shows the help.
    for (int i = 1; i < argc; ++i) {
        if (Is(argv[i], "--help") || Is(argv[i], "-h")) {
            ShowAnswer(std::string(kHelp) + kQtOptionsHelp);
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (Is(argv[i], "--version")) {
            ShowAnswer(std::string("quillmoor ") + QUILLMOOR_VERSION + "\n");
            return 0;
        }
    }
    return std::nullopt;
}

bool OnlyOwnArgumentsLeft(int argc, char** argv) {
    // argv[0] is the program's name, so a count of 1 means that no argument is left.
    if (argc <= 1) {
        return true;
    }
    ShowRefusal(std::string("quillmoor: unknown argument '") + argv[1] +
                "' (see quillmoor --help)\n");
    return false;
}

}  // namespace platform
