#pragma once

namespace forms {

// Shows the first window.
void StartProgram();

}  // namespace forms
