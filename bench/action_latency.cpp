// action_latency: a person's actions in the main window on the Qt backend,
// timed from the input event to the end of the window's repaint, against two
// yardsticks:
// - the bare widget: the same input on a bare Qt widget of the same kind,
//   size and font, alone in a window of the main window's size;
// - the same change made directly: the same input on the same widget with
//   its signals blocked (so no handler runs), then everything else the
//   action changed on the screen (texts, a list's row, what is shown, bold)
//   set straight on the main window's widgets, and the repaint. No program
//   that shows the same can do much less, so Quendrix / direct is the
//   framework's and the handlers' own share, and direct / bare the cost of
//   what the action shows beyond the one widget.
//
// The actions: a change of film format and of aperture (Down and Up on the
// focused list), a typed character in the distance field ("5" and
// Backspace), and the distance's "+" and "-" (a mouse click). Keys go to the
// widget as spontaneous events and clicks go through the window, as QTest
// delivers them; the time ends when every event queued by then has run, the
// repaint and its flush included (a check counts the paints inside and after
// the timed part).
//
// The three take turns sample by sample, the bare widget before or after the
// other two every other round; the direct change replays the Quendrix sample
// just before it (the window's widgets put back as they were, untimed, then
// the input and the new state, timed). Each round times both directions of an action (Down and
// Up, "5" and Backspace, "+" and "-"). Printed per action: the medians and
// the 10th and 90th percentiles of each, and the medians of the per-round
// ratios, with the quartiles of Quendrix / bare.
//
//   action_latency [ROUNDS]   (default 630, so 1,260 samples of each)
//
// Offscreen unless QT_QPA_PLATFORM says otherwise; the cursor does not
// blink, so that no blink falls into a sample.
#define QTEST_QPA_MOUSE_HANDLING

#include <stdlib.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "bench/settings_folder.h"
#include "framework/qt/qtbackend.h"
#include "framework/window.h"
#include "mainwindow/frmcameramain.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counts the paint events of every widget (installed on the application, so
// that it costs every side the same).
class PaintCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return QObject::eventFilter(watched, event);
  }
};

// Keeps key releases from a widget: a field's release starts the framework's
// key-up event, which the direct change must not run.
class ReleaseEater : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    return event->type() == QEvent::KeyRelease || QObject::eventFilter(watched, event);
  }
};

// Runs everything that is queued, repaints included.
void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

// What a window shows that an action can change, widget by widget.
struct Shown {
  struct Widget {
    QString text;
    int row = -1;
    int rows = 0;
    bool visible = false;
    bool bold = false;
    bool operator==(const Widget&) const = default;
  };
  std::vector<Widget> widgets;
  bool operator==(const Shown&) const = default;
};

QList<QWidget*> Children(QWidget* top) { return top->findChildren<QWidget*>(Qt::FindDirectChildrenOnly); }

Shown Take(QWidget* top) {
  Shown shown;
  for (QWidget* w : Children(top)) {
    Shown::Widget s;
    if (auto* label = qobject_cast<QLabel*>(w)) s.text = label->text();
    if (auto* field = qobject_cast<QLineEdit*>(w)) s.text = field->text();
    if (auto* button = qobject_cast<QPushButton*>(w)) s.text = button->text();
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      s.row = combo->currentIndex();
      s.rows = combo->count();
    }
    s.visible = !w->isHidden();
    s.bold = w->font().bold();
    shown.widgets.push_back(s);
  }
  return shown;
}

// Sets what differs from `shown` straight on the widgets, as a program
// without a model would. The lists' rows are not set: none of the actions
// changes them (Take compares their number).
void Show(QWidget* top, const Shown& shown) {
  const QList<QWidget*> children = Children(top);
  for (qsizetype i = 0; i < children.size(); ++i) {
    QWidget* w = children[i];
    const Shown::Widget& s = shown.widgets[static_cast<size_t>(i)];
    const QSignalBlocker block(w);
    if (auto* label = qobject_cast<QLabel*>(w); label && label->text() != s.text) label->setText(s.text);
    if (auto* field = qobject_cast<QLineEdit*>(w); field && field->text() != s.text) field->setText(s.text);
    if (auto* button = qobject_cast<QPushButton*>(w); button && button->text() != s.text) button->setText(s.text);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->currentIndex() != s.row) {
      combo->setCurrentIndex(s.row);
    }
    if (w->font().bold() != s.bold) {
      QFont font = w->font();
      font.setBold(s.bold);
      w->setFont(font);
    }
    if (w->isHidden() == s.visible) w->setVisible(s.visible);
  }
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

struct Stats {
  std::vector<double> quendrix;
  std::vector<double> direct;
  std::vector<double> bare;
  std::vector<double> to_bare;
  std::vector<double> to_direct;
  std::vector<double> direct_to_bare;
};

