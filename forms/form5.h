#pragma once
// The splash window: shown at start, it opens the main window after two seconds.

#include "platform/form.h"

namespace forms {

struct Program;

class Form5 : public platform::Form {
    Q_OBJECT
public:
    explicit Form5(Program& program);

private:
    Program& program_;
};

}  // namespace forms
