#pragma once
// The password window: the six characters the recipient will need.

#include "platform/form.h"

namespace forms {

struct Program;

class Form4 : public platform::Form {
    Q_OBJECT
public:
    explicit Form4(Program& program);

private:
    Program& program_;
};

}  // namespace forms
