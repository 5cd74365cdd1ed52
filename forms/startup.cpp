#include "forms/startup.h"

#include <memory>

#include "forms/program.h"
#include "forms/secrets.h"
#include "platform/application.h"
#include "platform/copied_text.h"
#include "platform/memory.h"
#include "platform/message_box.h"

namespace forms {
namespace {

// Once in a run, at the first copy out of a window while a clipboard manager keeps a history
// whatever the copy says.
void TellManagerKeepsCopies() {
    platform::MessageBox(
        "A clipboard manager is running on this computer, and it may keep a copy of what you "
        "copy out of Quillmoor in its history, also after Quillmoor has cleared the clipboard.\n\n"
        "To avoid it, read the message in the window instead of copying it, or pause the "
        "clipboard manager (or turn its history off) before you copy, and delete the copy from "
        "its history afterwards.",
        "Clipboard Manager");
}

}  // namespace

platform::Windows StartProgram() {
    platform::ReturnLargeBlocksToSystem();
    auto program = std::make_shared<Program>();
    platform::CopiedText::OnManagerIgnoresHints(&TellManagerKeepsCopies);
    // The windows let go of their secrets as the program ends, before it lingers to serve the
    // clipboard or hands it to a keeper.
    static std::weak_ptr<Program> running;
    running = program;
    platform::OnProgramEnding([] {
        if (const auto windows = running.lock()) {
            ForgetSecrets(*windows);
        }
    });
    program->form5->Show();
    return program;
}

}  // namespace forms
