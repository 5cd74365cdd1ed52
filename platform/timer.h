#pragma once
// A timer whose Interval is in milliseconds, 0 meaning stopped; Tick comes on the UI thread.

#include <QObject>
#include <QTimer>

namespace platform {

class Timer : public QObject {
    Q_OBJECT
  public:
    explicit Timer(QObject* owner);

    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);

  signals:
    void Tick();

  private:
    void Elapsed();

    QTimer timer_;
    int interval_ = 0;
};

}  // namespace platform
