#include "platform/display_lines.h"

namespace platform {
namespace {

bool NeedsSymbol(char16_t c) {
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c < 0xA0);
}

char16_t VisibleSymbolFor(char16_t control) {
    if (control < 0x20) {
        return char16_t(0x2400 + control);  // the Control Pictures block
    }
    if (control == 0x7F) {
        return char16_t(0x2421);
    }
    return char16_t(0xFFFD);
}

}  // namespace

void DisplayLines::Build(QStringView text) {
    starts_.assign(1, 0);
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = units[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < size && units[i + 1] == u'\n') {
                ++i;
            }
            lineStart = i + 1;
            starts_.push_back(lineStart);
        } else if (i - lineStart >= kFoldLimit && !QChar::isLowSurrogate(c)) {
            lineStart = i;
            starts_.push_back(lineStart);
        }
    }
}

qsizetype DisplayLines::End(QStringView text, qsizetype line) const {
    if (line + 1 >= Count()) {
        return text.size();
    }
    qsizetype end = starts_[line + 1];
    // A folded line runs on into the next; one ended by a break stops before the break.
    if (text[end - 1] == u'\n') {
        --end;
        if (end > starts_[line] && text[end - 1] == u'\r') {
            --end;
        }
    } else if (text[end - 1] == u'\r') {
        --end;
    }
    return end;
}

QString ShownLine(QStringView line) {
    QString shown = line.toString();
    for (QChar& c : shown) {
        if (NeedsSymbol(c.unicode())) {
            c = QChar(VisibleSymbolFor(c.unicode()));
        }
    }
    return shown;
}

}  // namespace platform
