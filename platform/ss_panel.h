#pragma once
// A bevelled panel that holds other controls, can show a centred caption and reports Click.

#include <QString>
#include <QWidget>

#include "platform/geometry.h"
#include "platform/look.h"

namespace platform {

struct PanelLook {
    QString caption;
    FontSpec font = SansSerif825;
    int bevelWidth = 2;  // pixels
};

class SSPanel : public QWidget {
    Q_OBJECT
  public:
    SSPanel(QWidget* container, const Twips& box, const PanelLook& look = {});

    QString Caption() const { return look_.caption; }

  signals:
    void Click();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    PanelLook look_;
    bool pressed_ = false;
};

}  // namespace platform
