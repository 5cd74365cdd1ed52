/*
 * Walks the numbered entries of /proc, compares process names with a list of managers, and for a
 * match asks whether that process has our user and display. The first to pass both ends the
 * search. A process that ends meanwhile or cannot be read is passed over.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include "platform/clipboard_managers.h"

namespace platform {
namespace {

// Debian runs ClipIt as clipit.real: its clipit only says that Diodon replaces it.
const QStringList kIgnoreHints = {"parcellite", "clipit", "clipit.real", "diodon", "xfce4-clipman"};

// Ours, and on the display we are on: another session's manager never sees our clipboard.
bool SameUserAndDisplay(const QString& process) {
    struct stat status {};
    if (stat(QFile::encodeName(process).constData(), &status) != 0 || status.st_uid != getuid()) {
        return false;
    }
    QFile environ(process + "/environ");
    if (!environ.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QList<QByteArray> variables = environ.readAll().split('\0');
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const QByteArray ours = qgetenv(name);
        // The whole entry must match, as in DISPLAY=:0, and either variable is enough. One that is
        // empty or unset here is skipped.
        if (!ours.isEmpty() && variables.contains(QByteArray(name) + '=' + ours)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool HintIgnoringManagerRuns() {
    const QDir processes("/proc");
    for (const QString& entry : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.isEmpty() || !entry.front().isDigit()) {
            continue;
        }
        QFile comm(processes.filePath(entry) + "/comm");
        if (!comm.open(QIODevice::ReadOnly)) {
            continue;
        }
        // The kernel ends comm with a newline and cuts names to 15 characters; the longest listed,
        // xfce4-clipman, has 13.
        const QString name = QString::fromUtf8(comm.readAll().trimmed());
        if (kIgnoreHints.contains(name) && SameUserAndDisplay(processes.filePath(entry))) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
