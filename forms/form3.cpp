#include "forms/form3.h"

#include <utility>

#include "age/secret_bytes.h"
#include "cipher/envelope.h"
#include "codes/code1.h"
#include "codes/code2.h"
#include "forms/failure_box.h"
#include "forms/furniture.h"
#include "forms/program.h"
#include "forms/secrets.h"
#include "forms/string_sink.h"
#include "platform/accessibility.h"
#include "platform/background_task.h"
#include "platform/clipboard.h"
#include "platform/control.h"
#include "platform/message_box.h"
#include "platform/system_text.h"
#include "platform/wipe.h"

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
      Text1(&SSPanel1, {360, 480, 2535, 375}, SpareTextArea),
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
    // The spare box lies under the logo panel: nobody can reach or use it, so it is neither in
    // the Tab chain nor read out.
    platform::SendToBack(Text1);
    SetDefaultButton(SSCommand1);
    platform::SetAccessibleName(Text2, "Received text");
    platform::SetAccessibleName(Text3, "Decoded message");
    platform::SetAccessibleName(Text4, Label3.Caption());
    platform::SetAccessibleName(Image4, kLogoName);
    connect(&SSCommand1, &platform::SSCommand::Click, this, &Form3::SSCommand1_Click);
    connect(&SSPanel4, &platform::SSPanel::Click, this, &Form3::SSPanel4_Click);
    connect(&SSCommand3, &platform::SSCommand::Click, this, &Form3::SSCommand3_Click);
}

// Every activation, including a switch back from the main window, takes the clipboard anew:
// the user may have copied another message meanwhile.
void Form3::Form_Activate() {
    const platform::Clipboard::Reading reading = platform::Clipboard::ReadText();
    clipboardRead_ = reading.status;
    const QString& received = reading.text;
    SetReceived(received);
    Text4.SetText({});
    Text4.SetFocus();
    Label1.SetCaption(received.right(cipher::PasswordLength));
    std::u16string reference = codes::code1::ReferencePassword(platform::Utf16(received));
    SetReferencePassword(reference);
}

// The reference password is the password itself: the window's copies of it are wiped once the
// label holds it.
void Form3::SetReferencePassword(std::u16string& reference) {
    QString caption = platform::FromUtf16(reference);
    Label2.SetCaption(caption);
    platform::Release(caption);
    age::Wipe(reference);
}

// Taking the same text in again while its answer is awaited keeps the answer its own; the
// texts are compared only then, never when the answer arrives.
void Form3::SetReceived(const QString& received) {
    if (!busy_ || received != Text2.Text()) {
        ++received_;
    }
    Text2.SetText(received);
}

void Form3::Form_CloseRequest() {
    SSCommand3_Click();
}

void Form3::Form_Escape() {
    SSCommand3_Click();
}

// Code 2 when the text holds its armour, Code 1 for any other text: Code 1 opens against the
// reference password, which Label2 holds.
void Form3::SSCommand1_Click() {
    if (busy_) {
        return;
    }
    if (const auto unread = BoxFor(clipboardRead_)) {
        ShowBox(*unread);
        return;
    }
    if (codes::code2::Holds(platform::Utf16(Text2.Text()))) {
        OpenCode2();
        return;
    }
    StringSink message;
    auto opened =
        codes::code1::Open(platform::Utf16(Text2.Text()), platform::Utf16(Text4.Text()), message);
    Opened(std::move(opened), message.text);
}

// The key derivation takes about a second: it runs off the UI thread while the buttons wait.
// The message is decoded straight into the string the view will share.
void Form3::OpenCode2() {
    busy_ = true;
    platform::RunInBackground(
        this,
        [received = Text2.Text(), password = Text4.Text().toStdU16String()]() mutable {
            StringSink message;
            auto opened =
                codes::code2::OpenWipingPassword(platform::Utf16(received), password, message);
            return std::pair(std::move(opened), platform::SecretText(std::move(message.text)));
        },
        [this, received = received_](
            std::pair<codes::Result<codes::Opened>, platform::SecretText> opened) {
            Code2Opened(received, std::move(opened.first), std::move(opened.second));
        });
}

void Form3::Code2Opened(unsigned long long received, codes::Result<codes::Opened> opened,
                        platform::SecretText message) {
    busy_ = false;
    // The user switched away and back meanwhile, and the window took in another text, or the
    // program is ending and lingers to serve the clipboard: the answer belongs to a text no
    // longer shown.
    if (received != received_) {
        return;
    }
    Opened(std::move(opened), message.Text());
}

void Form3::Opened(codes::Result<codes::Opened> opened, const QString& message) {
    if (!opened.ok()) {
        ShowBox(BoxFor(opened.failure()));
        return;
    }
    // The reference password the text actually opened against, which differs from the one read
    // on activation when e-mail had changed the text.
    if (!opened.value().referencePassword.empty()) {
        SetReferencePassword(opened.value().referencePassword);
    }
    ShowMessage(message);
    if (const auto doubt = BoxFor(opened.value().doubt)) {
        ShowBox(*doubt);
    }
}

// Set, not appended: a second press must not show the message twice. Uncovered first, so that
// screen readers, which hear only of what the user sees, are told the message as it is set;
// the focus goes to it, so that a screen reader reads the answer out.
void Form3::ShowMessage(const QString& message) {
    Text1.SetVisible(false);
    Text2.SetVisible(false);
    Text3.SetText(message);
    platform::Clipboard::SetText(Text2.Text());
    Text3.SetFocus();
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
    ForgetReceived();
    // A copy of the message the user made here leaves the clipboard with the message.
    platform::Clipboard::ForgetCopiedText();
    program_.form1->Show();
    Hide();
    LetGoOfSecrets();
}

void Form3::ForgetReceived() {
    SetReceived({});
    Text3.SetText({});
    Text4.SetText({});
    Label1.SetCaption({});
    Label2.SetCaption({});
}

}  // namespace forms
