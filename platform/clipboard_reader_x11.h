#pragma once
// X11's half of reading the clipboard (see clipboard.h): the text another program offers,
// taken over a connection of our own. Qt's own reading gives up after five seconds without an
// answer and then returns an empty text, which a window cannot tell from an empty clipboard;
// a big text from a busy program, or one that comes in many parts (INCR), can take longer.
// Here the owner may take as long as it keeps answering, a text larger than the caller takes is
// refused from its announced size, before it is sent, and every outcome is told apart.

#include <QByteArray>
#include <chrono>
#include <cstddef>

namespace platform::x11 {

enum class ClipboardRead {
    kText,        // `utf8` holds it
    kNoText,      // no program owns the clipboard, or its owner offers no text
    kUnreadable,  // the owner stopped answering, or the transfer broke off
    kTooLarge,    // the owner offers more than the caller takes
};

struct ClipboardReading {
    ClipboardRead status = ClipboardRead::kNoText;
    QByteArray utf8;
};

// On the display of $DISPLAY. `patience` is the longest wait for any answer of the owner.
[[nodiscard]] ClipboardReading ReadClipboard(std::size_t mostBytes,
                                             std::chrono::milliseconds patience);

}  // namespace platform::x11
