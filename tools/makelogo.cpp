// Draws the Velmora Software logo that both windows show at their top: a lens
// aperture mark and the wordmark, dark on a transparent ground, sized to fill
// the 222 x 50 logo area. The picture is kept in the repository; this program
// is here so that it can be drawn again the same way.
//
//   QT_QPA_PLATFORM=offscreen qx_makelogo resources/Velmora_Software_165X501.png

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr int kWidth = 222;
constexpr int kHeight = 50;
const QColor kInk(0x1d, 0x35, 0x57);
const QColor kGrey(0x5a, 0x64, 0x70);

// The family of the first font file that loads, so the logo looks the same on
// every machine that has the usual free fonts, whatever fontconfig prefers.
QString LoadFamily(const QStringList& files, const QString& fallback) {
  for (const QString& file : files) {
    const int id = QFontDatabase::addApplicationFont(file);
    if (id >= 0) {
      const QStringList families = QFontDatabase::applicationFontFamilies(id);
      if (!families.isEmpty()) return families.first();
    }
  }
  return fallback;
}

// A disc with a six-bladed iris cut out of it, the opening turned a little so
// that it reads as an aperture rather than a nut.
void DrawMark(QPainter& p, QPointF centre, double radius) {
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(centre, radius, radius);

  QPainterPath iris;
  const double open = radius * 0.62;
  for (int i = 0; i < 6; ++i) {
    const double a = (i * 60.0 + 15.0) * std::numbers::pi / 180.0;
    const QPointF corner(centre.x() + open * std::cos(a), centre.y() + open * std::sin(a));
    if (i == 0)
      iris.moveTo(corner);
    else
      iris.lineTo(corner);
  }
  iris.closeSubpath();
  p.setBrush(Qt::white);
  p.drawPath(iris);

  // The blade edges, drawn as lines from each corner past the next one.
  p.setPen(QPen(kInk, 1.4));
  for (int i = 0; i < 6; ++i) {
    const double a = (i * 60.0 + 15.0) * std::numbers::pi / 180.0;
    const double b = a + 60.0 * std::numbers::pi / 180.0;
    const QPointF from(centre.x() + open * std::cos(a), centre.y() + open * std::sin(a));
    const QPointF to(centre.x() + open * 0.55 * std::cos(b + 0.5), centre.y() + open * 0.55 * std::sin(b + 0.5));
    p.drawLine(from, to);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: qx_makelogo OUTPUT.png\n");
    return 2;
  }

  const QString bold = LoadFamily({"/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
                                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
                                  "Sans Serif");
  const QString regular = LoadFamily({"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
                                     "Sans Serif");

  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QFont name(bold);
    name.setPixelSize(27);
    name.setBold(true);
    const double nameWidth = QFontMetricsF(name).horizontalAdvance(QStringLiteral("Velmora"));

    // "SOFTWARE" is spaced out to the width of the name above it.
    QFont kind(regular);
    kind.setPixelSize(12);
    const QString kindText = QStringLiteral("SOFTWARE");
    const double kindPlain = QFontMetricsF(kind).horizontalAdvance(kindText);
    kind.setLetterSpacing(QFont::AbsoluteSpacing, (nameWidth - kindPlain) / (kindText.size() - 1));

    // Mark and words centred as one block, as the logo area is centred in
    // the windows.
    constexpr double kRadius = 21.0;
    constexpr double kGap = 9.0;
    const double left = std::floor((kWidth - (2 * kRadius + kGap + nameWidth)) / 2.0);
    const double textLeft = left + 2 * kRadius + kGap;

    DrawMark(p, QPointF(left + kRadius, 25.0), kRadius);

    p.setFont(name);
    p.setPen(kInk);
    p.drawText(QPointF(textLeft, 28.0), QStringLiteral("Velmora"));

    // A rule under the name ties the two words together.
    p.setPen(QPen(kInk, 1.0));
    p.drawLine(QPointF(textLeft + 1.0, 32.5), QPointF(textLeft + nameWidth, 32.5));

    p.setFont(kind);
    p.setPen(kGrey);
    p.drawText(QPointF(textLeft + 1.0, 45.0), kindText);
  }

  if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "qx_makelogo: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
