#pragma once
// A caption drawn on its container's surface, beneath any panel that overlaps it.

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
    void SetCaption(const QString& caption) { setText(caption); }
};

}  // namespace platform
