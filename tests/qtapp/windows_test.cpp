// Both real windows as the program builds them: sizes, boxes, fonts, texts,
// tool tips and window buttons, and a screenshot of each.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "framework/files.h"
#include "framework/window.h"
#include "tests/qtapp/program_runs.h"
#include "tests/support/temporary_folder.h"

namespace {
namespace fs = std::filesystem;

// The face that stands in for the laid-out ones.
QString ExpectedFamily() {
  // The expected face depends on what the font database lists on this machine: Liberation Sans
  // when it is installed, otherwise DejaVu Sans, so the same test fits either setup.
  return QFontDatabase::families().contains("Liberation Sans") ? QStringLiteral("Liberation Sans")
                                                               : QStringLiteral("DejaVu Sans");
}

// An ASSERT failing here returns from this helper only, so the calling test goes on with its later
// checks.
void ExpectFixedWindow(QWidget* top, QSize size) {
  ASSERT_NE(top, nullptr);
  SCOPED_TRACE(top->objectName().toStdString());
  EXPECT_TRUE(top->isVisible());
  EXPECT_EQ(top->windowTitle(), "Velmora Quendrix");
  // Equal size, minimum size and maximum size mean the window cannot be resized; a window built at
  // another size fails all three lines.
  EXPECT_EQ(top->size(), size);
  EXPECT_EQ(top->minimumSize(), size);
  EXPECT_EQ(top->maximumSize(), size);
  const Qt::WindowFlags flags = top->windowFlags();
  EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowFullscreenButtonHint);
  // Asked to close, the window stays: only its own buttons leave it.
  top->close();
  // A close request does not hide the window: it is still visible afterwards.
  EXPECT_TRUE(top->isVisible());
}

// The box order matches the four fields of the model's box compared in ExpectLaidOut.
struct LaidOut {
  const char* control;
  std::array<int, 4> box;  // left, top, width, height
};

// Boxes of the layout itself, some of them uneven on purpose (a caption's top
// differs from its list's), as the model holds them.
void ExpectLaidOut(const std::string& window, std::initializer_list<LaidOut> boxes) {
  // A window the model does not hold stops this helper before any box is read.
  const fw::Window* model = fw::Windows::Existing(window);
  ASSERT_NE(model, nullptr) << window;
  for (const LaidOut& l : boxes) {
    const fw::RectControl* c = model->Find(l.control);
    ASSERT_NE(c, nullptr) << l.control;
    const fw::Box& b = c->GetBox();
    // The arrays are wrapped in parentheses because the commas in their braces would otherwise
    // split the macro's arguments.
    EXPECT_EQ((std::array{b.left, b.top, b.width, b.height}), l.box) << window << "." << l.control;
  }
}

// Every widget of the window stands at its control's box in the model, shown
// or hidden.
void ExpectBoxesAsInTheModel(const QtRun& run, const std::string& window) {
  const fw::Window* model = fw::Windows::Existing(window);
  ASSERT_NE(model, nullptr) << window;
  // Without this, a model with no controls would let the loop below pass without checking
  // anything.
  ASSERT_FALSE(model->Controls().empty()) << window;
  for (const auto& c : model->Controls()) {
    QWidget* w = run.Widget(window + "." + c->Name());
    ASSERT_NE(w, nullptr) << c->Name();
    const fw::Box& b = c->GetBox();
    // The widget's geometry is relative to its parent and is set whether or not the widget is
    // shown, so hidden controls are compared too.
    const QRect g = w->geometry();
    EXPECT_EQ((std::array{g.left(), g.top(), g.width(), g.height()}), (std::array{b.left, b.top, b.width, b.height}))
        << window << "." << c->Name() << " (left, top, width, height)";
  }
}

