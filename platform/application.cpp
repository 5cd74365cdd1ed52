#include "platform/application.h"

#include <QApplication>

namespace platform {

int RunProgram(int argc, char** argv, void (*start)()) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillmoor");
    start();
    return QApplication::exec();
}

}  // namespace platform
