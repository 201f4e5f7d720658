// startup_text: a second yardstick. The empty window of startup_empty with one
// line of text in it, so the fixed cost of Qt's text stack (the font
// database, one font, its glyphs) can be told apart from the program's own.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "bench/first_frame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bench::FirstFrameFilter filter([](QWindow*) { bench::ExitSoon(); });
  app.installEventFilter(&filter);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Velmora Quendrix"));
  window.setFixedSize(345, 410);
  QLabel label(QStringLiteral("Quendrix"), &window);
  label.move(17, 81);
  window.show();
  return app.exec();
}
