#include "forms/form2.h"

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
#include "platform/hand_out.h"
#include "platform/message_box.h"
#include "platform/system_text.h"

namespace forms {
namespace {

platform::TextBoxLook Hidden(platform::TextBoxLook look) {
    look.visible = false;
    return look;
}

}  // namespace

Form2::Form2(Program& program)
    : Form({.caption = "Type Text In Text Box And Then Choose Encryption Code",
            .bounds = {1155, 2265, 9735, 5655},
            .titleBar = platform::TitleBar::CloseOnly,
            .icon = ":/icon-second.svg"}),
      SSPanel1(this, {120, 120, 9495, 5415}),
      SSPanel4(&SSPanel1, {120, 120, 3015, 975}),
      Image4(&SSPanel4, {120, 120, 2805, 735}, kLogoPicture),
      SSPanel5(&SSPanel1, {3240, 120, 3015, 975}),
      SSPanel8(&SSPanel5, Stud(360)),
      SSPanel9(&SSPanel5, Stud(840)),
      SSPanel10(&SSPanel5, Stud(1320)),
      SSPanel11(&SSPanel5, Stud(1800)),
      SSPanel12(&SSPanel5, Stud(2280)),
      SSPanel3(&SSPanel1, {6360, 120, 3015, 975}),
      SSPanel7(&SSPanel3, Stud(360)),
      SSPanel13(&SSPanel3, Stud(840)),
      SSPanel14(&SSPanel3, Stud(1320)),
      SSPanel15(&SSPanel3, Stud(1800)),
      SSPanel16(&SSPanel3, Stud(2280)),
      SSPanel2(&SSPanel1, {120, 1200, 9255, 3255}),
      Text1(&SSPanel2, {120, 120, 9015, 3015}, TextArea),
      Text2(&SSPanel2, {120, 120, 9015, 3015}, Hidden(TextArea)),
      SSPanel6(&SSPanel1, {120, 4560, 9255, 735}),
      SSCommand1(&SSPanel6, {120, 120, 2895, 495}, "Encrypt Using Code 1", platform::ComicSans12),
      SSCommand2(&SSPanel6, {3120, 120, 2895, 495}, "Encrypt Using Code 2", platform::ComicSans12),
      SSCommand3(&SSPanel6, {6120, 120, 3015, 495}, "Return To Main Menu", platform::ComicSans12),
      program_(program) {
    platform::SetAccessibleName(Image4, kLogoName);
    connect(&SSCommand1, &platform::SSCommand::Click, this, &Form2::SSCommand1_Click);
    connect(&SSCommand2, &platform::SSCommand::Click, this, &Form2::SSCommand2_Click);
    connect(&SSCommand3, &platform::SSCommand::Click, this, &Form2::SSCommand3_Click);
    connect(&Text1, &platform::TextBox::Change, this, &Form2::Text1_Change);
    platform::SetAccessibleName(Text1, "Message");
}

void Form2::Form_Activate() {
    Text1.SetVisible(true);
    Text1.SetFocus();
}

void Form2::Form_CloseRequest() {
    SSCommand3_Click();
}

void Form2::Form_Escape() {
    SSCommand3_Click();
}

// The message was changed after sealing (the window shows Text1 again when it is activated):
// its envelope no longer matches, so the next press seals anew.
void Form2::Text1_Change() {
    if (!Text2.Text().isEmpty()) {
        Text2.SetText({});
    }
}

void Form2::SSCommand1_Click() {
    if (busy_ || RefusedAsUncarried() || RefusedForReuse(codes::Code::kCode1)) {
        return;
    }
    // Text2 holds an envelope only while it matches the message: a further press hands out
    // that same envelope again, where sealing the marked-up Text1 a second time would put
    // two envelopes run together on the clipboard.
    if (Text2.Text().isEmpty() && !Seal()) {
        return;
    }
    HandOut(codes::Code::kCode1, Text2.Text());
}

// Any text and any password: the key derivation takes about a second, so it runs off the UI
// thread and the window's buttons wait for it. The thread reads the message Text1 shares with
// it, and wipes only a copy of its own (the message without the marker).
void Form2::SSCommand2_Click() {
    if (busy_ || RefusedForReuse(codes::Code::kCode2)) {
        return;
    }
    busy_ = true;
    platform::RunInBackground(
        this,
        [message = MessageAsTyped(), password = TypedPassword().toStdU16String(),
         workFactor = program_.code2WorkFactor]() mutable {
            Code2Sealing sealing{.sealed = 0};
            sealing.sealed =
                codes::code2::Seal(platform::Utf16(message), password, sealing.armour, workFactor);
            if (message.isDetached()) {
                age::WipeMemory(message.data(), std::size_t(message.size()) * sizeof(QChar));
            }
            age::Wipe(password);
            return sealing;
        },
        [this](Code2Sealing sealing) { Code2Sealed(std::move(sealing)); });
}

void Form2::Code2Sealed(Code2Sealing sealing) {
    busy_ = false;
    if (!sealing.sealed.ok()) {
        ShowBox(BoxFor(sealing.sealed.failure()));
        return;
    }
    HandOut(codes::Code::kCode2, sealing.armour.text);
}

// The password as typed in the password window, whichever code seals with it.
QString Form2::TypedPassword() const {
    return program_.form4->Text1.Text();
}

// The password window took a password with a character Code 1 cannot carry; Code 2 carries it.
bool Form2::RefusedAsUncarried() {
    cipher::SystemTextResult password = platform::ToSystemText(TypedPassword());
    age::Wipe(password.text);
    if (password.ok()) {
        return false;
    }
    ShowBox({UncarriedPasswordCharacterText(*password.refused), kUncarriedCharacterTitle});
    return true;
}

// A password that has sealed with the other code in this run is refused, the window left as it
// is.
bool Form2::RefusedForReuse(codes::Code code) {
    const auto refused = program_.passwordUses.Check(code, platform::Utf16(TypedPassword()));
    if (refused) {
        ShowBox(BoxFor(*refused));
    }
    return refused.has_value();
}

// Either code's sealed text goes to the clipboard, and its password is taken as that code's.
// Success is reported once the text is really there: a compositor that refused it while the
// user was in another window has it when this window is back in front.
void Form2::HandOut(codes::Code code, const QString& sealed) {
    program_.passwordUses.Record(code, platform::Utf16(TypedPassword()));
    Text1.SetVisible(false);
    platform::HandOutText(this, sealed, [](platform::HandedOut outcome) {
        if (outcome == platform::HandedOut::OnClipboard) {
            platform::MessageBox(
                "Message encrypted and copied to windows clipboard - Use paste facility in "
                "E-Mail software to insert encrypted text",
                "Successful Encryption");
        } else {
            platform::MessageBox(
                "The message was encrypted, but the desktop did not let Quillmoor put it on the "
                "clipboard. Keep this window in front and press the encrypt button again.",
                "Clipboard Refused");
        }
    });
}

QString Form2::Marker() {
    return platform::FromSystemText(cipher::RefCodeMarker);
}

// Once Code 1 has sealed, Text1 holds the message with the marker appended, also after the
// user has edited it since.
QString Form2::MessageAsTyped() const {
    QString message = Text1.Text();
    if (markerAppended_ && message.endsWith(Marker())) {
        message.chop(Marker().size());
    }
    return message;
}

void Form2::SSCommand3_Click() {
    if (busy_) {
        return;
    }
    program_.form1->Show();
    Hide();
    ForgetMessage();
    LetGoOfSecrets();
}

void Form2::ForgetMessage() {
    Text1.SetText({});
    Text2.SetText({});
    if (program_.form4.Created()) {
        program_.form4->ForgetPassword();
    }
}

// Code 1 seals with the encoded password the password window holds in its Text2.
bool Form2::Seal() {
    bool marked = false;
    StringSink envelope;
    const codes::Result<std::size_t> sealed = [this, &marked, &envelope] {
        const QString typed = MessageAsTyped();
        marked = typed.size() != Text1.Text().size();
        return codes::code1::Seal(platform::Utf16(typed),
                                  platform::Utf16(program_.form4->Text2.Text()), envelope);
    }();  // the message's own copy goes before the marker is appended to Text1
    if (!sealed.ok()) {
        ShowBox(BoxFor(sealed.failure()));
        return false;
    }
    // Hidden first, so that the marked-up message is never laid out on screen.
    Text1.SetVisible(false);
    if (!marked) {
        Text1.AppendText(Marker());
    }
    markerAppended_ = true;
    Text2.SetText(envelope.text);
    return true;
}

}  // namespace forms
