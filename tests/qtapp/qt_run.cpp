// The program on its real windows, driven as a person drives it: mouse clicks
// on buttons, a list opened and its row clicked, keys typed into the field
// that has the focus, and message boxes dismissed from the keyboard or with
// the mouse.
//
// Mouse events go through the window, as the platform delivers them, so a
// click lands on whatever widget is on top at that point.
#define QTEST_QPA_MOUSE_HANDLING

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cstdio>
#include <cstdlib>

#include "app/startup.h"
#include "framework/numtext.h"
#include "framework/window.h"
#include "mainwindow/frmcameramain.h"
#include "tests/qtapp/program_runs.h"
#include "tests/qtapp/screen_text.h"
#include "tests/support/person.h"

namespace {

// More boxes than this in one step means they keep coming back: the person
// could never get out, and the test would never end.
constexpr size_t kEndlessBoxes = 20;

std::string Describe(const Step& step) {
  switch (step.kind) {
    case Step::Kind::Pick:
      return "pick " + step.control + " \"" + step.text + "\"";
    case Step::Kind::Press:
      return "press " + step.control;
    case Step::Kind::Type:
      return "type " + step.control + " \"" + step.text + "\"";
    case Step::Kind::Keys:
      return "keys " + step.control + " \"" + step.text + "\"";
    case Step::Kind::Enter:
      return "return in " + step.control;
    case Step::Kind::Tab:
      return "tab in " + step.control;
    case Step::Kind::Paste:
      return "paste " + step.control + " \"" + step.text + "\"";
    case Step::Kind::Wheel:
      return "wheel over " + step.control;
  }
  return step.control;
}

// A button shows '&' doubled in its text, as no mnemonic.
QString ShownButtonText(const QPushButton& button) { return button.text().replace(QStringLiteral("&&"), "&"); }

}  // namespace

// Dismisses every message box as soon as it shows, keeping its text.
class QtRun::BoxDismisser {
 public:
  explicit BoxDismisser(Dismiss how) : how_(how) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }

  std::vector<std::string> TakeSeen() { return std::exchange(seen_, {}); }
  size_t SeenCount() const { return seen_.size(); }
  // Return keys that went down on a box and are still held.
  int held_returns = 0;

 private:
  void Poll() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (!box || !box->isVisible()) continue;
      seen_.push_back(box->text().toStdString());
      // The program names itself at start-up; the framework has no title.
      EXPECT_EQ(box->windowTitle(), QStringLiteral("Velmora Quendrix")) << seen_.back();
      if (seen_.size() > kEndlessBoxes) {
        std::fprintf(stderr, "message boxes keep coming back; the last one: %s\n", seen_.back().c_str());
        std::abort();
      }
      if (how_ == Dismiss::ReturnKey) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyPress(focus && box->isAncestorOf(focus) ? focus : box, Qt::Key_Return);
        ++held_returns;
      } else {
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
      }
      EXPECT_FALSE(box->isVisible()) << "the box stayed: " << seen_.back();
    }
  }

  Dismiss how_;
  QTimer timer_;
  std::vector<std::string> seen_;
};

QtRun::QtRun(Dismiss dismiss) : dismisser_(std::make_unique<BoxDismisser>(dismiss)) {
  backend_ = std::make_unique<fw::qt::QtBackend>();
  // As fw::qt::Run starts the program, on this test's QApplication.
  InitProgram();
  RegisterMainWindow();
  backend_->Dispatch("start-up", StartProgram);
  FinishDismissals();
}

QtRun::~QtRun() {
  EndProgram();
  backend_.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* QtRun::Top(const std::string& window_class) const {
  const fw::Window* window = fw::Windows::Existing(window_class);
  return window ? fw::qt::QtBackend::WindowWidget(*window) : nullptr;
}

QWidget* QtRun::Widget(const std::string& control) const {
  const auto [window_name, control_name] = SplitControlName(control);
  const fw::Window* window = fw::Windows::Existing(window_name);
  return window ? fw::qt::QtBackend::ControlWidget(*window, control_name) : nullptr;
}

QString QtRun::Shown(const std::string& control) const {
  QWidget* w = Widget(control);
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* field = qobject_cast<QLineEdit*>(w)) return field->text();
  if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
  return QStringLiteral("(no label, field or button)");
}

QWidget* QtRun::ShownTop() const {
  for (const char* window_class : kWindowClasses) {
    QWidget* top = Top(window_class);
    if (top && top->isVisible()) return top;
  }
  return nullptr;
}

QString QtRun::SettingsFilePath() const {
  return QString::fromStdString((config_.Path() / "VelmoraSoftware" / "QuendrixINI.txt").string());
}

void QtRun::Reactivate() {
  QWidget* top = ShownTop();
  if (!top || QApplication::activeWindow() == top) return;
  top->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(top)) << top->objectName().toStdString();
}

