// quillmoor-clipboard: holds the text Quillmoor left on the X11 clipboard after Quillmoor has
// ended, until another program takes the clipboard. Reads the text from standard input (its
// length in UTF-8 bytes, a newline, the UTF-8) and answers one byte on standard output once it
// owns the clipboard; a text shorter than its length (the program died while handing it over)
// is not served.

#include <unistd.h>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <climits>
#include <cstdio>

#include "platform/core_dumps.h"

namespace {

// Where the text starts after its length line, or -1 when the text is not all there.
qsizetype TextStart(const QByteArray& input) {
    const qsizetype newline = input.indexOf('\n');
    bool number = false;
    const qsizetype length = newline < 0 ? -1 : input.left(newline).toLongLong(&number);
    return number && length == input.size() - newline - 1 ? newline + 1 : -1;
}

}  // namespace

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
    const QByteArray handed = input.readAll();
    const qsizetype start = TextStart(handed);
    if (start < 0) {
        return 1;
    }
    const QString text = QString::fromUtf8(QByteArrayView(handed).sliced(start));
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
