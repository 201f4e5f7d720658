// startup_quendrix: the program's real start-up on the Qt backend (as
// app/main.cpp runs it), ended at the settings window's first exposed frame.
//
// With --ok it goes on: once that frame is painted it presses OK on the
// settings window (the button's clicked signal, as a person's click raises it)
// and ends at the main window's first exposed frame, printing the time from
// the press to that frame. The main window's results are written inside the
// press's dispatch, so they are in place by then.
//
// With --phases it prints, in ms since main was entered, when each phase of the
// run ended: the QApplication made, the start-up (settings window built and
// shown), the first expose, the first frame painted, and with --ok the same
// for the main window; then the end of the event loop and of main.
//
// With --grab FILE it saves the settings window's first frame as a PNG
// picture, to compare with `startup_plain --grab`.
//
// With --first-run it runs in a new, empty settings folder of its own (made
// first, removed at the end), so the settings file is written before it is
// read, as on a person's first start.
#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "app/startup.h"
#include "bench/first_frame.h"
#include "bench/settings_folder.h"
#include "framework/qt/qtbackend.h"
#include "framework/window.h"
#include "mainwindow/frmcameramain.h"

namespace {

using Clock = std::chrono::steady_clock;

bool g_press_ok = false;
bool g_phases = false;
const char* g_grab = nullptr;
double g_ok_micros = -1;
std::vector<std::pair<const char*, Clock::time_point>> g_marks;

void Mark(const char* phase) {
  if (g_phases) g_marks.emplace_back(phase, Clock::now());
}

// Runs `then` at the first expose of the next window to appear.
void AtNextFirstFrame(std::function<void()> then) {
  auto* filter = new bench::FirstFrameFilter([then = std::move(then)](QWindow*) { then(); });
  // Owned by the application; installed before the window exists, so its
  // first expose cannot be missed.
  filter->setParent(qApp);
  qApp->installEventFilter(filter);
}

void PressOk() {
  const Clock::time_point pressed = Clock::now();
  AtNextFirstFrame([pressed] {
    Mark("main window exposed");
    // Read once the frame is painted.
    QMetaObject::invokeMethod(
        qApp,
        [pressed] {
          g_ok_micros = std::chrono::duration<double, std::micro>(Clock::now() - pressed).count();
          Mark("main window painted");
          QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
  });
  QWidget* ok = fw::qt::QtBackend::ControlWidget(fw::Windows::Instance("frmAbout"), "cmdOK");
  static_cast<QPushButton*>(ok)->click();
  Mark("OK pressed (main window built)");
}

void StartUp() {
  Mark("QApplication made");
  AtNextFirstFrame([] {
    Mark("settings window exposed");
    // Once the settings window's first frame is painted: the end, or OK.
    QMetaObject::invokeMethod(
        qApp,
        [] {
          Mark("settings window painted");
          if (g_grab) {
            QWidget* window = fw::qt::QtBackend::WindowWidget(fw::Windows::Instance("frmAbout"));
            window->grab().save(QString::fromLocal8Bit(g_grab));
          }
          if (g_press_ok) {
            PressOk();
          } else {
            QCoreApplication::exit(0);
          }
        },
        Qt::QueuedConnection);
  });
  StartProgram();
  Mark("start-up done");
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<BenchSettingsFolder> first_run;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--first-run") == 0) first_run.emplace();
    if (std::strcmp(argv[i], "--ok") == 0) g_press_ok = true;
    if (std::strcmp(argv[i], "--phases") == 0) g_phases = true;
    if (std::strcmp(argv[i], "--grab") == 0 && i + 1 < argc) g_grab = argv[i + 1];
  }
  Mark("main entered");
  InitProgram();
  RegisterMainWindow();
  int status = fw::qt::Run(argc, argv, StartUp);
  Mark("event loop and QApplication ended");
  EndProgram();
  Mark("main ended");
  if (g_press_ok) std::printf("ok_to_first_results_us %.1f\n", g_ok_micros);
  for (const auto& [phase, when] : g_marks) {
    std::printf("phase %8.3f ms  %s\n", std::chrono::duration<double, std::milli>(when - g_marks[0].second).count(),
                phase);
  }
  return status;
}
