#pragma once
// The compose window: the message typed or pasted, sealed onto the clipboard.

#include "platform/form.h"

namespace forms {

struct Program;

class Form2 : public platform::Form {
    Q_OBJECT
public:
    explicit Form2(Program& program);

private:
    Program& program_;
};

}  // namespace forms
