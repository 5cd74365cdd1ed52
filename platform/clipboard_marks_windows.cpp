// Windows' own registered clipboard formats for secrets: monitors such as clipboard managers
// skip the content, and neither the clipboard history (Win+V) nor the cloud clipboard keeps it.
// Qt places a registered format named NAME from the MIME type below.
#include <QByteArray>
#include <QMimeData>
#include <QString>

#include "platform/clipboard_marks.h"

namespace platform::Clipboard {
namespace {

QString Format(const char* name) {
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QLatin1String(name));
}

constexpr const char* kExcludeFromMonitors = "ExcludeClipboardContentFromMonitorProcessing";
constexpr const char* kHistory = "CanIncludeInClipboardHistory";
constexpr const char* kCloud = "CanUploadToCloudClipboard";

// A DWORD 0, as the two Can... formats expect.
QByteArray DwordZero() {
    return QByteArray(4, '\0');
}

}  // namespace

void MarkSecret(QMimeData& data) {
    data.setData(Format(kExcludeFromMonitors), DwordZero());
    data.setData(Format(kHistory), DwordZero());
    data.setData(Format(kCloud), DwordZero());
}

bool IsMarkedSecret(const QMimeData& data) {
    return data.hasFormat(Format(kExcludeFromMonitors));
}

}  // namespace platform::Clipboard
