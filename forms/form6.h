#pragma once
// The help window: the two procedures explained.

#include "platform/form.h"

namespace forms {

struct Program;

class Form6 : public platform::Form {
    Q_OBJECT
public:
    explicit Form6(Program& program);

private:
    Program& program_;
};

}  // namespace forms
