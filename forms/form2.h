#pragma once
// The compose window: the message typed or pasted, sealed onto the clipboard.

#include "codes/password_uses.h"
#include "codes/result.h"
#include "forms/string_sink.h"
#include "platform/form.h"
#include "platform/image.h"
#include "platform/ss_command.h"
#include "platform/ss_panel.h"
#include "platform/text_box.h"

namespace forms {

struct Program;

class Form2 : public platform::Form {
    Q_OBJECT
  public:
    explicit Form2(Program& program);

    platform::SSPanel SSPanel1;
    platform::SSPanel SSPanel4;
    platform::Image Image4;
    platform::SSPanel SSPanel5;
    platform::SSPanel SSPanel8;
    platform::SSPanel SSPanel9;
    platform::SSPanel SSPanel10;
    platform::SSPanel SSPanel11;
    platform::SSPanel SSPanel12;
    platform::SSPanel SSPanel3;
    platform::SSPanel SSPanel7;
    platform::SSPanel SSPanel13;
    platform::SSPanel SSPanel14;
    platform::SSPanel SSPanel15;
    platform::SSPanel SSPanel16;
    platform::SSPanel SSPanel2;
    platform::TextBox Text1;  // the message; after sealing, hidden and holding it with the marker
    platform::TextBox Text2;  // the envelope; never shown
    platform::SSPanel SSPanel6;
    platform::SSCommand SSCommand1;
    platform::SSCommand SSCommand2;
    platform::SSCommand SSCommand3;

    // Empties the message and the envelope, and the password window's fields the envelope was
    // sealed with: the password window clears them all before this window is seen again.
    void ForgetMessage();

  protected:
    void Form_Activate() override;
    void Form_CloseRequest() override;
    void Form_Escape() override;

  private:
    void Text1_Change();
    void SSCommand1_Click();
    void SSCommand2_Click();
    void SSCommand3_Click();

    // False, with the user told why, when the message holds a character Code 1 cannot carry.
    [[nodiscard]] bool Seal();
    // What the sealing thread hands back: the armour already in the string the clipboard takes.
    struct Code2Sealing {
        codes::Result<std::size_t> sealed;
        StringSink armour;
    };
    void Code2Sealed(Code2Sealing sealing);
    QString TypedPassword() const;
    bool RefusedAsUncarried();
    bool RefusedForReuse(codes::Code code);
    void HandOut(codes::Code code, const QString& sealed);
    QString MessageAsTyped() const;
    static QString Marker();

    bool busy_ = false;            // Code 2 is sealing in the background
    bool markerAppended_ = false;  // Code 1 has sealed this window's message

    Program& program_;
};

}  // namespace forms
