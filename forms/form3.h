#pragma once
// The decrypt window: the received text from the clipboard, opened with its password.

#include "platform/form.h"

namespace forms {

struct Program;

class Form3 : public platform::Form {
    Q_OBJECT
public:
    explicit Form3(Program& program);

private:
    Program& program_;
};

}  // namespace forms
