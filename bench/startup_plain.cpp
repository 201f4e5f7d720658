// startup_plain: the fair yardstick of the start-up measurement. The settings
// window as a plain Qt Widgets program would build it, without the framework:
// the same fourteen widgets in the same boxes and creation order, with the
// same texts, rows, faces and logo, in English. Like the program it reads the
// settings file, and writes it with the defaults first when there is none,
// and it selects the rows the file names. It ends, like startup_quendrix, once
// its first exposed frame is painted, so the difference between the two is the
// framework's own cost (and the program's, which is small: its tables).
//
// The faces are the ones Quendrix ends up drawing (its laid-out faces are not
// on Linux; Liberation Sans stands in). The format names come from the
// engine's table rather than a copy of it; nothing else of the program is
// used.
//
// With --grab FILE it saves the window's first frame as a PNG picture; it is
// the same, pixel for pixel, as the one `startup_quendrix --grab` saves. With
// --first-run it runs in a new, empty settings folder, as startup_quendrix
// --first-run does.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <optional>

#include "bench/first_frame.h"
#include "bench/settings_folder.h"
#include "engine/engine.h"
#include "engine/modcamera.h"

namespace {

QFont Face(int pixels, bool bold) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QComboBox* List(QWidget* window, int top, const QStringList& rows, int current) {
  auto* list = new QComboBox(window);
  list->setGeometry(150, top, 129, 22);
  list->addItems(rows);
  list->setCurrentIndex(current);
  return list;
}

QPushButton* Button(QWidget* window, int left, int width, const QString& caption) {
  auto* button = new QPushButton(caption, window);
  button->setGeometry(left, 372, width, 26);
  button->setAutoDefault(false);
  return button;
}

QLabel* Label(QWidget* window, QRect box, const QString& text, Qt::Alignment align) {
  auto* label = new QLabel(text, window);
  label->setGeometry(box);
  label->setAlignment(Qt::AlignTop | align);
  label->setWordWrap(true);
  return label;
}

// Qt's reader loads every image-format plugin (and libjpeg behind one) even
// when it is told the format, and only then uses its built-in PNG reader.
// With no plugin folders for the time of the read it goes to that reader at
// once: the same image, and no plugin's cost that Quendrix's own reader does
// not pay either.
QImage ReadLogo() {
  const QStringList folders = QCoreApplication::libraryPaths();
  QCoreApplication::setLibraryPaths({});
  QImageReader reader(
      QCoreApplication::applicationDirPath() + QStringLiteral("/resources/Velmora_Software_165X501.png"), "png");
  QImage image = reader.read();
  QCoreApplication::setLibraryPaths(folders);
  return image;
}

// The settings file as a plain Qt program keeps it: the program's folder and
// file name in the configuration folder, four lines (units, film format,
// language, resolution). A missing file is first written with the defaults,
// as the program does: beside it, synced, then renamed over it (QSaveFile).
// Lines the file lacks keep their defaults.
QStringList ReadSettings() {
  QStringList lines = {QStringLiteral("metres"), QStringLiteral("35mm"), QStringLiteral("English"),
                       QStringLiteral("4")};
  const QString folder =
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/VelmoraSoftware");
  const QString path = folder + QStringLiteral("/QuendrixINI.txt");
  if (!QFile::exists(path)) {
    QDir().mkpath(folder);
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly)) {
      out.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
      out.commit();
    }
  }
  QFile in(path);
  if (in.open(QIODevice::ReadOnly | QIODevice::Text)) {
    for (int i = 0; i < lines.size() && !in.atEnd(); ++i) {
      lines[i] = QString::fromUtf8(in.readLine());
      if (lines[i].endsWith(QLatin1Char('\n'))) lines[i].chop(1);
    }
  }
  return lines;
}

// The row of `text`, the last one that has it, or the first row.
int RowOf(const QStringList& rows, const QString& text) { return std::max(0, int(rows.lastIndexOf(text))); }

}  // namespace

int main(int argc, char** argv) {
  std::optional<BenchSettingsFolder> first_run;
  QString grab;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--first-run") == 0) first_run.emplace();
    if (std::strcmp(argv[i], "--grab") == 0 && i + 1 < argc) grab = QString::fromLocal8Bit(argv[i + 1]);
  }
  QApplication app(argc, argv);

  QWidget window;
  bench::FirstFrameFilter filter([&window, &grab](QWindow*) {
    if (!grab.isEmpty()) {
      QMetaObject::invokeMethod(
          &window, [&window, grab] { window.grab().save(grab); }, Qt::QueuedConnection);
    }
    bench::ExitSoon();
  });
  app.installEventFilter(&filter);

  window.setWindowTitle(QStringLiteral("Velmora Quendrix"));
  window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  window.setFixedSize(345, 410);
  // The lists, buttons and setting labels share the window's face.
  window.setFont(Face(12, false));

  const QStringList settings = ReadSettings();
  ModCamera tables;
  engine::SetffData(tables);
  QStringList formats;
  for (int i = 1; i <= tables.ffMax; ++i) formats << QString::fromStdString(tables.ffName[i]);

  QComboBox* resolution = List(&window, 331, {"3 lines / mm", "4 lines / mm", "5 lines / mm", "6 lines / mm"},
                               std::clamp(settings[3].toInt() - 3, 0, 3));
  resolution->setToolTip(
      QStringLiteral("4mm is the standard and should not be changed without the necessary technical knowledge."));
  List(&window, 300, {"metres", "feet"}, RowOf({"metres", "feet"}, settings[0]));
  List(&window, 270, formats, RowOf(formats, settings[1]));
  const QStringList languages = {"English", "Français", "Italiano", "Deutsch", "Español"};
  List(&window, 240, languages, RowOf(languages, settings[2]));
  Button(&window, 231, 99, QStringLiteral("Quit"));
  Button(&window, 17, 103, QStringLiteral("Ok"));

  auto* logo = new QLabel(&window);
  logo->setGeometry(62, 15, 222, 50);
  logo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  logo->setPixmap(QPixmap::fromImage(ReadLogo()));

  Label(&window, {12, 278, 129, 22}, QStringLiteral("Film Format"), Qt::AlignRight);
  Label(&window, {12, 304, 129, 22}, QStringLiteral("Units"), Qt::AlignRight);
  Label(&window, {12, 330, 129, 22}, QStringLiteral("Resolution"), Qt::AlignRight);
  Label(&window, {12, 246, 129, 22}, QStringLiteral("Language"), Qt::AlignRight);
  Label(&window, {17, 127, 313, 19}, QStringLiteral("Depth of field for film and digital cameras"), Qt::AlignHCenter)
      ->setFont(Face(11, true));
  Label(&window, {17, 106, 313, 22}, QStringLiteral("Version 3.2.2a"), Qt::AlignHCenter)->setFont(Face(12, true));
  Label(&window, {17, 81, 313, 21}, QStringLiteral("Quendrix"), Qt::AlignHCenter)->setFont(Face(18, true));

  window.show();
  return app.exec();
}
