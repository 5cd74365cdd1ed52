#pragma once
// Where the lines of a read-only box's display begin, without a copy of its text. A line break
// of any kind (CR LF, lone CR, lone LF) ends a line; a line longer than kFoldLimit is folded on
// screen only, never between the two halves of a surrogate pair.

#include <QString>
#include <QStringView>
#include <vector>

namespace platform {

// One line of megabytes takes Qt seconds to lay out.
inline constexpr qsizetype kFoldLimit = 1024;

class DisplayLines {
  public:
    void Build(QStringView text);

    qsizetype Count() const { return qsizetype(starts_.size()); }
    qsizetype Start(qsizetype line) const { return starts_[line]; }
    // Where the line's characters stop, before its line break if it has one.
    qsizetype End(QStringView text, qsizetype line) const;

  private:
    std::vector<qsizetype> starts_{0};
};

// What the line shows: one visible symbol per control character, so offsets stay the value's.
QString ShownLine(QStringView line);

}  // namespace platform
