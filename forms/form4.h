#pragma once
// The password window: the six characters the recipient will need.

#include "platform/form.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/ss_command.h"
#include "platform/ss_panel.h"
#include "platform/text_box.h"

namespace forms {

struct Program;

class Form4 : public platform::Form {
    Q_OBJECT
  public:
    explicit Form4(Program& program);

    platform::SSPanel SSPanel1;
    platform::SSPanel SSPanel4;
    platform::Image Image4;
    platform::SSPanel SSPanel2;
    platform::Label Label1;
    platform::TextBox Text1;
    platform::SSCommand SSCommand1;
    platform::SSPanel SSPanel5;
    platform::TextBox Text2;  // the encoded password, read by the compose window when it seals
    platform::SSPanel SSPanel8;
    platform::SSPanel SSPanel9;
    platform::SSPanel SSPanel10;
    platform::SSPanel SSPanel11;
    platform::SSPanel SSPanel12;

    // Empties both fields, as the next activation would: for when no one can read them again.
    void ForgetPassword();

  protected:
    void Form_Activate() override;
    // There is no return button here: closing goes back to the main window.
    void Form_CloseRequest() override;
    void Form_Escape() override;

  private:
    void SSCommand1_Click();
    void RefusePassword(const QString& text, const QString& title);

    Program& program_;
};

}  // namespace forms
