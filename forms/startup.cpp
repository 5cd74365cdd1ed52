#include "forms/startup.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

namespace forms {

void StartProgram() {
    std::puts("Quillmoor: the windows are not built yet.");
    QTimer::singleShot(0, qApp, &QApplication::quit);
}

}  // namespace forms