void QtRun::FinishDismissals() {
  Reactivate();
  while (dismisser_->held_returns > 0) {
    --dismisser_->held_returns;
    // A release may bring another box; the dismisser takes that one too.
    QWidget* focus = QApplication::focusWidget();
    return_releases_.push_back(focus ? focus->objectName().toStdString() : "(no focus)");
    if (focus) QTest::keyRelease(focus, Qt::Key_Return);
    Reactivate();
  }
}

void QtRun::PickRow(QComboBox* combo, int row) {
  const size_t boxes = dismisser_->SeenCount();
  QTest::mouseClick(combo, Qt::LeftButton);
  // Finishing the entry in progress brought up a box, which took the click.
  if (dismisser_->SeenCount() != boxes) return;
  QAbstractItemView* view = combo->view();
  ASSERT_TRUE(view->isVisible()) << "the list did not open: " << combo->objectName().toStdString();
  EXPECT_EQ(view->font(), combo->font()) << "the open list's rows are not in its font: "
                                         << combo->objectName().toStdString();
  const QModelIndex index = combo->model()->index(row, 0);
  view->scrollTo(index);
  // The row as far as the list shows it: a row's text may run on past the
  // list's right edge.
  const QRect rect = view->visualRect(index) & view->viewport()->rect();
  ASSERT_FALSE(rect.isEmpty()) << "row " << row << " is not in sight";
  // Along the row from end to end first: the list takes a click only once
  // the mouse has moved away from where it was opened.
  QTest::mouseMove(view->viewport(), QPoint(rect.left() + 1, rect.center().y()));
  QTest::mouseMove(view->viewport(), QPoint(rect.right() - 1, rect.center().y()));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
  EXPECT_FALSE(view->isVisible()) << "the list stayed open: " << combo->objectName().toStdString();
}

void QtRun::TypeKeys(QWidget* field, const std::string& keys) {
  if (QApplication::focusWidget() != field) {
    const size_t boxes = dismisser_->SeenCount();
    QTest::mouseClick(field, Qt::LeftButton);
    // Finishing the entry in progress brought up a box, which took the click.
    if (dismisser_->SeenCount() != boxes) return;
  }
  ASSERT_EQ(QApplication::focusWidget(), field) << "the field did not take the focus";
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  KeysInto(field, keys);
}

void QtRun::KeysInto(QWidget* field, const std::string& keys) {
  // A key is a character, as the model types it: one of several bytes is
  // one key with that text.
  for (int32_t i = 1, n = fw::Len(keys); i <= n; ++i) {
    const std::string key = fw::Mid(keys, i, 1);
    FinishDismissals();
    QWidget* focus = QApplication::focusWidget();
    if (focus != field) break;
    if (key == person::kBackspace) {
      QTest::keyClick(focus, Qt::Key_Backspace);
    } else if (key.size() == 1) {
      QTest::keyClick(focus, key[0]);
    } else {
      QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString::fromStdString(key), Qt::NoModifier);
    }
  }
}

