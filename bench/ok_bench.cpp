// The press of OK on the settings window up to the main window's first
// results on screen, on the Qt backend (offscreen by default): the main
// window is built, opened and computed inside the press's dispatch, then its
// widgets are made and its first frame is exposed and painted.
//
// Each iteration runs a whole start-up first (not timed) and ends the run
// afterwards (not timed), so every press builds a new main window. The times
// are wall times of the press alone (manual time). Fonts and styles are
// warm after the first iteration; the cold press of a fresh process is
// what `startup_quendrix --ok` prints.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <string>

#include "app/startup.h"
#include "bench/first_frame.h"
#include "bench/settings_folder.h"
#include "framework/controls.h"
#include "framework/qt/qtbackend.h"
#include "framework/window.h"
#include "mainwindow/frmcameramain.h"

namespace {

using Clock = std::chrono::steady_clock;

// Arms a first-frame filter, runs `action`, and runs the event loop until the
// next window to appear has its first frame painted. False after 10 s.
bool RunToFirstFrame(const std::function<void()>& action) {
  QEventLoop loop;
  bool seen = false;
  bench::FirstFrameFilter filter([&](QWindow*) {
    seen = true;
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  qApp->installEventFilter(&filter);
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  action();
  loop.exec();
  qApp->removeEventFilter(&filter);
  return seen;
}

void BM_OkToFirstResults(benchmark::State& state) {
  for (auto _ : state) {
    InitProgram();
    RegisterMainWindow();
    double seconds = 0;
    bool ok = true;
    {
      fw::qt::QtBackend backend;
      ok = RunToFirstFrame([&backend] { backend.Dispatch("start-up", StartProgram); });
      QWidget* button = fw::qt::QtBackend::ControlWidget(fw::Windows::Instance("frmAbout"), "cmdOK");
      Clock::time_point pressed;
      ok = ok && button && RunToFirstFrame([&] {
             pressed = Clock::now();
             static_cast<QPushButton*>(button)->click();
           });
      seconds = std::chrono::duration<double>(Clock::now() - pressed).count();
      // The results must be on the widgets by now.
      fw::Window* main = fw::Windows::Existing("frmCameraMain");
      auto* aov = main ? static_cast<QLabel*>(fw::qt::QtBackend::ControlWidget(*main, "lblAOV")) : nullptr;
      ok = ok && aov && !aov->text().isEmpty() && !backend.Failed();
      fw::Windows::Reset();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EndProgram();
    if (!ok) {
      state.SkipWithError("the main window's first results were not shown");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_OkToFirstResults)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  BenchSettingsFolder settings;
  if (!settings.Made()) return 1;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
