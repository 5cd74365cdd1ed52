#pragma once
// Fixed paragraphs, each drawn in a box of its own at its place on a coloured ground, and read
// as one read-only text: the keyboard reaches it, its caret moves and selects through every
// paragraph, and a screen reader reads it on focus, which it cannot do with separate labels.
//
// Like a label, a paragraph that would not fit its box is drawn a little smaller until it does.

#include <QTextEdit>
#include <vector>

#include "platform/geometry.h"
#include "platform/look.h"

namespace platform {

struct Paragraph {
    Twips box;  // in the container, as a label's
    QString text;
};

struct ParagraphsLook {
    FontSpec font = SansSerif825;
    std::uint32_t foreground = 0x00000000;
    std::uint32_t background = 0x00FFFFFF;  // inside each paragraph's box
    std::uint32_t ground = 0x00FFFFFF;      // between the boxes
    bool border = false;                    // a single black line around each box
};

class Paragraphs : public QTextEdit {
    Q_OBJECT
  public:
    // box is the whole text's place in the container; every paragraph's box lies inside it, one
    // below the other, as wide as it.
    Paragraphs(QWidget* container, const Twips& box, const ParagraphsLook& look,
               const std::vector<Paragraph>& paragraphs);

    // Every paragraph, a line break between them, as a screen reader reads it.
    QString Text() const { return toPlainText(); }
    qsizetype ParagraphCount() const { return qsizetype(boxes_.size()); }
    // Where a paragraph's box is drawn, in this control's coordinates, and the size its text got.
    QRect ParagraphBox(qsizetype index) const { return boxes_[std::size_t(index)]; }
    QFont ParagraphFont(qsizetype index) const { return fonts_[std::size_t(index)]; }
    // Whether a paragraph's text, as laid out, ends inside its box.
    bool ParagraphFits(qsizetype index) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Fill(const ParagraphsLook& look, const std::vector<Paragraph>& paragraphs,
              const Twips& box);

    std::vector<QRect> boxes_;
    std::vector<QFont> fonts_;
    QColor background_;
    bool border_ = false;
};

}  // namespace platform
