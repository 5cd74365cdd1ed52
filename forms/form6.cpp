#include "forms/form6.h"

#include "forms/furniture.h"
#include "forms/program.h"
#include "platform/accessibility.h"

namespace forms {
namespace {

// The texts are kept word for word, the double space after "should" and the spaces before the
// commas included: they are what users of earlier copies have always read.
constexpr const char* kEncryptingHelp =
    "Encrypting Text - After entering password in initial screen the user keys the text to be "
    "encrypted into the box provided - the user can also use (ctrl) + c and (ctrl) + v to cut and "
    "paste text from another document to be encrypted. 'Quillmoor' will automatically copy the "
    "encrypted text to the clipboard once it has completed encrypting it - this enables the user "
    "to use the paste facility in most major e-mail packages or (ctrl) + v to paste it into the "
    "e-mail they wish to send.";

constexpr const char* kDecryptingHelp =
    "Decrypting Text - the user should  highlight the text sent in their e-mail and use (ctrl) + "
    "c to copy it to the windows clipboard. When the user opens 'Quillmoor' , and presses the "
    "decrypt button , the encrypted text will automatically appear in the decryption box. On "
    "entering the correct password the user can successfully read the message they have "
    "received.";

// Code 2 is ours; its text sits under the two older ones, in the same look, and reaches down the
// peach ground as far as it needs.
constexpr const char* kCode2Help =
    "Encrypt Using Code 2 - seals the message with the password in the standard 'age' format. "
    "Code 1 only disguises the text: anyone with a copy of 'Quillmoor' can read it. Without the "
    "password nobody can read a Code 2 message, and any change made to it on the way is detected. "
    "The recipient opens it here with the decrypt button, or with the free 'age' tool (age "
    "--decrypt). Never use a password for Code 2 that you have ever used for Code 1: a Code 1 "
    "message carries its password for anyone to read.";

// Peach on maroon with a single-line border over a peach ground, in the window's default font:
// regular sans serif, in which the texts fit their boxes as drawn.
constexpr platform::ParagraphsLook kHelpText{.font = platform::SansSerif825,
                                             .foreground = platform::Peach,
                                             .background = platform::Maroon,
                                             .ground = platform::Peach,
                                             .border = true};

}  // namespace

Form6::Form6(Program& program)
    : Form({.caption = "Help and Info................",
            .bounds = {2670, 795, 6390, 7650},
            .titleBar = platform::TitleBar::MinimiseMaximise,
            .icon = ":/icon-program.svg"}),
      SSPanel1(this, {0, 0, 6375, 6495}),
      SSPanel4(&SSPanel1, {120, 120, 3015, 975}),
      Image4(&SSPanel4, {120, 120, 2805, 735}, kLogoPicture),
      SSPanel5(&SSPanel1, {3240, 120, 3015, 975}),
      SSPanel8(&SSPanel5, Stud(360)),
      SSPanel9(&SSPanel5, Stud(840)),
      SSPanel10(&SSPanel5, Stud(1320)),
      SSPanel11(&SSPanel5, Stud(1800)),
      SSPanel12(&SSPanel5, Stud(2280)),
      SSPanel2(&SSPanel1, {120, 1200, 6135, 5175}),
      Shape1(&SSPanel2, {120, 120, 5895, 4935}, {.fill = platform::Peach}),
      Text1(&SSPanel2, {120, 120, 5895, 4935}, kHelpText,
            {{{120, 240, 5895, 1215}, kEncryptingHelp},
             {{120, 1560, 5895, 1215}, kDecryptingHelp},
             {{120, 2880, 5895, 1455}, kCode2Help}}),
      SSPanel7(this, {0, 6600, 3735, 975}),
      SSPanel13(&SSPanel7, {0, 0, 3735, 975}),
      SSPanel14(&SSPanel13, Stud(240)),
      SSPanel15(&SSPanel13, Stud(720)),
      SSPanel16(&SSPanel13, Stud(1200)),
      SSPanel17(&SSPanel13, Stud(1680)),
      SSPanel18(&SSPanel13, Stud(2160)),
      SSPanel19(&SSPanel13, Stud(2640)),
      SSPanel20(&SSPanel13, Stud(3120)),
      SSPanel3(this, {3960, 6600, 2415, 975}),
      SSPanel6(&SSPanel3, {120, 120, 2175, 735}),
      SSCommand1(&SSPanel6, {120, 120, 1935, 495}, "Return To Program", platform::SansSerif825Bold),
      program_(program) {
    platform::SetAccessibleName(Image4, kLogoName);
    connect(&SSCommand1, &platform::SSCommand::Click, this, &Form6::SSCommand1_Click);
    platform::SetAccessibleName(Text1, "Help");
}

void Form6::Form_CloseRequest() {
    SSCommand1_Click();
}

void Form6::Form_Escape() {
    SSCommand1_Click();
}

void Form6::SSCommand1_Click() {
    program_.form1->Show();
    Hide();
}

}  // namespace forms
