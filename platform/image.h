#pragma once
// A stored picture stretched to the control's box, with a single-line border.

#include <QString>
#include <QWidget>
#include <memory>

#include "platform/geometry.h"
#include "platform/picture.h"

namespace platform {

class Image : public QWidget {
    Q_OBJECT
  public:
    Image(QWidget* container, const Twips& box, const QString& picture);

    ~Image() override;

    QString Picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString picture_;
    std::unique_ptr<platform::Picture> drawing_;  // read when first drawn
};

}  // namespace platform