// One direction of an action: the input, sent to a widget of Quendrix's or of
// the bare yardstick's.
struct Direction {
  std::function<void(QWidget*)> input;
  QWidget* quendrix;
  QWidget* bare;
};

class Bench {
 public:
  Bench() {
    qApp->installEventFilter(&paints_);
    InitProgram();
    RegisterMainWindow();
    backend_ = std::make_unique<fw::qt::QtBackend>();
    backend_->Dispatch("start-up", StartProgram);
    Settle();
    QTest::mouseClick(Widget("frmAbout", "cmdOK"), Qt::LeftButton);
    top_ = fw::qt::QtBackend::WindowWidget(fw::Windows::Instance("frmCameraMain"));
    ok_ = top_ && QTest::qWaitForWindowExposed(top_) && !backend_->Failed();
    Settle();
  }
  ~Bench() {
    bare_.clear();
    fw::Windows::Reset();
    backend_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EndProgram();
  }

  bool Ok() const { return ok_ && !backend_->Failed(); }

  QWidget* Widget(const char* window, const char* control) {
    return fw::qt::QtBackend::ControlWidget(fw::Windows::Instance(window), control);
  }
  QWidget* Main(const char* control) { return Widget("frmCameraMain", control); }

  // A window of the main window's size and font holding one widget like
  // `model`: same kind, box and font, the same rows, text or caption.
  QWidget* BareLike(QWidget* model) {
    auto window = std::make_unique<QWidget>();
    window->setFixedSize(top_->size());
    window->setFont(top_->font());
    QWidget* widget = nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(model)) {
      auto* bare = new QComboBox(window.get());
      for (int i = 0; i < combo->count(); ++i) bare->addItem(combo->itemText(i));
      bare->setCurrentIndex(combo->currentIndex());
      widget = bare;
    } else if (auto* field = qobject_cast<QLineEdit*>(model)) {
      auto* bare = new QLineEdit(field->text(), window.get());
      bare->setFrame(field->hasFrame());
      bare->setAlignment(field->alignment());
      widget = bare;
    } else if (auto* button = qobject_cast<QPushButton*>(model)) {
      auto* bare = new QPushButton(button->text(), window.get());
      bare->setAutoDefault(false);
      widget = bare;
    }
    widget->setGeometry(model->geometry());
    widget->setFont(model->font());
    widget->setFocusPolicy(Qt::StrongFocus);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) ok_ = false;
    bare_.push_back(std::move(window));
    return widget;
  }

  // Untimed: the widget's window active, the widget focused, the mouse over
  // it, nothing queued. Then timed: `timed` and everything it queued.
  double Time(QWidget* widget, const std::function<void()>& timed) {
    QWidget* window = widget->window();
    if (QApplication::activeWindow() != window) {
      window->activateWindow();
      if (!QTest::qWaitForWindowActive(window)) ok_ = false;
    }
    if (QApplication::focusWidget() != widget) widget->setFocus(Qt::OtherFocusReason);
    if (auto* field = qobject_cast<QLineEdit*>(widget)) field->end(false);
    QTest::mouseMove(widget, widget->rect().center());
    Settle();
    const int before = paints_.count;
    const Clock::time_point start = Clock::now();
    timed();
    Settle();
    const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    const int in_time = paints_.count;
    painted_in_time_ += in_time > before;
    Settle();
    painted_after_ += paints_.count > in_time;
    ++samples_;
    return micros;
  }

  double Bare(const Direction& d) {
    return Time(d.bare, [&] { d.input(d.bare); });
  }

  // The Quendrix sample, then the same change made directly.
  std::pair<double, double> QuendrixAndDirect(const Direction& d) {
    const Shown before = Take(top_);
    const double quendrix = Time(d.quendrix, [&] { d.input(d.quendrix); });
    const Shown after = Take(top_);
    Show(top_, before);
    Settle();
    if (Take(top_) != before) ++unreplayed_;
    const double direct = Time(d.quendrix, [&] {
      {
        // The widget's own part of the change, without the program's.
        const QSignalBlocker block(d.quendrix);
        ReleaseEater eater;
        d.quendrix->installEventFilter(&eater);
        d.input(d.quendrix);
      }
      Show(top_, after);
    });
    if (Take(top_) != after) ++unreplayed_;
    return {quendrix, direct};
  }

  Stats Run(const std::vector<Direction>& directions, int rounds) {
    Stats stats;
    // Warm-up: every path once each way.
    for (int i = 0; i < 3; ++i) {
      for (const Direction& d : directions) {
        QuendrixAndDirect(d);
        Bare(d);
      }
    }
    for (int round = 0; round < rounds; ++round) {
      for (const Direction& d : directions) {
        double b = round % 2 == 0 ? 0 : Bare(d);
        const auto [q, direct] = QuendrixAndDirect(d);
        if (round % 2 == 0) b = Bare(d);
        stats.quendrix.push_back(q);
        stats.direct.push_back(direct);
        stats.bare.push_back(b);
        stats.to_bare.push_back(q / b);
        stats.to_direct.push_back(q / direct);
        stats.direct_to_bare.push_back(direct / b);
      }
    }
    return stats;
  }

  int Samples() const { return samples_; }
  int PaintedInTime() const { return painted_in_time_; }
  int PaintedAfter() const { return painted_after_; }
  int Unreplayed() const { return unreplayed_; }

 private:
  PaintCounter paints_;
  std::unique_ptr<fw::qt::QtBackend> backend_;
  QWidget* top_ = nullptr;
  bool ok_ = false;
  std::vector<std::unique_ptr<QWidget>> bare_;
  int samples_ = 0;
  int painted_in_time_ = 0;
  int painted_after_ = 0;
  int unreplayed_ = 0;
};

