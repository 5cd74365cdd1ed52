#pragma once

#include "platform/application.h"

namespace forms {

// Shows the first window; what it hands back owns every window.
[[nodiscard]] platform::Windows StartProgram();

}  // namespace forms