// Every control with text: the stand-in face, its size in pixels, bold only
// where laid out.
void ExpectFonts(const QtRun& run, const std::string& window, const std::map<std::string, int>& odd_sizes,
                 const std::set<std::string>& bold) {
  const fw::Window* model = fw::Windows::Existing(window);
  ASSERT_NE(model, nullptr);
  int checked = 0;
  for (const auto& c : model->Controls()) {
    // Canvases hold no text, so their fonts are not checked.
    if (c->Kind() == fw::ControlKind::Canvas) continue;
    SCOPED_TRACE(c->Name());
    QWidget* w = run.Widget(window + "." + c->Name());
    ASSERT_NE(w, nullptr);
    const QFontInfo info(w->font());
    const auto odd = odd_sizes.find(c->Name());
    // Sizes not listed in odd_sizes are expected at 12 pixels; for example, on the settings window
    // Label1 must be 18 and Label3 11.
    EXPECT_EQ(info.pixelSize(), odd == odd_sizes.end() ? 12 : odd->second);
    EXPECT_EQ(info.family(), ExpectedFamily());
    // A std::set holds each name at most once, so the count is 1 exactly when the control is
    // listed as bold.
    EXPECT_EQ(info.bold(), bold.count(c->Name()) == 1);
    ++checked;
  }
  // This fails when every control is a canvas, which would otherwise pass with nothing checked.
  EXPECT_GT(checked, 0);
}

QString Text(const QtRun& run, const std::string& control) {
  QWidget* w = run.Widget(control);
  // Labels and combo boxes are asked for their shown text; any other widget falls back to its
  // "text" property.
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
  // A missing widget yields a readable marker, so the comparison fails with that text instead of
  // dereferencing null.
  return w ? w->property("text").toString() : QStringLiteral("(no widget)");
}

// The logo shows: its area holds more than one colour.
bool HasInk(QWidget* canvas) {
  // Sampling every second pixel in each direction reads a quarter of the area, enough to find a
  // second colour in a drawn logo.
  const QImage image = canvas->grab().toImage();
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
  }
  // An area of one flat colour gives a set of size 1, so a logo that did not load counts as having
  // no ink.
  return colours.size() > 1;
}

