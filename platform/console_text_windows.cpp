// A GUI program on Windows has no standard output of its own: started from a console it writes
// to that console, otherwise (from the Start menu, Explorer) it shows a message box.
#include <windows.h>

#include <string>

#include "platform/console_text.h"

namespace platform {

const char* const kQtOptionsHelp =
    "  -style windowsvista | windows | fusion   the look of message boxes and scroll bars\n";

namespace {

std::wstring Wide(std::string_view text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

// Standard output or error when it already leads somewhere (a pipe, a file), else the console
// of the process that started this one; nothing when there is neither.
HANDLE Destination(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
        return handle;
    }
    static const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != FALSE;
    if (!attached) {
        return nullptr;
    }
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
    return console == INVALID_HANDLE_VALUE ? nullptr : console;
}

void Show(DWORD which, std::string_view text, UINT icon) {
    const HANDLE out = Destination(which);
    if (out == nullptr) {
        MessageBoxW(nullptr, Wide(text).c_str(), L"Quillmoor", MB_OK | icon);
        return;
    }
    DWORD mode = 0;
    if (GetConsoleMode(out, &mode)) {
        // A console shows Unicode from the wide call whatever its code page.
        const std::wstring wide = Wide(text);
        DWORD written = 0;
        WriteConsoleW(out, wide.data(), DWORD(wide.size()), &written, nullptr);
        return;
    }
    DWORD written = 0;
    WriteFile(out, text.data(), DWORD(text.size()), &written, nullptr);
}

}  // namespace

void ShowAnswer(std::string_view text) {
    Show(STD_OUTPUT_HANDLE, text, MB_ICONINFORMATION);
}

void ShowRefusal(std::string_view text) {
    Show(STD_ERROR_HANDLE, text, MB_ICONWARNING);
}

}  // namespace platform
