#pragma once
// The help window: the two procedures explained.

#include "platform/form.h"
#include "platform/image.h"
#include "platform/paragraphs.h"
#include "platform/shape.h"
#include "platform/ss_command.h"
#include "platform/ss_panel.h"

namespace forms {

struct Program;

class Form6 : public platform::Form {
    Q_OBJECT
  public:
    explicit Form6(Program& program);

    platform::SSPanel SSPanel1;
    platform::SSPanel SSPanel4;
    platform::Image Image4;
    platform::SSPanel SSPanel5;
    platform::SSPanel SSPanel8;
    platform::SSPanel SSPanel9;
    platform::SSPanel SSPanel10;
    platform::SSPanel SSPanel11;
    platform::SSPanel SSPanel12;
    platform::SSPanel SSPanel2;
    platform::Shape Shape1;
    // The encryption, decryption and Code 2 help, each in its box on the peach ground, read as
    // one text.
    platform::Paragraphs Text1;
    platform::SSPanel SSPanel7;
    platform::SSPanel SSPanel13;
    platform::SSPanel SSPanel14;
    platform::SSPanel SSPanel15;
    platform::SSPanel SSPanel16;
    platform::SSPanel SSPanel17;
    platform::SSPanel SSPanel18;
    platform::SSPanel SSPanel19;
    platform::SSPanel SSPanel20;
    platform::SSPanel SSPanel3;
    platform::SSPanel SSPanel6;
    platform::SSCommand SSCommand1;

  protected:
    // Closing from the title bar goes back to the main window, as "Return To Program" does.
    void Form_CloseRequest() override;
    void Form_Escape() override;

  private:
    void SSCommand1_Click();

    Program& program_;
};

}  // namespace forms