TEST(RealWindows, BothWindowsStandAsLaidOut) {
  QtRun run;

  // The settings window, as the program opens it.
  QWidget* settings = run.Top("frmAbout");
  // The settings window opens first, before any step is done.
  ExpectFixedWindow(settings, QSize(345, 410));
  ExpectLaidOut("frmAbout", {{"cboDefLang", {150, 240, 129, 22}},
                             {"cboDefRes", {150, 331, 129, 22}},
                             {"cmdOK", {17, 372, 103, 26}},
                             {"cmdQuit", {231, 372, 99, 26}},
                             {"Softlogo", {62, 15, 222, 50}},
                             {"lblLanguage", {12, 246, 129, 22}},
                             {"Label1", {17, 81, 313, 21}},
                             {"Label3", {17, 127, 313, 19}}});
  ExpectBoxesAsInTheModel(run, "frmAbout");
  // Label1, Label2 and Label3 are the only bold controls here; every other text control must be 12
  // pixels in the regular face.
  ExpectFonts(run, "frmAbout", {{"Label1", 18}, {"Label3", 11}}, {"Label1", "Label2", "Label3"});
  EXPECT_EQ(Text(run, "frmAbout.Label1"), "Quendrix");
  EXPECT_EQ(Text(run, "frmAbout.Label2"), "Version 3.2.2a");
  EXPECT_EQ(Text(run, "frmAbout.lblLanguage"), "Language");
  EXPECT_EQ(Text(run, "frmAbout.lblResolution"), "Resolution");
  EXPECT_EQ(Text(run, "frmAbout.cmdOK"), "Ok");
  EXPECT_EQ(Text(run, "frmAbout.cmdQuit"), "Quit");
  EXPECT_EQ(Text(run, "frmAbout.cboDefLang"), "English");
  EXPECT_EQ(Text(run, "frmAbout.cboDefRes"), "4 lines / mm");
  EXPECT_EQ(run.Widget("frmAbout.cboDefRes")->toolTip(),
            "4mm is the standard and should not be changed without the necessary technical knowledge.");
  EXPECT_EQ(run.Widget("frmAbout.cmdOK")->toolTip(), "");
  // Only the horizontal bits of the alignment are compared, so the vertical alignment may be
  // anything.
  EXPECT_EQ(qobject_cast<QLabel*>(run.Widget("frmAbout.lblUnits"))->alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignRight);
  EXPECT_EQ(qobject_cast<QLabel*>(run.Widget("frmAbout.Label2"))->alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
  EXPECT_TRUE(HasInk(run.Widget("frmAbout.Softlogo")));
  // The screenshot must have exactly the window's fixed size.
  EXPECT_EQ(QImage(run.Shoot(settings, "settings-window")).size(), QSize(345, 410));

  // OK: the main window, as its opening leaves it.
  run.Do(Press("frmAbout.cmdOK"));
  // Pressing OK hides the settings window before the main window is checked.
  EXPECT_FALSE(settings->isVisible());
  QWidget* main = run.Top("frmCameraMain");
  ExpectFixedWindow(main, QSize(358, 416));
  ExpectLaidOut("frmCameraMain", {{"txtDist", {267, 202, 53, 20}},
                                  {"txtHFDist", {267, 205, 50, 17}},
                                  {"notOKbox", {311, 176, 45, 18}},
                                  {"cmdApHalf", {209, 178, 38, 18}},
                                  {"spinDu", {326, 198, 29, 20}},
                                  {"spinDd", {326, 214, 29, 20}},
                                  {"cboFilmFormat", {167, 72, 129, 22}},
                                  {"lblCOC", {8, 130, 151, 22}},
                                  {"lblNearFoc", {171, 258, 140, 22}},
                                  {"DistanceSelect2", {305, 290, 50, 20}},
                                  {"Softlogo", {68, 12, 222, 50}},
                                  {"CallMain", {8, 385, 87, 26}}});
  ExpectBoxesAsInTheModel(run, "frmCameraMain");
  ExpectFonts(run, "frmCameraMain", {{"txtDist", 11}},
              {"notOKbox", "cmdApThirds", "txtHFDist", "spinFLd", "spinFLu", "spinDd", "spinDu", "lblHeight",
               "lblWidth", "lblDepth", "lblFarFoc", "lblNearFoc", "lblAOV", "DistanceSelect0", "CallMain"});
  auto* warning = qobject_cast<QLabel*>(run.Widget("frmCameraMain.notOKbox"));
  ASSERT_NE(warning, nullptr);
  // The warning label's text colour is pure red, while lblTD below is black.
  EXPECT_EQ(warning->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
  EXPECT_FALSE(warning->wordWrap());
  EXPECT_EQ(qobject_cast<QLabel*>(run.Widget("frmCameraMain.lblTD"))->palette().color(QPalette::WindowText),
            QColor(Qt::black));
  EXPECT_EQ(Text(run, "frmCameraMain.lblFF"), "Film Format");
  EXPECT_EQ(Text(run, "frmCameraMain.lblCOC"), "Circle of confusion");
  EXPECT_EQ(Text(run, "frmCameraMain.lblDistance"), "Distance (m)");
  EXPECT_EQ(Text(run, "frmCameraMain.cmdApHalf"), "1/2");
  EXPECT_EQ(Text(run, "frmCameraMain.cmdhelp"), "Help");
  EXPECT_EQ(Text(run, "frmCameraMain.CallMain"), "<--");
  EXPECT_EQ(Text(run, "frmCameraMain.cboFilmFormat"), "35mm");
  EXPECT_EQ(Text(run, "frmCameraMain.cboAperture"), "f8");
  EXPECT_EQ(qobject_cast<QLabel*>(run.Widget("frmCameraMain.lblIH"))->alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignRight);
  EXPECT_EQ(qobject_cast<QLabel*>(run.Widget("frmCameraMain.lblAOV"))->alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignLeft);
  EXPECT_EQ(run.Widget("frmCameraMain.spinDu")->toolTip(), "Increase distance");
  EXPECT_EQ(run.Widget("frmCameraMain.spinFLd")->toolTip(), "Decrease focal length");
  EXPECT_EQ(run.Widget("frmCameraMain.DistanceSelect1")->toolTip(), "Decrease distance");
  EXPECT_EQ(run.Widget("frmCameraMain.cboResolution")->toolTip(),
            "4mm is the standard and should not be changed without the necessary technical knowledge.");
  EXPECT_EQ(run.Widget("frmCameraMain.cmdhelp")->toolTip(), "");
  // The opening hides what only the manual modes show.
  for (const char* hidden : {"txtDist", "txtHFDist", "txtFocLen", "txtCOC", "spinDu", "spinDd", "spinFLu", "spinFLd",
                             "cmdCalc", "DistanceSelect0"}) {
    EXPECT_FALSE(run.Widget(std::string("frmCameraMain.") + hidden)->isVisible()) << hidden;
  }
  EXPECT_TRUE(HasInk(run.Widget("frmCameraMain.Softlogo")));
  EXPECT_EQ(QImage(run.Shoot(main, "main-window")).size(), QSize(358, 416));
  EXPECT_FALSE(run.Backend().Failed());
}

// A language changes texts, never where a control stands: each window keeps
// its model's boxes in every language, the main window in each of its modes'
// controls.
TEST(RealWindows, EveryWidgetStandsAtItsBoxInEveryLanguage) {
  QtRun run;
  // Each pass picks a language on the settings window, opens the main window, switches three lists
  // to manual, and goes back, so the next pass starts on the settings window again.
  for (const char* language : {"English", "Français", "Italiano", "Deutsch", "Español"}) {
    SCOPED_TRACE(language);
    run.Do(Pick("frmAbout.cboDefLang", language));
    // The literals are converted with QString::fromUtf8, so names such as "Français" compare as
    // the text the list shows.
    ASSERT_EQ(Text(run, "frmAbout.cboDefLang"), QString::fromUtf8(language));
    ExpectBoxesAsInTheModel(run, "frmAbout");
    run.Do(Press("frmAbout.cmdOK"));
    ASSERT_TRUE(run.Top("frmCameraMain")->isVisible());
    ExpectBoxesAsInTheModel(run, "frmCameraMain");
    for (const char* manual : {"cboFocLen", "cboCOC", "cboDistance"})
      run.Do(Pick(std::string("frmCameraMain.") + manual, "Man"));
    // The boxes are checked again once the manual modes have changed which controls are shown.
    ExpectBoxesAsInTheModel(run, "frmCameraMain");
    // CallMain returns to the settings window; without it, the next language pick would not find
    // that window showing.
    run.Do(Press("frmCameraMain.CallMain"));
  }
  EXPECT_FALSE(run.Backend().Failed());
}

// Installed in a folder whose name is not UTF-8 (Latin-1 "café"), both
// windows still show the logo: the file is read by its path's own bytes, and
// Qt is handed the picture, not the path.
TEST(RealWindows, TheLogoShowsFromAFolderWhoseNameIsNotUtf8) {
  // The logo is taken from the resources folder next to the running executable and must exist as a
  // regular file.
  const fs::path logo = fw::ExecutableDir() / "resources" / "Velmora_Software_165X501.png";
  ASSERT_TRUE(fs::is_regular_file(logo));
  // The folder name holds the Latin-1 byte 0xE9, which is not valid UTF-8 on its own, so any path
  // handling that needs UTF-8 would meet it.
  const TemporaryFolder folder("qx-caf\xe9-");
  const fs::path install = folder.Path();
  fs::create_directories(install / "bin" / "resources");
  // The copy keeps the bin/resources layout, so the program looks for the logo at the same place
  // relative to its executable folder.
  fs::copy_file(logo, install / "bin" / "resources" / logo.filename());
  // From here on the program takes its executable folder to be the temporary install.
  fw::SetExecutableDir(install / "bin");
  {
    // The run lives only inside this block, so it is destroyed before the executable folder is set
    // back.
    QtRun run;
    EXPECT_TRUE(HasInk(run.Widget("frmAbout.Softlogo")));
    run.Do(Press("frmAbout.cmdOK"));
    EXPECT_TRUE(HasInk(run.Widget("frmCameraMain.Softlogo")));
  }
  // The executable folder is set back only after the run has been destroyed.
  fw::SetExecutableDir({});
}

}  // namespace
