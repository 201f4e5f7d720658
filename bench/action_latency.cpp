// action_latency: a person's actions in the main window on the Qt backend,
// timed from the input event to the end of the window's repaint, against the
// same input on a bare Qt widget of the same kind, size and font (each alone
// in a window of the main window's size).
//
// The actions: a change of film format and of aperture (Down and Up on the
// focused list), a typed character in the distance field ("5" and
// Backspace), and the distance's "+" and "-" (a mouse click). Keys go to the
// widget as spontaneous events and clicks go through the window, as QTest
// delivers them; the time ends when every event queued by then has run, the
// repaint and its flush included (a check counts the paints inside and after
// the timed part).
//
// Quendrix and the yardstick take turns, sample by sample, the order swapped
// every round; each round times both directions of an action (Down and Up,
// "5" and Backspace, "+" and "-"). Printed per action: the medians and the
// 10th and 90th percentiles of each, and the median and quartiles of the
// per-round ratios Quendrix / yardstick.
//
//   action_latency [ROUNDS]   (default 630, so 1,260 samples of each)
//
// Offscreen unless QT_QPA_PLATFORM says otherwise; the cursor does not
// blink, so that no blink falls into a sample.
#define QTEST_QPA_MOUSE_HANDLING

#include <stdlib.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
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
// that it costs both sides the same).
class PaintCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return QObject::eventFilter(watched, event);
  }
};

// Runs everything that is queued, repaints included.
void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

struct Stats {
  std::vector<double> quendrix;
  std::vector<double> bare;
  std::vector<double> ratio;
};

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

// One direction of an action: the input, sent to a widget of Quendrix's or of
// the yardstick's.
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
  // it, nothing queued. Then timed: the input and everything it queued.
  double Sample(const Direction& d, bool quendrix) {
    QWidget* widget = quendrix ? d.quendrix : d.bare;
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
    d.input(widget);
    Settle();
    const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    const int in_time = paints_.count;
    painted_in_time_ += in_time > before;
    Settle();
    painted_after_ += paints_.count > in_time;
    ++samples_;
    return micros;
  }

  Stats Run(const std::vector<Direction>& directions, int rounds) {
    Stats stats;
    // Warm-up: every path once each way.
    for (int i = 0; i < 3; ++i) {
      for (const Direction& d : directions) {
        Sample(d, true);
        Sample(d, false);
      }
    }
    for (int round = 0; round < rounds; ++round) {
      for (const Direction& d : directions) {
        double q = 0;
        double b = 0;
        if (round % 2 == 0) {
          q = Sample(d, true);
          b = Sample(d, false);
        } else {
          b = Sample(d, false);
          q = Sample(d, true);
        }
        stats.quendrix.push_back(q);
        stats.bare.push_back(b);
        stats.ratio.push_back(q / b);
      }
    }
    return stats;
  }

  int Samples() const { return samples_; }
  int PaintedInTime() const { return painted_in_time_; }
  int PaintedAfter() const { return painted_after_; }

 private:
  PaintCounter paints_;
  std::unique_ptr<fw::qt::QtBackend> backend_;
  QWidget* top_ = nullptr;
  bool ok_ = false;
  std::vector<std::unique_ptr<QWidget>> bare_;
  int samples_ = 0;
  int painted_in_time_ = 0;
  int painted_after_ = 0;
};

void Key(QWidget* widget, Qt::Key key) { QTest::keyClick(widget, key); }

void Print(const char* action, const Stats& s) {
  std::printf("%-22s %8.1f (%6.1f..%7.1f) %8.1f (%6.1f..%6.1f) %7.2f (%5.2f..%5.2f)  n=%zu\n", action,
              Percentile(s.quendrix, 0.5), Percentile(s.quendrix, 0.1), Percentile(s.quendrix, 0.9),
              Percentile(s.bare, 0.5), Percentile(s.bare, 0.1), Percentile(s.bare, 0.9), Percentile(s.ratio, 0.5),
              Percentile(s.ratio, 0.25), Percentile(s.ratio, 0.75), s.ratio.size());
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
    std::printf("µs from the input to the end of the repaint; median (10th..90th percentile)\n");
    std::printf("%-22s %-26s %-24s %s\n", "action", "Quendrix", "bare widget", "ratio (quartiles)");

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

    std::printf("samples %d, repainted inside the timed part %d, repainted after it %d\n", bench.Samples(),
                bench.PaintedInTime(), bench.PaintedAfter());
    if (bench.PaintedInTime() != bench.Samples() || bench.PaintedAfter() != 0) status = 1;
    if (!bench.Ok()) status = 1;
  }
  return status;
}
