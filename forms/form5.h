#pragma once
// The splash window: shown at start, it opens the main window after two seconds.

#include "platform/form.h"
#include "platform/image.h"
#include "platform/shape.h"
#include "platform/ss_panel.h"
#include "platform/text_box.h"
#include "platform/timer.h"

namespace forms {

struct Program;

class Form5 : public platform::Form {
    Q_OBJECT
  public:
    explicit Form5(Program& program);

    // The milliseconds shown so far, kept as text where the user never sees it.
    platform::TextBox Text1;
    platform::Timer Timer1;
    platform::SSPanel SSPanel1;
    platform::SSPanel SSPanel4;
    platform::Image Image4;
    platform::Image Image1;
    platform::Shape Shape1;

  protected:
    void Form_Load() override;

  private:
    void Timer1_Tick();

    Program& program_;
};

}  // namespace forms
