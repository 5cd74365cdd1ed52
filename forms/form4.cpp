#include "forms/form4.h"

#include "age/secret_bytes.h"
#include "cipher/envelope.h"
#include "forms/failure_box.h"
#include "forms/furniture.h"
#include "forms/program.h"
#include "platform/accessibility.h"
#include "platform/message_box.h"
#include "platform/system_text.h"

namespace forms {
namespace {

// A character pair counts as one character, as the user sees it.
std::size_t CharacterCount(const QString& text) {
    std::size_t count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())) {
            ++count;
        }
    }
    return count;
}

}  // namespace

Form4::Form4(Program& program)
    : Form({.caption = "Recipient Will Need This Password To Access Document",
            .bounds = {2625, 4065, 6360, 2385},
            .titleBar = platform::TitleBar::CloseOnly,
            .icon = ":/icon-second.svg"}),
      SSPanel1(this, {120, 120, 6135, 2175}),
      SSPanel4(&SSPanel1, {120, 120, 2775, 975}),
      Image4(&SSPanel4, {120, 120, 2565, 735}, kLogoPicture),
      SSPanel2(&SSPanel1, {120, 1200, 5895, 855}),
      Label1(&SSPanel2, {255, 285, 3495, 375},
             {.font = platform::ComicSans975Bold, .foreground = platform::Maroon},
             "Enter 6 Digit Encryption Password"),
      Text1(&SSPanel2, {3720, 240, 855, 420}, PasswordBox),
      SSCommand1(&SSPanel2, {4920, 240, 735, 435}, "Ok", platform::SansSerif825Bold),
      SSPanel5(&SSPanel1, {3000, 120, 3015, 975}),
      Text2(&SSPanel5, {1800, 600, 855, 285}, {.visible = false}),
      SSPanel8(&SSPanel5, Stud(360)),
      SSPanel9(&SSPanel5, Stud(840)),
      SSPanel10(&SSPanel5, Stud(1320)),
      SSPanel11(&SSPanel5, Stud(1800)),
      SSPanel12(&SSPanel5, Stud(2280)),
      program_(program) {
    platform::SetAccessibleName(Image4, kLogoName);
    connect(&SSCommand1, &platform::SSCommand::Click, this, &Form4::SSCommand1_Click);
    SetDefaultButton(SSCommand1);
    platform::SetAccessibleName(Text1, Label1.Caption());
}

void Form4::Form_Activate() {
    Text1.SetText({});
    Text2.SetText({});
    Text1.SetFocus();
}

// Closed without "Ok": the password typed is cleared on the next activation, before anyone sees
// the window again.
void Form4::Form_CloseRequest() {
    program_.form1->Show();
    Hide();
    ForgetPassword();
}

void Form4::ForgetPassword() {
    Text1.SetText({});
    Text2.SetText({});
}

void Form4::Form_Escape() {
    Form_CloseRequest();
}

// Six characters of any kind: one that Code 1 cannot carry is refused only if the user then
// chooses Code 1, since Code 2 carries it. Such a password leaves Text2 empty.
void Form4::SSCommand1_Click() {
    if (CharacterCount(Text1.Text()) != cipher::PasswordLength) {
        RefusePassword("Password Must Be 6 Characters In Length", "Invalid Password Length");
        return;
    }
    cipher::SystemTextResult password = platform::ToSystemText(Text1.Text());
    if (password.ok()) {
        Text2.SetText(Text2.Text() +
                      platform::FromSystemText(cipher::EncodePassword(password.text)));
    }
    age::Wipe(password.text);
    program_.form2->Show();
    program_.form2->Text1.SetText({});
    program_.form2->Text2.SetText({});
    Hide();
}

void Form4::RefusePassword(const QString& text, const QString& title) {
    platform::MessageBox(text, title);
    Text1.SetText({});
    Text1.SetFocus();
}

}  // namespace forms
