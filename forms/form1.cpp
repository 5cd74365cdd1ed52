/*
 * Builds the main menu and links its four buttons to the windows they open or to the end of the
 * program. Encrypting swaps this window for form4, while decrypting and help open theirs and leave
 * this one showing. Form2 brings it back when the user returns from there.
 */
#include "forms/form1.h"

#include <exception>

#include "forms/furniture.h"
#include "forms/program.h"
#include "platform/accessibility.h"
#include "platform/application.h"

namespace forms {

// Controls are built in the order the header declares them, not the order listed here. A panel
// must be declared before whatever takes its address as parent, as SSPanel1 is before SSPanel4.
Form1::Form1(Program& program)
    : Form({.caption = "Quillmoor Encryption 2.0",
            .bounds = {3945, 2910, 3510, 4200},
            .titleBar = platform::TitleBar::CloseOnly,
            .icon = ":/icon-program.svg"}),
      SSPanel1(this, {120, 120, 3255, 3975}),
      SSPanel4(&SSPanel1, {120, 120, 3015, 975}),
      Image4(&SSPanel4, {120, 120, 2805, 735}, kLogoPicture),
      SSPanel2(&SSPanel1, {120, 1200, 1455, 1935}),
      Image1(&SSPanel2, {120, 120, 1215, 1095}, ":/computer-scrawl.svg"),
      SSCommand1(&SSPanel2, {120, 1440, 1215, 375}, "Encrypt", platform::SansSerif825),
      SSPanel3(&SSPanel1, {1680, 1200, 1455, 1935}),
      Image2(&SSPanel3, {120, 120, 1215, 1095}, ":/computer-a.svg"),
      SSCommand2(&SSPanel3, {120, 1440, 1215, 375}, "Decrypt", platform::SansSerif825),
      SSPanel5(&SSPanel1, {120, 3240, 3015, 615}),
      SSCommand4(&SSPanel5, {120, 120, 735, 375}, "Help", platform::SansSerif825),
      SSCommand3(&SSPanel5, {960, 120, 1935, 375}, "Exit To Windows", platform::SansSerif825),
      program_(program) {
    platform::SetAccessibleName(Image4, kLogoName);
    platform::SetAccessibleName(Image1, "A desktop computer whose screen shows a scrawled letter");
    platform::SetAccessibleName(Image2, "A desktop computer whose screen shows a capital A");
    connect(&SSCommand1, &platform::SSCommand::Click, this, &Form1::SSCommand1_Click);
    connect(&SSCommand2, &platform::SSCommand::Click, this, &Form1::SSCommand2_Click);
    connect(&SSCommand4, &platform::SSCommand::Click, this, &Form1::SSCommand4_Click);
    connect(&SSCommand3, &platform::SSCommand::Click, this, &Form1::SSCommand3_Click);
}

void Form1::Form_CloseRequest() {
    SSCommand3_Click();
}

// The next window is shown before this one hides, so if showing it throws, the menu is still
// there.
void Form1::SSCommand1_Click() {
    program_.form4->Show();
    Hide();
}

void Form1::SSCommand2_Click() {
    // The decrypt window reads whatever the clipboard holds when it opens. A failure there must
    // not reach the user from here: the window stays as far as its own handlers got.
    try {
        // There is no Hide here, so the menu remains whether or not the window opens. Exceptions
        // not derived from std::exception still pass through.
        program_.form3->Show();
    } catch (const std::exception&) {
    }
}

void Form1::SSCommand4_Click() {
    program_.form6->Show();
}

void Form1::SSCommand3_Click() {
    platform::EndProgram();
}

}  // namespace forms
