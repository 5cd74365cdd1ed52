#pragma once
// A rectangle with a border, or a filled one, drawn on its container's surface.

#include <QWidget>
#include <optional>

#include "platform/geometry.h"

namespace platform {

struct ShapeLook {
    std::optional<std::uint32_t> fill;
    std::optional<std::uint32_t> border;
    int borderWidth = 1;  // pixels
};

class Shape : public QWidget {
    Q_OBJECT
  public:
    Shape(QWidget* container, const Twips& box, const ShapeLook& look);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ShapeLook look_;
};

}  // namespace platform
