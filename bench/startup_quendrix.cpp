// startup_quendrix: the program's real start-up on the Qt backend (as
// app/main.cpp runs it), ended at the settings window's first exposed frame.
//
// With --ok it goes on: once that frame is painted it presses OK on the
// settings window (the button's clicked signal, as a person's click raises it)
// and ends at the main window's first exposed frame, printing the time from
// the press to that frame. The main window's results are written inside the
// press's dispatch, so they are in place by then.
#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "app/startup.h"
#include "bench/first_frame.h"
#include "framework/qt/qtbackend.h"
#include "framework/window.h"
#include "mainwindow/frmcameramain.h"

namespace {

using Clock = std::chrono::steady_clock;

bool g_press_ok = false;
double g_ok_micros = -1;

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
    // Read once the frame is painted.
    QMetaObject::invokeMethod(
        qApp,
        [pressed] {
          g_ok_micros = std::chrono::duration<double, std::micro>(Clock::now() - pressed).count();
          QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
  });
  QWidget* ok = fw::qt::QtBackend::ControlWidget(fw::Windows::Instance("frmAbout"), "cmdOK");
  static_cast<QPushButton*>(ok)->click();
}

void StartUp() {
  if (g_press_ok) {
    // Pressed once the settings window's first frame is painted.
    AtNextFirstFrame([] { QMetaObject::invokeMethod(qApp, PressOk, Qt::QueuedConnection); });
  } else {
    AtNextFirstFrame(bench::ExitSoon);
  }
  StartProgram();
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--ok") == 0) g_press_ok = true;
  }
  InitProgram();
  RegisterMainWindow();
  int status = fw::qt::Run(argc, argv, StartUp);
  EndProgram();
  if (g_press_ok) std::printf("ok_to_first_results_us %.1f\n", g_ok_micros);
  return status;
}
