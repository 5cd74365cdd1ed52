#pragma once
// A caption drawn on its container's surface, beneath any panel that overlaps it.
//
// The boxes were laid out for the classic fonts; the host's substitutes are often wider, so a
// word-wrapped caption that would not fit its box is drawn a little smaller until it does.

#include <QLabel>
#include <optional>

#include "platform/geometry.h"
#include "platform/look.h"

namespace platform {

struct LabelLook {
    FontSpec font = SansSerif825;
    std::uint32_t foreground = 0x00000000;
    std::optional<std::uint32_t> background;  // transparent when absent
    bool border = false;                      // single line
    bool wordWrap = true;
};

class Label : public QLabel {
    Q_OBJECT
  public:
    Label(QWidget* container, const Twips& box, const LabelLook& look, const QString& caption = {});

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void FitCaption();

    FontSpec fontSpec_;
    bool border_;
};

}  // namespace platform
