#include "platform/clipboard_keeper.h"

#include "platform/clipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QString>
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

namespace platform {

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

// The keeper answers one byte once it owns the clipboard, so the text is never missing.
void WaitUntilReady(int fd) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, kReadyTimeoutMs) > 0) {
        char byte;
        [[maybe_unused]] const ssize_t got = read(fd, &byte, 1);
    }
}

void StartKeeper(const QString& text) {
    const QByteArray path =
        QDir(QCoreApplication::applicationDirPath()).filePath(kKeeperName).toLocal8Bit();
    if (access(path.constData(), X_OK) != 0) {
        return;
    }
    int toKeeper[2], fromKeeper[2];
    if (pipe2(toKeeper, O_CLOEXEC) != 0) {
        return;
    }
    if (pipe2(fromKeeper, O_CLOEXEC) != 0) {
        close(toKeeper[0]);
        close(toKeeper[1]);
        return;
    }
    const pid_t child = fork();
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec.
        setsid();
        dup2(toKeeper[0], STDIN_FILENO);
        dup2(fromKeeper[1], STDOUT_FILENO);
        // Nothing of the program's terminal, log pipe or working directory is held on to.
        const int nowhere = open("/dev/null", O_WRONLY);
        if (nowhere >= 0) {
            dup2(nowhere, STDERR_FILENO);
        }
        [[maybe_unused]] const int moved = chdir("/");
        char* const argv[] = {const_cast<char*>(path.constData()), nullptr};
        execv(path.constData(), argv);
        _exit(127);
    }
    close(toKeeper[0]);
    close(fromKeeper[1]);
    // A keeper that died early must not take the ending program down with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    if (child > 0 && WriteAll(toKeeper[1], text.toUtf8())) {
        close(toKeeper[1]);
        WaitUntilReady(fromKeeper[0]);
    } else {
        close(toKeeper[1]);
    }
    close(fromKeeper[0]);
}

}  // namespace

void KeepClipboardAfterExit() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Only what the program handed out: never a decrypted message the user copied from a window.
    if (QGuiApplication::platformName() != "xcb" || !Clipboard::HoldsHandedOutText()) {
        return;
    }
    if (ClipboardManagerRuns()) {
        return;
    }
    StartKeeper(clipboard->text(QClipboard::Clipboard));
}

#else

void KeepClipboardAfterExit() {}

#endif

}  // namespace platform
