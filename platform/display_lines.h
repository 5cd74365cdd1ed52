#pragma once
// Where the lines of a box's display begin, without a copy of its text. A line break of any
// kind (CR LF, lone CR, lone LF) ends a line; a line longer than kFoldLimit is folded on screen
// only, never between the two halves of a surrogate pair.

#include <QString>
#include <QStringView>
#include <vector>

namespace platform {

// One line of megabytes takes Qt seconds to lay out.
inline constexpr qsizetype kFoldLimit = 1024;

class DisplayLines {
  public:
    void Build(QStringView text);
    // After `removed` units at `at` were replaced by `added` ones: rescans from the edited line
    // only as far as the lines after it start where they did, shifted.
    void Update(QStringView text, qsizetype at, qsizetype removed, qsizetype added);

    qsizetype Count() const { return qsizetype(starts_.size()); }
    qsizetype Start(qsizetype line) const { return starts_[line]; }
    // Where the line's characters stop, before its line break if it has one.
    qsizetype End(QStringView text, qsizetype line) const;
    // The line an offset lies on; a fold belongs to the line it begins.
    qsizetype LineOf(qsizetype offset) const;

  private:
    template <typename Stop>
    void Scan(QStringView text, qsizetype from, Stop stop);

    std::vector<qsizetype> starts_{0};
};

// What the line shows: one visible symbol per control character, so offsets stay the value's.
QString ShownLine(QStringView line);
// The character shown for c: c itself, or the visible symbol of a control character.
QChar ShownCharacter(QChar c);

}  // namespace platform
