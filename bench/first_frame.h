// The end point of the start-up measurements: the first exposed frame of a
// top-level window. Both start-up programs detect it with this one filter, so
// they stop at the same moment of Qt's work.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWindow>
#include <functional>

namespace bench {

// An application-wide event filter. On the first Expose event that finds its
// window exposed it calls `on_first_frame` once. The event itself goes on, so
// the widgets still paint that frame before anything queued then runs.
class FirstFrameFilter : public QObject {
 public:
  explicit FirstFrameFilter(std::function<void(QWindow*)> on_first_frame)
      : on_first_frame_(std::move(on_first_frame)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && watched->isWindowType()) {
      auto* window = static_cast<QWindow*>(watched);
      if (window->isExposed() && on_first_frame_) {
        // Cleared first: the callback may run nested events of its own.
        auto callback = std::move(on_first_frame_);
        on_first_frame_ = nullptr;
        callback(window);
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(QWindow*)> on_first_frame_;
};

// Ends the running event loop with status 0 once the running event (the
// expose and its paint) is over. exit, not quit: quit first asks every window
// to close, and the program's windows refuse a close they have no box for.
inline void ExitSoon() {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

}  // namespace bench
