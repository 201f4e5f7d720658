// The resources that ship beside the program: the logo picture that both
// windows show in their 222 x 50 logo area, and the help document that "Help"
// opens, printed from its source text by the build.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QTextDocument>
#include <memory>

namespace {

const QString kResources = QStringLiteral(QX_RESOURCES_DIR);

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

TEST(Logo, FitsTheLogoAreaAndShowsSomething) {
  QImage logo(kResources + "/Velmora_Software_165X501.png");
  ASSERT_FALSE(logo.isNull()) << "no readable logo in " << kResources.toStdString();
  EXPECT_LE(logo.width(), 222);
  EXPECT_LE(logo.height(), 50);

  // A wordmark has dark ink on a light or transparent ground; an empty or
  // one-colour picture would leave the logo area blank.
  int ink = 0;
  int ground = 0;
  for (int y = 0; y < logo.height(); ++y) {
    for (int x = 0; x < logo.width(); ++x) {
      const QColor c = logo.pixelColor(x, y);
      if (c.alpha() > 200 && c.lightness() < 100)
        ++ink;
      else if (c.alpha() < 50 || c.lightness() > 200)
        ++ground;
    }
  }
  const int area = logo.width() * logo.height();
  EXPECT_GT(ink, area / 20);
  EXPECT_GT(ground, area / 3);
}

TEST(HelpDocument, IsAPdfPrintedByTheBuild) {
  const QByteArray pdf = ReadAll(kResources + "/Quendrix322.pdf");
  ASSERT_FALSE(pdf.isEmpty()) << "no help document in " << kResources.toStdString();
  EXPECT_TRUE(pdf.startsWith("%PDF-"));
  // A writer that stopped half-way leaves no end-of-file marker.
  EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
  EXPECT_TRUE(pdf.contains("/Type /Page\n") || pdf.contains("/Type /Page "));
}

// The guide speaks the interface's own texts, as the reader sees them on the
// screen (the source's "&lt;--" must come out as "<--").
TEST(HelpDocument, SourceNamesTheInterfaceTexts) {
  int argc = 1;
  char name[] = "resources_tests";
  char* argv[] = {name, nullptr};
  // Laying out the text needs fonts, hence a GUI application, but no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  const QByteArray html = ReadAll(QStringLiteral(QX_HELP_SOURCE));
  ASSERT_FALSE(html.isEmpty());
  QTextDocument doc;
  doc.setHtml(QString::fromUtf8(html));
  const QString text = doc.toPlainText();

  const char* const texts[] = {// settings window
                               "Version 3.2.2a", "Language", "Film Format", "Units", "Resolution", "Ok", "Quit",
                               "QuendrixINI.txt", "VelmoraSoftware", "metres", "feet",
                               // main window lists, rows and buttons
                               "Circle of confusion", "Focal length", "Aperture", "Distance (m)", "Distance (f)",
                               "Auto", "Man", "Hyperfocal distance", "Infinity", "1/2", "1/3", "Calc", "Help", "<--",
                               "5cm", "25cm", "1m", "2in", "12in", "36in",
                               // results, warning, units text and messages
                               "Angle of view", "Near focus", "Far focus", "Total depth", "Image width", "Image height",
                               "f/24.9", "5'7 1/2", "Minimum allowed", "Maximum Allowed", "330'"};
  for (const char* t : texts) EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << "missing: " << t;

  // What a person must know to read the results and type a number.
  EXPECT_TRUE(text.contains(QStringLiteral("Results within twice the focal length are not given")));
  EXPECT_TRUE(text.contains(QStringLiteral("decimal comma")));

  // Feet-and-inches text carries no inch mark.
  EXPECT_FALSE(text.contains(QStringLiteral("1/2\""))) << "an inch mark after a feet-and-inches text";
}

}  // namespace