void Key(QWidget* widget, Qt::Key key) { QTest::keyClick(widget, key); }

void Print(const char* action, const Stats& s) {
  auto figure = [](const std::vector<double>& v) {
    char text[48];
    std::snprintf(text, sizeof text, "%6.1f (%5.1f..%6.1f)", Percentile(v, 0.5), Percentile(v, 0.1),
                  Percentile(v, 0.9));
    return std::string(text);
  };
  std::printf("%-17s %s %s %s  %5.2f (%4.2f..%4.2f) %6.2f %6.2f  n=%zu\n", action, figure(s.quendrix).c_str(),
              figure(s.direct).c_str(), figure(s.bare).c_str(), Percentile(s.to_bare, 0.5), Percentile(s.to_bare, 0.25),
              Percentile(s.to_bare, 0.75), Percentile(s.to_direct, 0.5), Percentile(s.direct_to_bare, 0.5),
              s.to_bare.size());
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 630;
  BenchSettingsFolder settings;
  if (!settings.Made()) return 1;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  QApplication::setCursorFlashTime(0);
  // A message box would wait for a person that never comes.
  QTimer guard;
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (QApplication::activeModalWidget()) {
      std::fprintf(stderr, "a message box opened during the actions\n");
      std::exit(1);
    }
  });
  guard.start(50);

  int status = 0;
  {
    Bench bench;
    if (!bench.Ok()) {
      std::fprintf(stderr, "the main window did not open\n");
      return 1;
    }
    std::printf(
        "µs from the input to the end of the repaint: median (10th..90th percentile);\n"
        "medians of the per-round ratios (Quendrix / bare with its quartiles)\n");
    std::printf("%-17s %-24s %-24s %-24s %-21s %6s %6s\n", "action", "Quendrix", "same change, direct", "bare widget",
                "Quendrix/bare", "Q/dir.", "dir./b.");

    QWidget* format = bench.Main("cboFilmFormat");
    QWidget* bare_format = bench.BareLike(format);
    Print("format", bench.Run({{[](QWidget* w) { Key(w, Qt::Key_Down); }, format, bare_format},
                               {[](QWidget* w) { Key(w, Qt::Key_Up); }, format, bare_format}},
                              rounds));

    QWidget* aperture = bench.Main("cboAperture");
    QWidget* bare_aperture = bench.BareLike(aperture);
    Print("aperture", bench.Run({{[](QWidget* w) { Key(w, Qt::Key_Down); }, aperture, bare_aperture},
                                 {[](QWidget* w) { Key(w, Qt::Key_Up); }, aperture, bare_aperture}},
                                rounds));

    // The manual distance, as a person picks it: the row after "Infinity".
    QWidget* distance_list = bench.Main("cboDistance");
    distance_list->setFocus();
    Key(distance_list, Qt::Key_Down);
    Settle();
    QWidget* field = bench.Main("txtDist");
    if (!field->isVisible()) {
      std::fprintf(stderr, "the distance field did not show\n");
      return 1;
    }
    QWidget* bare_field = bench.BareLike(field);
    Print("typed character", bench.Run({{[](QWidget* w) { Key(w, Qt::Key_5); }, field, bare_field},
                                        {[](QWidget* w) { Key(w, Qt::Key_Backspace); }, field, bare_field}},
                                       rounds));

    auto click = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); };
    QWidget* plus = bench.Main("spinDu");
    QWidget* minus = bench.Main("spinDd");
    Print("distance + and -",
          bench.Run({{click, plus, bench.BareLike(plus)}, {click, minus, bench.BareLike(minus)}}, rounds));

    std::printf("samples %d, repainted inside the timed part %d, repainted after it %d, changes not replayed %d\n",
                bench.Samples(), bench.PaintedInTime(), bench.PaintedAfter(), bench.Unreplayed());
    if (bench.PaintedInTime() != bench.Samples() || bench.PaintedAfter() != 0 || bench.Unreplayed() != 0) status = 1;
    if (!bench.Ok()) status = 1;
  }
  return status;
}
