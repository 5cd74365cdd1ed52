#include "platform/clipboard_reader_x11.h"

// Without X11 (Windows) the clipboard is read through Qt; this reader is never asked.
namespace platform::x11 {

ClipboardReading ReadClipboard(std::size_t, std::chrono::milliseconds) {
    return {ClipboardRead::kUnreadable, {}};
}

}  // namespace platform::x11
