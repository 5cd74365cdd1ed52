#include "platform/clipboard_keeper_x11.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#if defined(__linux__) && __has_include(<xcb/xcb.h>)
#define QUILLMOOR_X11_KEEPER 1
#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <csignal>
#endif

namespace platform::x11 {

#ifdef QUILLMOOR_X11_KEEPER
namespace {

constexpr const char* kKeeperName = "quillmoor-clipboard";
constexpr int kReadyTimeoutMs = 3000;

bool ClipboardManagerRuns() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return false;
    }
    xcb_connection_t* connection = x11->connection();
    const char name[] = "CLIPBOARD_MANAGER";
    auto* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    if (atom == nullptr) {
        return false;
    }
    auto* owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    const bool runs = owner != nullptr && owner->owner != XCB_NONE;
    free(owner);
    free(atom);
    return runs;
}

// Beside the program in the build tree; in the installed layout, in the helpers' folder, found
// from the program's own folder so that any installation prefix works.
QString FindKeeper() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    for (const QString& folder :
         {programFolder.path(),
          programFolder.filePath(QStringLiteral(QUILLMOOR_KEEPER_FROM_BIN))}) {
        const QFileInfo keeper(QDir(folder).filePath(kKeeperName));
        if (keeper.isFile() && keeper.isExecutable()) {
            return keeper.absoluteFilePath();
        }
    }
    return {};
}

bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written <= 0) {
            return false;
        }
        done += written;
    }
    return true;
}

// The keeper answers one byte once it owns the clipboard, so the text is never missing; a
// keeper that failed to start closes the pipe without a word.
bool WaitUntilReady(int fd) {
    pollfd ready{fd, POLLIN, 0};
    char byte;
    return poll(&ready, 1, kReadyTimeoutMs) > 0 && read(fd, &byte, 1) == 1;
}

[[noreturn]] void BecomeKeeper(const QByteArray& path, int input, int output) {
    // Only async-signal-safe calls between fork and exec.
    setsid();
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    // Nothing of the program's terminal, log pipe or working directory is held on to.
    const int nowhere = open("/dev/null", O_WRONLY);
    if (nowhere >= 0) {
        dup2(nowhere, STDERR_FILENO);
    }
    [[maybe_unused]] const int moved = chdir("/");
    char platformOption[] = "-platform";
    char xcb[] = "xcb";
    char* const argv[] = {const_cast<char*>(path.constData()), platformOption, xcb, nullptr};
    execv(path.constData(), argv);
    _exit(127);
}

bool StartKeeper(const QByteArray& path, const QString& text) {
    int toKeeper[2], fromKeeper[2];
    if (pipe2(toKeeper, O_CLOEXEC) != 0) {
        return false;
    }
    if (pipe2(fromKeeper, O_CLOEXEC) != 0) {
        close(toKeeper[0]);
        close(toKeeper[1]);
        return false;
    }
    const pid_t child = fork();
    if (child == 0) {
        BecomeKeeper(path, toKeeper[0], fromKeeper[1]);
    }
    close(toKeeper[0]);
    close(fromKeeper[1]);
    // A keeper that died early must not take the ending program down with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    const bool handed = child > 0 && WriteAll(toKeeper[1], text.toUtf8());
    close(toKeeper[1]);
    const bool ready = handed && WaitUntilReady(fromKeeper[0]);
    close(fromKeeper[0]);
    return ready;
}

}  // namespace

void HandOverClipboard(const QString& text) {
    if (ClipboardManagerRuns()) {
        return;
    }
    const QString keeper = FindKeeper();
    if (keeper.isEmpty()) {
        std::fprintf(stderr,
                     "quillmoor: %s is neither beside the program nor in %s; the sealed text "
                     "leaves the clipboard with the program\n",
                     kKeeperName, QUILLMOOR_KEEPER_FROM_BIN);
        return;
    }
    if (!StartKeeper(QFile::encodeName(keeper), text)) {
        std::fprintf(stderr,
                     "quillmoor: %s did not start; the sealed text leaves the clipboard with the "
                     "program\n",
                     qPrintable(keeper));
    }
}

#else

void HandOverClipboard(const QString&) {}

#endif

}  // namespace platform::x11
