// The Qt backend on real widgets: what the model's window looks like as
// widgets, and how a person's actions and the code's changes travel between
// the two.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/app.h"
#include "framework/files.h"
#include "framework/qt/qtbackend.h"
#include "tests/qt/box_closer.h"
#include "tests/qt/probe_window.h"

namespace {

using fw::qt::QtBackend;
using Events = std::vector<std::string>;

QString OutputPath(const char* name) { return QDir(QStringLiteral(QX_QT_TEST_OUTPUT)).filePath(name); }

class QtBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProbeWindow::Register();
    Open();
  }
  void TearDown() override {
    fw::Windows::Reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void Open() {
    window = &fw::Windows::Instance<ProbeWindow>(ProbeWindow::kClass);
    top = QtBackend::WindowWidget(*window);
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  }

  template <class W = QWidget>
  W* Widget(const char* name) const {
    W* w = top->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // A left click at the middle of the widget, delivered to the window as the
  // platform delivers it: a disabled widget takes no events of its own.
  void ClickThroughTheWindow(QWidget* widget) const {
    const QPoint at = widget->mapTo(top, widget->rect().center());
    ASSERT_EQ(top->childAt(at), widget);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
  }

  QtBackend backend;
  ProbeWindow* window = nullptr;
  QWidget* top = nullptr;
};

TEST_F(QtBackendTest, WindowIsFixedSizeTitledAndHasNoWindowButtons) {
  EXPECT_EQ(top->objectName(), "ProbeWindow");
  EXPECT_EQ(top->windowTitle(), "Velmora Quendrix");
  EXPECT_EQ(top->size(), QSize(300, 200));
  EXPECT_EQ(top->minimumSize(), QSize(300, 200));
  EXPECT_EQ(top->maximumSize(), QSize(300, 200));
  const Qt::WindowFlags flags = top->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(QtBackend::ControlWidget(*window, "cmdGo"), Widget("cmdGo"));

  // Asked to close without a close box, the window stays.
  top->close();
  EXPECT_TRUE(top->isVisible());
  EXPECT_FALSE(window->IsClosed());
}

TEST_F(QtBackendTest, EachControlIsAWidgetOfItsKindAtItsBox) {
  struct Row {
    const char* name;
    const char* kind;
    QRect box;
  };
  const Row rows[] = {
      {"cnvLogo", "QWidget", {10, 10, 40, 20}},      {"lblCaption", "QLabel", {10, 40, 120, 22}},
      {"lblWarning", "QLabel", {140, 40, 60, 18}},   {"cboPick", "QComboBox", {140, 70, 100, 22}},
      {"txtValue", "QLineEdit", {140, 100, 60, 20}}, {"txtShown", "QLineEdit", {210, 100, 60, 20}},
      {"cmdGo", "QPushButton", {140, 130, 60, 26}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QWidget* w = Widget(row.name);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->inherits(row.kind));
    EXPECT_EQ(w->geometry(), row.box);
    EXPECT_TRUE(w->isVisible());
  }
  QWidget* canvas = Widget("cnvLogo");
  EXPECT_FALSE(canvas->isEnabled());
  EXPECT_EQ(canvas->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(Widget("lblCaption")->focusPolicy(), Qt::NoFocus);
}

TEST_F(QtBackendTest, LabelsFieldsAndButtonsCarryTheirLook) {
  auto* caption = Widget<QLabel>("lblCaption");
  EXPECT_EQ(caption->text(), "Focal Length");
  EXPECT_EQ(caption->alignment(), Qt::AlignTop | Qt::AlignRight);
  EXPECT_TRUE(caption->wordWrap());
  EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(Qt::black));

  auto* warning = Widget<QLabel>("lblWarning");
  EXPECT_EQ(warning->text(), " f/22");
  EXPECT_EQ(warning->alignment(), Qt::AlignTop | Qt::AlignLeft);
  EXPECT_FALSE(warning->wordWrap());
  EXPECT_EQ(warning->textFormat(), Qt::PlainText);
  EXPECT_EQ(warning->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
  EXPECT_TRUE(warning->font().bold());
  EXPECT_EQ(warning->toolTip(), "Maximum f999");

  auto* shown = Widget<QLineEdit>("txtShown");
  EXPECT_TRUE(shown->isReadOnly());
  EXPECT_FALSE(shown->hasFrame());
  auto* value = Widget<QLineEdit>("txtValue");
  EXPECT_FALSE(value->isReadOnly());
  EXPECT_FALSE(value->hasFrame());

  auto* go = Widget<QPushButton>("cmdGo");
  EXPECT_EQ(go->text(), "Go");
  EXPECT_EQ(go->toolTip(), "Press to go");
  EXPECT_FALSE(go->autoDefault());
  EXPECT_FALSE(go->isDefault());

  auto* pick = Widget<QComboBox>("cboPick");
  ASSERT_EQ(pick->count(), 3);
  EXPECT_EQ(pick->itemText(2), "c");
  EXPECT_EQ(pick->currentIndex(), 0);
}

TEST_F(QtBackendTest, FontsResolveToAnInstalledFaceAtTheirPixelSize) {
  const bool liberation = QFontDatabase::families().contains("Liberation Sans");
  struct Row {
    const char* name;
    int pixels;
    bool bold;
  };
  const Row rows[] = {
      {"lblCaption", 12, false}, {"lblWarning", 18, true}, {"cboPick", 12, false},
      {"txtValue", 11, false},   {"txtShown", 12, true},   {"cmdGo", 12, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QFontInfo info(Widget(row.name)->font());
    if (liberation) {
      EXPECT_EQ(info.family(), "Liberation Sans");
    } else {
      EXPECT_EQ(info.family(), "DejaVu Sans");
    }
    EXPECT_EQ(info.pixelSize(), row.pixels);
    EXPECT_EQ(info.bold(), row.bold);
  }
}

// Whatever a person types is drawn: a character the control's face lacks
// comes from another installed font, not as an empty box.
TEST_F(QtBackendTest, ACharacterTheFaceLacksIsDrawnFromAnotherFont) {
  const QString snowman = QStringLiteral("\u2603");
  const QFont font = Widget("txtValue")->font();
  if (QRawFont::fromFont(font).supportsCharacter(snowman.at(0))) {
    GTEST_SKIP() << "the control's own face has the character";
  }
  QTextLayout layout(snowman, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = layout.glyphRuns();
  ASSERT_EQ(runs.size(), 1);
  ASSERT_EQ(runs[0].glyphIndexes().size(), 1);
  EXPECT_NE(runs[0].glyphIndexes()[0], 0u) << "drawn as the missing-glyph box";
  EXPECT_NE(runs[0].rawFont().familyName(), QFontInfo(font).family());
  EXPECT_TRUE(runs[0].rawFont().supportsCharacter(snowman.at(0)));
}

TEST_F(QtBackendTest, AListBuildsItsDropDownWhenFirstOpenedInTheListsFont) {
  auto* pick = Widget<QComboBox>("cboPick");
  ASSERT_NE(pick, nullptr);
  // Built with the window, the drop-down would cost every start-up.
  EXPECT_EQ(pick->findChild<QAbstractItemView*>(), nullptr);

  QTest::mouseClick(pick, Qt::LeftButton);
  QAbstractItemView* view = pick->view();
  ASSERT_TRUE(view->isVisible());
  EXPECT_EQ(view->font(), pick->font());
  EXPECT_EQ(QFontInfo(view->font()).pixelSize(), 12);
  pick->hidePopup();
}

TEST_F(QtBackendTest, PersonsActionsReachTheModelAsEventsInOrder) {
  QTest::keyClick(Widget("cboPick"), Qt::Key_Down);
  QTest::keyClicks(Widget("txtValue"), "12");
  QTest::keyClick(Widget("txtValue"), Qt::Key_Backspace);
  QTest::mouseClick(Widget("cmdGo"), Qt::LeftButton);

  EXPECT_EQ(window->events, (Events{"Change b", "TextChange 1", "KeyUp 1", "TextChange 12", "KeyUp 2", "TextChange 1",
                                    "KeyUp ^08", "Action"}));
  EXPECT_EQ(window->cboPick->ListIndex(), 1);
  EXPECT_EQ(window->txtValue->Text(), "1");
}

TEST_F(QtBackendTest, ReturnAndEscapePressNoButton) {
  window->cmdGo->SetFocus();
  QWidget* go = Widget("cmdGo");
  ASSERT_EQ(QApplication::focusWidget(), go);
  QTest::keyClick(go, Qt::Key_Return);
  QTest::keyClick(go, Qt::Key_Enter);
  QTest::keyClick(go, Qt::Key_Escape);
  QTest::keyClick(Widget("txtValue"), Qt::Key_Return);
  EXPECT_EQ(window->events, (Events{"KeyUp ^0D"}));

  // The button does take the keyboard: Space presses it.
  QTest::keyClick(go, Qt::Key_Space);
  EXPECT_EQ(window->events, (Events{"KeyUp ^0D", "Action"}));
}

TEST_F(QtBackendTest, AKeyReleasedInAFieldCountsOnlyWhenItWentDownThere) {
  // The Tab that brings the focus into the field is no keystroke of the field.
  QTest::keyPress(Widget("txtShown"), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Widget("txtValue"));
  QTest::keyRelease(Widget("txtValue"), Qt::Key_Tab);
  // A held key repeats its press; only the final release counts.
  QWidget* value = Widget("txtValue");
  QTest::simulateEvent(value, true, Qt::Key_7, Qt::NoModifier, "7", false);
  QTest::simulateEvent(value, false, Qt::Key_7, Qt::NoModifier, "7", true);
  QTest::simulateEvent(value, true, Qt::Key_7, Qt::NoModifier, "7", true);
  QTest::simulateEvent(value, false, Qt::Key_7, Qt::NoModifier, "7", false);
  QTest::keyClick(value, Qt::Key_Left);
  EXPECT_EQ(window->events, (Events{"TextChange 7", "TextChange 77", "KeyUp 7", "KeyUp ^1C"}));

  // A key held down as the focus went elsewhere and came back is forgotten.
  QTest::keyPress(value, Qt::Key_8);
  window->txtShown->SetFocus();
  window->txtValue->SetFocus();
  QTest::keyRelease(value, Qt::Key_8);
  EXPECT_EQ(window->events.back(), "TextChange 787");
}

TEST_F(QtBackendTest, ChangesByCodeShowInTheWidgetsWithoutEvents) {
  window->lblWarning->SetText(" f/45");
  window->lblWarning->SetTextColor(0x0000FF);
  window->txtValue->SetText("7.5");
  window->txtShown->SetReadOnly(false);
  window->cmdGo->SetCaption("Save & go");
  window->cmdGo->SetBold(true);
  window->cmdGo->SetBox(20, 150, 80, 30);
  window->cmdGo->SetHelpTag("");
  window->lblCaption->SetVisible(false);
  window->cboPick->SetEnabled(false);
  window->cboPick->DeleteAllRows();
  window->cboPick->AddRow("x");
  window->cboPick->AddRow("y");
  EXPECT_TRUE(window->events.empty());
  // A selection by code raises Change once, in the model; the widget echoes
  // nothing.
  window->cboPick->SetListIndex(1);
  EXPECT_EQ(window->events, (Events{"Change y"}));

  auto* warning = Widget<QLabel>("lblWarning");
  EXPECT_EQ(warning->text(), " f/45");
  EXPECT_EQ(warning->palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));
  EXPECT_EQ(Widget<QLineEdit>("txtValue")->text(), "7.5");
  EXPECT_FALSE(Widget<QLineEdit>("txtShown")->isReadOnly());
  auto* go = Widget<QPushButton>("cmdGo");
  EXPECT_EQ(go->text(), "Save && go");  // the ampersand shows, it marks no mnemonic
  EXPECT_TRUE(go->font().bold());
  EXPECT_EQ(go->geometry(), QRect(20, 150, 80, 30));
  EXPECT_EQ(go->toolTip(), "");
  EXPECT_FALSE(Widget("lblCaption")->isVisible());
  auto* pick = Widget<QComboBox>("cboPick");
  EXPECT_FALSE(pick->isEnabled());
  ASSERT_EQ(pick->count(), 2);
  EXPECT_EQ(pick->itemText(0), "x");
  EXPECT_EQ(pick->currentIndex(), 1);

  window->cboPick->DeleteAllRows();
  EXPECT_EQ(pick->count(), 0);
  EXPECT_EQ(pick->currentIndex(), -1);
  EXPECT_EQ(window->events.size(), 1u);
}

TEST_F(QtBackendTest, WhatHandlersChangeShowsOnceTheActionIsOver) {
  // A check that puts a limit in place of what the person typed.
  window->on_text_change = [this] {
    if (window->txtValue->Text() == "9") {
      window->txtValue->SetText("5");
      window->lblWarning->SetText("corrected");
    }
  };
  window->on_press = [this] {
    window->cmdGo->SetVisible(false);
    window->cboPick->SetListIndex(2);
    window->txtValue->SetFocus();
  };
  QTest::keyClicks(Widget("txtValue"), "9");
  EXPECT_EQ(Widget<QLineEdit>("txtValue")->text(), "5");
  EXPECT_EQ(Widget<QLabel>("lblWarning")->text(), "corrected");

  QTest::mouseClick(Widget("cmdGo"), Qt::LeftButton);
  EXPECT_EQ(window->events, (Events{"TextChange 9", "KeyUp 9", "Action", "Change c"}));
  EXPECT_TRUE(Widget("cmdGo")->isHidden());
  EXPECT_EQ(Widget<QComboBox>("cboPick")->currentIndex(), 2);
  EXPECT_EQ(QApplication::focusWidget(), Widget("txtValue"));
}

// Finishing the entry in progress in one field brings up a box, so the model
// refuses the pick or the edit that started it; the widget the person changed
// shows the model's state again.
TEST_F(QtBackendTest, APickOrAnEditTheModelRefusesIsPutBackOnTheWidget) {
  std::vector<std::string> finished;
  window->on_entry_finished = [this, &finished] {
    finished.push_back(window->txtValue->Text());
    fw::MsgBox("Value\nMinimum allowed 1");
  };
  window->txtShown->SetReadOnly(false);
  window->txtShown->SetText("f/8");
  BoxCloser closer;
  auto* pick = Widget<QComboBox>("cboPick");
  auto* shown = Widget<QLineEdit>("txtShown");

  QTest::keyClicks(Widget("txtValue"), "0");
  QTest::keyClick(pick, Qt::Key_Down);
  ASSERT_EQ(closer.seen.size(), 1u);
  EXPECT_EQ(pick->currentIndex(), 0);
  EXPECT_EQ(window->cboPick->ListIndex(), 0);

  QTest::keyClicks(Widget("txtValue"), "1");
  QTest::keyClick(shown, Qt::Key_X);
  ASSERT_EQ(closer.seen.size(), 2u);
  EXPECT_EQ(shown->text().toStdString(), "f/8");
  EXPECT_EQ(window->txtShown->Text(), "f/8");

  // Neither change reached a handler.
  EXPECT_EQ(finished, (std::vector<std::string>{"0", "01"}));
  EXPECT_EQ(window->events, (Events{"TextChange 0", "KeyUp 0", "TextChange 01", "KeyUp 1"}));
}

// Notes the paint events a widget gets and its text when it is shown.
class WidgetWatch : public QObject {
 public:
  explicit WidgetWatch(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;
  QString text_when_shown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    if (event->type() == QEvent::Show) text_when_shown = static_cast<QLineEdit*>(watched)->text();
    return QObject::eventFilter(watched, event);
  }
};

// An action writes a label's text, or a hidden field's, into the widget once
// it is over: a label that ends as it was is not repainted. A message box in
// the middle shows over the texts as they are then, and a field that is
// shown has its text first.
TEST_F(QtBackendTest, TextsWrittenDuringAnActionReachTheWidgetsOnceBeforeABoxAndBeforeAFieldShows) {
  auto* warning = Widget<QLabel>("lblWarning");
  QCoreApplication::processEvents();
  WidgetWatch warning_watch(warning);
  window->on_press = [this] {
    window->lblWarning->SetText("------");
    window->lblWarning->SetText(" f/22");
    window->lblCaption->SetText("Aperture");
  };
  QTest::mouseClick(Widget("cmdGo"), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(Widget<QLabel>("lblCaption")->text(), "Aperture");
  EXPECT_EQ(warning->text(), " f/22");
  EXPECT_EQ(warning_watch.paints, 0);

  window->txtShown->SetVisible(false);
  WidgetWatch field_watch(Widget("txtShown"));
  QString caption_under_box;
  window->on_press = [this, &caption_under_box] {
    window->lblCaption->SetText("Aperture too small");
    // Runs in the box's own event loop.
    QTimer::singleShot(0, [this, &caption_under_box] { caption_under_box = Widget<QLabel>("lblCaption")->text(); });
    fw::MsgBox("Aperture\nMinimum allowed f1");
    window->txtShown->SetText("f/8");
    window->txtShown->SetText("f/11");
    window->txtShown->SetVisible(true);
  };
  BoxCloser closer;
  QTest::mouseClick(Widget("cmdGo"), Qt::LeftButton);
  ASSERT_EQ(closer.seen.size(), 1u);
  EXPECT_EQ(caption_under_box.toStdString(), "Aperture too small");
  EXPECT_EQ(field_watch.text_when_shown.toStdString(), "f/11");
  EXPECT_TRUE(Widget("txtShown")->isVisible());
}

// A press on a list or a button that is disabled, or on a control that takes
// no focus, leaves the entry in progress and the keyboard where they are.
TEST_F(QtBackendTest, APressOnADisabledControlLeavesTheEntryUnfinished) {
  int finished = 0;
  window->on_entry_finished = [&finished] { ++finished; };
  window->cboPick->SetEnabled(false);
  QTest::keyClicks(Widget("txtValue"), "4");
  ClickThroughTheWindow(Widget("cboPick"));
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(QApplication::focusWidget(), Widget("txtValue"));

  window->cmdGo->SetTakesFocus(false);
  EXPECT_EQ(Widget("cmdGo")->focusPolicy(), Qt::NoFocus);
  QTest::mouseClick(Widget("cmdGo"), Qt::LeftButton);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(QApplication::focusWidget(), Widget("txtValue"));
  EXPECT_EQ(window->Focus(), window->txtValue);
}

TEST_F(QtBackendTest, KeyboardFocusFollowsTheModelAndTabIndexOrder) {
  // The focus the window's opening gave.
  EXPECT_EQ(QApplication::focusWidget(), Widget("txtShown"));
  EXPECT_EQ(window->Focus(), window->txtShown);

  window->txtValue->SetFocus();
  ASSERT_EQ(QApplication::focusWidget(), Widget("txtValue"));

  // The person's Tab moves the focus by tab index, and the model follows.
  std::vector<std::string> order;
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_NE(window->Focus(), nullptr);
    order.push_back(window->Focus()->Name());
    EXPECT_EQ(QApplication::focusWidget(), Widget(order.back().c_str()));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"cmdGo", "cboPick", "txtShown", "txtValue"}));

  // A person's click into a field is a focus change too.
  QTest::mouseClick(Widget("txtShown"), Qt::LeftButton);
  EXPECT_EQ(window->Focus(), window->txtShown);

  // A changed tab index reorders the chain; a control that takes no focus
  // leaves it.
  window->cboPick->SetTabIndex(10);
  window->cmdGo->SetTakesFocus(false);
  window->txtValue->SetFocus();
  QTest::keyClick(Widget("txtValue"), Qt::Key_Tab);
  EXPECT_EQ(window->Focus(), window->txtShown);
  QTest::keyClick(Widget("txtShown"), Qt::Key_Tab);
  EXPECT_EQ(window->Focus(), window->cboPick);
  EXPECT_TRUE(window->events.empty());
}

TEST_F(QtBackendTest, WindowVisibilityFollowsTheModelAndClosingDestroysTheWidgets) {
  window->Hide();
  EXPECT_FALSE(top->isVisible());
  window->Show();
  EXPECT_TRUE(top->isVisible());

  // The window closes itself from its own button's handler.
  QPointer<QWidget> old_top = top;
  QPointer<QWidget> old_button = Widget("cmdGo");
  window->on_press = [this] { window->Close(); };
  QTest::mouseClick(old_button, Qt::LeftButton);
  EXPECT_EQ(fw::Windows::Existing(ProbeWindow::kClass), nullptr);
  ASSERT_FALSE(old_top.isNull());  // the running event's sender lives until it is over
  EXPECT_FALSE(old_top->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(old_top.isNull());
  EXPECT_TRUE(old_button.isNull());

  Open();
  EXPECT_NE(top, old_top.data());
  EXPECT_TRUE(top->isVisible());
}

TEST_F(QtBackendTest, CanvasShowsItsPictureUnscaledFromTheTopLeft) {
  const QString path = OutputPath("qt-probe-picture.png");
  QImage red(10, 5, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(path));

  auto picture = fw::FolderItem(path.toStdString()).OpenAsPicture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 10);
  EXPECT_EQ(picture->height, 5);
  window->cnvLogo->SetBackdrop(picture);

  const QImage shown = Widget("cnvLogo")->grab().toImage();
  ASSERT_EQ(shown.size(), QSize(40, 20));
  EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(shown.pixelColor(9, 4), QColor(Qt::red));
  EXPECT_NE(shown.pixelColor(20, 10), QColor(Qt::red));

  window->cnvLogo->SetBackdrop(nullptr);
  EXPECT_NE(Widget("cnvLogo")->grab().toImage().pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(QtBackendTest, APictureIsNothingForAMissingOrBrokenFile) {
  EXPECT_EQ(fw::FolderItem(OutputPath("no-such-picture.png").toStdString()).OpenAsPicture(), nullptr);
  const QString junk = OutputPath("qt-probe-junk.png");
  QFile file(junk);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture at all");
  file.close();
  EXPECT_EQ(fw::FolderItem(junk.toStdString()).OpenAsPicture(), nullptr);
  EXPECT_FALSE(backend.Launch(OutputPath("no-such-document.pdf").toStdString()));
}

// Launch hands the file's own bytes to the desktop's opener: an install
// folder whose name is not UTF-8 is no obstacle.
TEST_F(QtBackendTest, LaunchGivesTheOpenerThePathByteForByte) {
  const std::filesystem::path folder = OutputPath("qt-probe-install-").toStdString() + "\xff\xfe";
  std::filesystem::create_directories(folder);
  const std::string document = (folder / "help.pdf").string();
  std::ofstream(document) << "%PDF-1.4\n";
  const std::string given = OutputPath("qt-probe-opener-given").toStdString();
  std::filesystem::remove(given);
  backend.SetOpener(
      fw::Opener{{"/bin/sh", "-c", "printf %s \"$1\" > '" + given + "'", "opener"}, std::chrono::milliseconds(5000)});
  EXPECT_TRUE(backend.Launch(document));
  std::ifstream in(given, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), document);
}

TEST_F(QtBackendTest, WindowGrabsToAPng) {
  window->txtValue->SetText("12.5");
  const QString path = OutputPath("qt-probe-window.png");
  QFile::remove(path);
  ASSERT_TRUE(top->grab().save(path));
  const QImage saved(path);
  EXPECT_EQ(saved.size(), QSize(300, 200));
}

TEST_F(QtBackendTest, MessageBoxIsModalTitledAndReturnsOnceDismissed) {
  BoxCloser closer;
  window->on_press = [this] {
    fw::MsgBox("Focal length\nMinimum allowed 10");
    window->lblWarning->SetText("after the box");
  };
  QTest::mouseClick(Widget("cmdGo"), Qt::LeftButton);
  ASSERT_EQ(closer.seen.size(), 1u);
  EXPECT_EQ(closer.seen[0].title, "Probe Program");
  EXPECT_EQ(closer.seen[0].text, "Focal length\nMinimum allowed 10");
  EXPECT_EQ(closer.seen[0].buttons, 1);
  EXPECT_TRUE(closer.seen[0].ok_button);
  EXPECT_TRUE(closer.seen[0].application_modal);
  EXPECT_EQ(Widget<QLabel>("lblWarning")->text(), "after the box");

  // Any platform's line ends show as one line break each.
  window->on_press = [] { fw::MsgBox("Focal length\r\nMinimum allowed 10\rMaximum 20"); };
  QTest::mouseClick(Widget("cmdGo"), Qt::LeftButton);
  ASSERT_EQ(closer.seen.size(), 2u);
  EXPECT_EQ(closer.seen[1].text, "Focal length\nMinimum allowed 10\nMaximum 20");
}

TEST_F(QtBackendTest, AnExceptionFromAHandlerIsReportedAndEndsTheRun) {
  BoxCloser closer;
  window->on_press = [] { throw fw::IOException("the settings file cannot be written", 13); };
  // Also told on the standard error, for a run with no one at the screen.
  testing::internal::CaptureStderr();
  QTest::mouseClick(Widget("cmdGo"), Qt::LeftButton);
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("the settings file cannot be written"), std::string::npos) << told;
  EXPECT_NE(told.find("ProbeWindow.cmdGo"), std::string::npos) << told;
  ASSERT_EQ(closer.seen.size(), 1u);
  EXPECT_EQ(closer.seen[0].title, "Probe Program");
  EXPECT_TRUE(closer.seen[0].text.contains("the settings file cannot be written"));
  EXPECT_TRUE(closer.seen[0].text.contains("ProbeWindow.cmdGo"));
  EXPECT_TRUE(backend.Failed());
  EXPECT_NE(backend.ExitStatus(), 0);

  // The program is ending: a person's later actions reach nothing.
  QTest::keyClicks(Widget("txtValue"), "3");
  EXPECT_EQ(window->events, (Events{"Action"}));
}

TEST_F(QtBackendTest, QuitOutsideTheLoopIsOnlyRecorded) {
  window->on_press = [] { fw::Quit(3); };
  QTest::mouseClick(Widget("cmdGo"), Qt::LeftButton);
  EXPECT_TRUE(backend.QuitRequested());
  EXPECT_EQ(backend.ExitStatus(), 3);
}

}  // namespace
