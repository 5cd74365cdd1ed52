#pragma once
// The main window: the menu from which every other window is reached.

#include "platform/form.h"
#include "platform/image.h"
#include "platform/ss_command.h"
#include "platform/ss_panel.h"

namespace forms {

struct Program;

class Form1 : public platform::Form {
    Q_OBJECT
  public:
    explicit Form1(Program& program);

    platform::SSPanel SSPanel1;
    platform::SSPanel SSPanel4;
    platform::Image Image4;
    platform::SSPanel SSPanel2;
    platform::Image Image1;
    platform::SSCommand SSCommand1;
    platform::SSPanel SSPanel3;
    platform::Image Image2;
    platform::SSCommand SSCommand2;
    platform::SSPanel SSPanel5;
    platform::SSCommand SSCommand4;
    platform::SSCommand SSCommand3;

  protected:
    // The title bar's close ends the program, as "Exit To Windows" does: this is the only
    // window that ends it, and closing it must not leave a process with every window hidden.
    void Form_CloseRequest() override;

  private:
    void SSCommand1_Click();
    void SSCommand2_Click();
    void SSCommand4_Click();
    void SSCommand3_Click();

    Program& program_;
};

}  // namespace forms
