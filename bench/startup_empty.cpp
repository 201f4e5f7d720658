// startup_empty: the yardstick of the start-up measurement. One empty Qt
// Widgets window of the settings window's size and title is shown, and the
// process ends once its first exposed frame is painted.
#include <QApplication>
#include <QWidget>

#include "bench/first_frame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bench::FirstFrameFilter filter([](QWindow*) { bench::ExitSoon(); });
  app.installEventFilter(&filter);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Velmora Quendrix"));
  window.setFixedSize(345, 410);
  window.show();
  return app.exec();
}
