#include <QMimeData>

#include "platform/clipboard_marks.h"

namespace platform::Clipboard {
namespace {
// Klipper, GNOME's clipboard-history extensions and CopyQ from 7.1 skip a text marked so.
constexpr const char* kPasswordManagerHint = "x-kde-passwordManagerHint";
// CopyQ 6.4 (Debian 12) keeps neither in its history nor on disk a text that carries this.
constexpr const char* kCopyQHidden = "application/x-copyq-hidden";
}  // namespace

void MarkSecret(QMimeData& data) {
    data.setData(kPasswordManagerHint, "secret");
    data.setData(kCopyQHidden, "1");
}

}  // namespace platform::Clipboard
