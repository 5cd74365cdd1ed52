#include "forms/form3.h"

#include <utility>

#include "cipher/envelope.h"
#include "forms/code2.h"
#include "forms/furniture.h"
#include "forms/program.h"
#include "platform/background_task.h"
#include "platform/clipboard.h"
#include "platform/control.h"
#include "platform/message_box.h"
#include "platform/system_text.h"

namespace forms {
namespace {

const platform::LabelLook kPrompt{.font = platform::ComicSans975Bold,
                                  .foreground = platform::Maroon};

}  // namespace

Form3::Form3(Program& program)
    : Form({.caption = "Enter Decryption Password And Press \"Decrypt Message\" Button",
            .bounds = {1155, 2265, 9720, 5640},
            .titleBar = platform::TitleBar::CloseOnly,
            .icon = ":/icon-program.svg"}),
      SSPanel1(this, {120, 120, 9495, 5415}),
      SSPanel4(&SSPanel1, {120, 120, 3015, 975}),
      Image4(&SSPanel4, {120, 120, 2805, 735}, kLogoPicture),
      SSPanel2(&SSPanel1, {120, 1200, 9255, 3255}),
      Text2(&SSPanel2, {120, 120, 9015, 3015}, ReadOnlyTextArea),
      Text3(&SSPanel2, {120, 120, 9015, 3015}, ReadOnlyTextArea),
      Text1(&SSPanel1, {360, 480, 2535, 375}, TextArea),
      SSPanel3(&SSPanel1, {3240, 120, 3015, 975}),
      Label3(&SSPanel3, {240, 285, 1935, 375}, kPrompt, "Enter Password"),
      Text4(&SSPanel3, {1920, 240, 855, 420}, PasswordBox),
      Label1(&SSPanel1, {3240, 480, 1815, 375}, {}),
      Label2(&SSPanel1, {4920, 480, 1095, 255}, {}),
      SSPanel6(&SSPanel1, {120, 4560, 3255, 735}),
      SSCommand1(&SSPanel6, {120, 120, 3015, 495}, "Decrypt Message", platform::ComicSans12),
      SSPanel7(&SSPanel1, {6120, 4560, 3255, 735}),
      SSCommand3(&SSPanel7, {120, 120, 3015, 495}, "Return To Main Menu", platform::ComicSans12),
      SSPanel5(&SSPanel1, {6360, 120, 3015, 975}),
      SSPanel8(&SSPanel5, Stud(360)),
      SSPanel9(&SSPanel5, Stud(840)),
      SSPanel10(&SSPanel5, Stud(1320)),
      SSPanel11(&SSPanel5, Stud(1800)),
      SSPanel12(&SSPanel5, Stud(2280)),
      program_(program) {
    platform::BringToFront(Text2);
    connect(&SSCommand1, &platform::SSCommand::Click, this, &Form3::SSCommand1_Click);
    connect(&SSPanel4, &platform::SSPanel::Click, this, &Form3::SSPanel4_Click);
    connect(&SSCommand3, &platform::SSCommand::Click, this, &Form3::SSCommand3_Click);
}

// Every activation, including a switch back from the main window, takes the clipboard anew:
// the user may have copied another message meanwhile.
void Form3::Form_Activate() {
    const QString received = platform::Clipboard::GetText();
    Text2.SetText(received);
    Text4.SetText({});
    Text4.SetFocus();
    Label1.SetCaption(received.right(cipher::PasswordLength));
    ReadReceivedText(received);
}

void Form3::Form_CloseRequest() {
    SSCommand3_Click();
}

void Form3::ReadReceivedText(const QString& received) {
    cipher::SystemTextResult text = platform::ToSystemText(received);
    if (!text.ok()) {
        received_.reset();
        Label2.SetCaption({});
        return;
    }
    received_ = std::move(text.text);
    Label2.SetCaption(platform::FromSystemText(cipher::ReadReferencePassword(*received_)));
}

void Form3::SSCommand1_Click() {
    if (busy_) {
        return;
    }
    if (HoldsCode2(Text2.Text())) {
        OpenCode2();
        return;
    }
    const cipher::SystemTextResult typed = platform::ToSystemText(Text4.Text());
    const cipher::SystemTextResult reference = platform::ToSystemText(Label2.Caption());
    if (!received_ || !typed.ok() ||
        (!cipher::PasswordMatches(typed.text, reference.text) && !RestoreLostNul(typed.text))) {
        platform::MessageBox("You Are Not Authorised To View This File ", "Invalid Password");
        return;
    }
    // Set, not appended: a second press must not show the message twice.
    // The decoded copy in the cipher's own form goes before the window lays the message out.
    const QString message = platform::FromSystemText(cipher::OpenEnvelope(*received_));
    ShowMessage(message);
}

// An envelope ends in code 0 when its last password character encodes to it, and clipboards
// and mail programs drop a trailing NUL. If the typed password opens the text with that NUL
// put back, it was lost on the way: the text is taken with it restored.
bool Form3::RestoreLostNul(const cipher::Text& typed) {
    cipher::Text restored = *received_ + '\0';
    if (!cipher::PasswordMatches(typed, cipher::ReadReferencePassword(restored))) {
        return false;
    }
    received_ = std::move(restored);
    return true;
}

// The key derivation takes about a second: it runs off the UI thread while the buttons wait.
void Form3::OpenCode2() {
    busy_ = true;
    const QString received = Text2.Text();
    platform::RunInBackground(
        this, [received, password = Text4.Text()] { return OpenWithCode2(received, password); },
        [this, received](Code2Opening opened) { Code2Opened(received, std::move(opened)); });
}

void Form3::Code2Opened(const QString& received, Code2Opening opened) {
    busy_ = false;
    // The user switched away and back meanwhile, and the window took in another text: the
    // answer belongs to a text no longer shown.
    if (Text2.Text() != received) {
        return;
    }
    if (const auto* refusal = std::get_if<FailureBox>(&opened)) {
        platform::MessageBox(refusal->text, refusal->title);
        return;
    }
    ShowMessage(std::get<QString>(opened));
}

void Form3::ShowMessage(const QString& message) {
    Text3.SetText(message);
    platform::Clipboard::SetText(Text2.Text());
    Text1.SetVisible(false);
    Text2.SetVisible(false);
}

void Form3::SSPanel4_Click() {
    if (busy_) {
        return;
    }
    Text2.SetVisible(false);
}

void Form3::SSCommand3_Click() {
    if (busy_) {
        return;
    }
    Text2.SetText({});
    Text3.SetText({});
    received_ = cipher::Text();
    program_.form1->Show();
    Hide();
}

}  // namespace forms
