// quillmoor-clipboard: holds the text Quillmoor left on the X11 clipboard after Quillmoor has
// ended, until another program takes the clipboard. Reads the text (UTF-8) from standard input
// and answers one byte on standard output once it owns the clipboard.

#include <unistd.h>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <climits>
#include <cstdio>

#include "platform/core_dumps.h"

int main(int argc, char** argv) {
    // Whatever the program's launcher left open (a log, the write end of a pipe someone waits
    // on) is not held for as long as the clipboard stays ours; standard input, output and error
    // are all the keeper needs.
    close_range(STDERR_FILENO + 1, UINT_MAX, 0);
    platform::DisableCoreDumps();
    QGuiApplication app(argc, argv);
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) {
        return 1;
    }
    const QString text = QString::fromUtf8(input.readAll());
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    std::fputc('+', stdout);
    std::fclose(stdout);
    QObject::connect(clipboard, &QClipboard::changed, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) {
            QCoreApplication::quit();
        }
    });
    return QGuiApplication::exec();
}