Outcome QtRun::Do(const Step& step) {
  Reactivate();
  QWidget* widget = Widget(step.control);
  if (!widget || !widget->isVisible() || !widget->isEnabled()) {
    ADD_FAILURE() << "no usable widget for " << step.control;
    return {};
  }
  switch (step.kind) {
    case Step::Kind::Pick: {
      auto* combo = qobject_cast<QComboBox*>(widget);
      EXPECT_NE(combo, nullptr) << step.control;
      if (!combo) break;
      const int row = combo->findText(QString::fromStdString(step.text), Qt::MatchExactly);
      int last = row;
      for (int i = row + 1; row >= 0 && i < combo->count(); ++i) {
        if (combo->itemText(i) == QString::fromStdString(step.text)) last = i;
      }
      EXPECT_GE(last, 0) << step.control << " shows no row " << step.text;
      if (last >= 0) PickRow(combo, last);
      break;
    }
    case Step::Kind::Press:
      QTest::mouseClick(widget, Qt::LeftButton);
      break;
    case Step::Kind::Type:
      TypeKeys(widget, step.text);
      break;
    case Step::Kind::Keys:
      EXPECT_EQ(QApplication::focusWidget(), widget) << step.control << " lacks the focus";
      KeysInto(widget, step.text);
      break;
    case Step::Kind::Enter:
      EXPECT_EQ(QApplication::focusWidget(), widget) << step.control << " lacks the focus";
      QTest::keyClick(widget, Qt::Key_Return);
      break;
    case Step::Kind::Tab:
      EXPECT_EQ(QApplication::focusWidget(), widget) << step.control << " lacks the focus";
      QTest::keyClick(widget, Qt::Key_Tab);
      break;
    case Step::Kind::Paste: {
      auto* field = qobject_cast<QLineEdit*>(widget);
      EXPECT_NE(field, nullptr) << step.control;
      if (!field) break;
      QApplication::clipboard()->setText(QString::fromStdString(step.text));
      // What the Paste of the field's context menu does.
      field->paste();
      break;
    }
    case Step::Kind::Wheel: {
      // One notch of the wheel down over the middle of the list.
      const QPointF middle = QRectF(widget->rect()).center();
      QWheelEvent wheel(middle, widget->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(widget, &wheel);
      break;
    }
  }
  FinishDismissals();
  // Closed windows' widgets go once the running event is over.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return {dismisser_->TakeSeen(), Seen()};
}

void QtRun::Follow(const Step& step, const Outcome& expected) {
  SCOPED_TRACE(Describe(step));
  const Outcome got = Do(step);
  EXPECT_FALSE(backend_->Failed());
  EXPECT_EQ(got.boxes, expected.boxes);
  const std::string diff = ScreenDiff(expected.screen, got.screen);
  EXPECT_TRUE(diff.empty()) << "the windows show what the model does not:\n" << diff;
  if (step.shot.empty()) return;
  QWidget* top = ShownTop();
  ASSERT_NE(top, nullptr);
  const QImage saved(Shoot(top, step.shot));
  EXPECT_EQ(saved.size(), top->size());
  const std::vector<std::string> cut = CutOffTexts(top);
  std::string listed;
  for (const std::string& line : cut) listed += "  " + line + "\n";
  EXPECT_TRUE(cut.empty()) << "texts cut off in " << step.shot << ":\n" << listed;
}

Screen QtRun::Seen() const {
  Screen screen;
  for (const char* window_name : kWindowClasses) {
    const fw::Window* window = fw::Windows::Existing(window_name);
    QWidget* top = window ? fw::qt::QtBackend::WindowWidget(*window) : nullptr;
    if (!top || !top->isVisible()) continue;
    screen.push_back(std::string("window ") + window_name);
    for (const auto& c : window->Controls()) {
      QWidget* w = fw::qt::QtBackend::ControlWidget(*window, c->Name());
      if (!w) {
        screen.push_back(std::string(window_name) + "." + c->Name() + " has no widget");
        continue;
      }
      ControlState state;
      state.visible = w->isVisibleTo(top);
      state.bold = w->font().bold();
      state.tip = w->toolTip().toStdString();
      if (auto* label = qobject_cast<QLabel*>(w)) {
        state.text = label->text().toStdString();
      } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        state.text = ShownButtonText(*button).toStdString();
      } else if (auto* field = qobject_cast<QLineEdit*>(w)) {
        state.text = field->text().toStdString();
      } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        state.text = combo->currentText().toStdString();
        state.list = true;
        state.index = combo->currentIndex();
        state.rows = combo->count();
      }
      screen.push_back(ScreenLine(window_name, c->Name(), state));
    }
    // The window's own focus widget: where the keys go while it is active.
    const fw::RectControl* focus = nullptr;
    for (const auto& c : window->Controls()) {
      if (top->focusWidget() && top->focusWidget() == fw::qt::QtBackend::ControlWidget(*window, c->Name())) {
        focus = c.get();
      }
    }
    screen.push_back(FocusLine(window_name, focus ? focus->Name() : ""));
  }
  return screen;
}

QString ScreensFolder() { return QStringLiteral(QX_QTAPP_SCREENS); }

QString QtRun::Shoot(QWidget* top, const std::string& name) const {
  QDir().mkpath(ScreensFolder());
  const QString path = QDir(ScreensFolder()).filePath(QString::fromStdString(name) + ".png");
  QFile::remove(path);
  EXPECT_TRUE(top->grab().save(path)) << path.toStdString();
  return path;
}

std::vector<std::string> CutOffTexts(QWidget* top) {
  std::vector<std::string> cut;
  const auto report = [&](const QWidget* w, const QString& text, const char* what, int needed, int available) {
    if (needed <= available) return;
    cut.push_back(top->objectName().toStdString() + "." + w->objectName().toStdString() + " \"" + text.toStdString() +
                  "\": " + what + " " + std::to_string(needed) + " px, the box gives " + std::to_string(available) +
                  " px (" + std::to_string(needed - available) + " px short)");
  };
  for (QWidget* w : top->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!w->isVisibleTo(top)) continue;
    const QFontMetrics metrics(w->font());
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->text().isEmpty()) continue;
      const QRect room = label->contentsRect();
      report(label, label->text(), "width", metrics.horizontalAdvance(label->text()), room.width());
      report(label, label->text(), "height", metrics.height(), room.height());
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      const QString text = ShownButtonText(*button);
      if (text.isEmpty()) continue;
      // The style keeps a margin and a frame on each side of a button's text.
      const QStyle* style = button->style();
      const int sides = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                        2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
      report(button, text, "width", metrics.horizontalAdvance(text), button->width() - sides);
      report(button, text, "height", metrics.height(), button->height());
    }
  }
  return cut;
}
