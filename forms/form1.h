#pragma once
// The main window: the menu from which every other window is reached.

#include "platform/form.h"

namespace forms {

struct Program;

class Form1 : public platform::Form {
    Q_OBJECT
public:
    explicit Form1(Program& program);

private:
    Program& program_;
};

}  // namespace forms
