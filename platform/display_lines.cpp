#include "platform/display_lines.h"

#include <algorithm>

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

// A new index of its own: the room an earlier, longer text needed goes back with it.
void DisplayLines::Build(QStringView text) {
    starts_ = std::vector<qsizetype>{0};
    Scan(text, 0, [](qsizetype) { return false; });
}

namespace {

// The first CR or LF in [from, to), or `to`: a block at a time, in vector instructions, since
// nearly every unit is neither.
qsizetype NextBreak(const char16_t* units, qsizetype from, qsizetype to) {
    constexpr qsizetype kBlock = 32;
    for (; to - from >= kBlock; from += kBlock) {
        unsigned any = 0;
        for (qsizetype k = 0; k < kBlock; ++k) {
            any |= unsigned((units[from + k] == u'\r') | (units[from + k] == u'\n'));
        }
        if (any != 0) {
            break;
        }
    }
    while (from < to && units[from] != u'\r' && units[from] != u'\n') {
        ++from;
    }
    return from;
}

}  // namespace

// Appends the starts found from `from`, itself a start already held, until stop(start) says
// the rest is known. Units that neither break a line nor reach the fold limit are passed over.
template <typename Stop>
void DisplayLines::Scan(QStringView text, qsizetype from, Stop stop) {
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    qsizetype lineStart = from;
    for (qsizetype i = from; i < size; ++i) {
        i = NextBreak(units, i, std::min(size, std::max(i, lineStart + kFoldLimit)));
        if (i == size) {
            return;
        }
        const char16_t c = units[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < size && units[i + 1] == u'\n') {
                ++i;
            }
            lineStart = i + 1;
        } else if (i - lineStart >= kFoldLimit && !QChar::isLowSurrogate(c)) {
            lineStart = i;
        } else {
            continue;
        }
        if (stop(lineStart)) {
            return;
        }
        starts_.push_back(lineStart);
    }
}

void DisplayLines::Update(QStringView text, qsizetype at, qsizetype removed, qsizetype added) {
    // From the line before the edit: a CR just before it may now pair with an LF in it.
    const qsizetype first = LineOf(std::max<qsizetype>(0, at - 1));
    const qsizetype delta = added - removed;
    std::vector<qsizetype> after;
    for (qsizetype line = first + 1; line < Count(); ++line) {
        if (starts_[line] >= at + removed) {
            after.push_back(starts_[line] + delta);
        }
    }
    starts_.resize(first + 1);
    // From a start past the edit that the old text also had, every later start is the old one.
    auto rest = after.begin();
    const qsizetype editEnd = at + added;
    Scan(text, starts_[first], [&](qsizetype start) {
        if (start < editEnd) {
            return false;
        }
        rest = std::lower_bound(rest, after.end(), start);
        if (rest == after.end() || *rest != start) {
            return false;
        }
        starts_.insert(starts_.end(), rest, after.end());
        return true;
    });
}

qsizetype DisplayLines::LineOf(qsizetype offset) const {
    return qsizetype(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin()) -
           1;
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
        c = ShownCharacter(c);
    }
    return shown;
}

QChar ShownCharacter(QChar c) {
    return NeedsSymbol(c.unicode()) ? QChar(VisibleSymbolFor(c.unicode())) : c;
}

}  // namespace platform
