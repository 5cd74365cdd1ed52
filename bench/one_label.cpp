// one_label: the least a Qt Widgets program can show, one label in a window: the yardstick for
// how soon the program's splash can be on screen.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label("Quillmoor");
    label.show();
    return application.exec();
}
