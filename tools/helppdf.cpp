// Prints the help document from its HTML source into a PDF, so the document
// that ships always says what its source text says.
//
//   QT_QPA_PLATFORM=offscreen qx_helppdf help/Quendrix322.html Quendrix322.pdf
//
// The PDF is written through a QSaveFile: a failed run leaves no half-written
// document behind that the build would take as up to date.

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QUrl>
#include <cstdio>

namespace {

// The first family that loads from the usual free font files, with its bold
// face for headings and interface texts; the PDF embeds what it uses, so the
// document reads the same wherever it is opened.
QString BodyFamily() {
  struct Faces {
    const char* regular;
    const char* bold;
  };
  const Faces candidates[] = {
      {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
       "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
  };
  for (const Faces& faces : candidates) {
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(faces.regular));
    if (id < 0) continue;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) continue;
    QFontDatabase::addApplicationFont(QString::fromLatin1(faces.bold));
    return families.first();
  }
  return QStringLiteral("Sans Serif");
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: qx_helppdf SOURCE.html OUTPUT.pdf\n");
    return 2;
  }

  QFile source(QString::fromLocal8Bit(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "qx_helppdf: cannot read %s\n", argv[1]);
    return 1;
  }
  const QString html = QString::fromUtf8(source.readAll());
  if (html.trimmed().isEmpty()) {
    std::fprintf(stderr, "qx_helppdf: %s is empty\n", argv[1]);
    return 1;
  }

  QTextDocument doc;
  QFont body(BodyFamily());
  body.setPointSizeF(10.0);
  doc.setDefaultFont(body);
  // Pictures named in the text (the logo) are found beside the source. The
  // document's own address, unlike its base address, survives the copy that
  // print() lays out.
  doc.setMetaInformation(QTextDocument::DocumentUrl,
                         QUrl::fromLocalFile(QFileInfo(source).absoluteFilePath()).toString());
  doc.setHtml(html);

  QSaveFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "qx_helppdf: cannot write %s\n", argv[2]);
    return 1;
  }
  {
    QPdfWriter writer(&out);
    writer.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
    writer.setCreator(QStringLiteral("Velmora Software"));
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0.0, 0.0, 0.0, 0.0),
                                     QPageLayout::Millimeter));
    // print() lays the document out on the writer's pages with margins of its
    // own (2 cm) and numbers the pages in the bottom margin.
    doc.print(&writer);
  }
  if (!out.commit()) {
    std::fprintf(stderr, "qx_helppdf: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
