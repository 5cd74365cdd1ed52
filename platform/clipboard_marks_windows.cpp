// Windows' own registered clipboard formats for secrets: monitors such as clipboard managers
// skip the content, and neither the clipboard history (Win+V) nor the cloud clipboard keeps it.
// Qt's windows platform places a MIME type it does not know as the registered clipboard format
// of that very name, its bytes as they are. (Qt 6.4 registers its own custom form,
// application/x-qt-windows-mime;value="NAME", under that whole string, not under NAME.)
#include <QByteArray>
#include <QMimeData>

#include "platform/clipboard_marks.h"

namespace platform::Clipboard {
namespace {

constexpr const char* kExcludeFromMonitors = "ExcludeClipboardContentFromMonitorProcessing";
constexpr const char* kHistory = "CanIncludeInClipboardHistory";
constexpr const char* kCloud = "CanUploadToCloudClipboard";

// A DWORD 0, as the two Can... formats expect.
QByteArray DwordZero() {
    return QByteArray(4, '\0');
}

}  // namespace

void MarkSecret(QMimeData& data) {
    data.setData(kExcludeFromMonitors, DwordZero());
    data.setData(kHistory, DwordZero());
    data.setData(kCloud, DwordZero());
}

}  // namespace platform::Clipboard
