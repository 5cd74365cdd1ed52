/*
 * Leaves pressing and its state to Qt's abstract button and adds its own look, keys and signal.
 */
#pragma once
// A bevelled push button with a caption; reports Click.

#include <QAbstractButton>

#include "platform/geometry.h"
#include "platform/look.h"

namespace platform {

class SSCommand : public QAbstractButton {
    Q_OBJECT
  public:
    SSCommand(QWidget* container, const Twips& box, const QString& caption,
              const FontSpec& font = SansSerif825);

    QString Caption() const { return text(); }

  signals:
    void Click();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Differs from Qt's signal clicked only by its capital; it receives that one and emits Click.
    void Clicked();
};

}  // namespace platform
