#pragma once
// The program's pictures, each named by its SVG source in the resources (":/logo.svg"), which
// stays their one source. Where the toolkit draws SVG they are drawn from it at any size;
// elsewhere from images rendered from it when the program is built.

#include <QIcon>
#include <QRectF>
#include <QString>
#include <memory>

class QPainter;

namespace platform {

class Picture {
  public:
    explicit Picture(const QString& source);
    ~Picture();

    [[nodiscard]] bool IsValid() const;
    void Draw(QPainter& painter, const QRectF& box) const;

  private:
    struct Drawing;
    std::unique_ptr<Drawing> drawing_;
};

// A window's icon, drawn from its SVG source.
[[nodiscard]] QIcon IconFrom(const QString& source);

}  // namespace platform
