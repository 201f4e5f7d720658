// A person's actions on the headless backend, where only the program's own
// work is timed: OK on the settings window (the main window's model built,
// opened and computed), and a change of film format in the main window, the
// heaviest action there. The format change nests the Change handlers of the
// circle-of-confusion, distance and focal-length lists inside the format's
// own, derives the format, runs the computation and writes every result.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "app/startup.h"
#include "bench/settings_folder.h"
#include "framework/controls.h"
#include "framework/headless.h"
#include "framework/window.h"
#include "mainwindow/frmcameramain.h"

namespace {

// A list's row by its text.
int32_t Row(const fw::PopupMenu& list, const std::string& text) {
  for (int32_t i = 0; i < list.ListCount(); ++i) {
    if (list.List(i) == text) return i;
  }
  throw std::runtime_error("no row " + text);
}

// One run of the program on the headless backend, past the settings window
// (OK pressed) to the main window's first results.
class HeadlessRun {
 public:
  explicit HeadlessRun(const std::string& units = "metres") {
    InitProgram();
    RegisterMainWindow();
    StartProgram();
    auto& unit_list = Control<fw::PopupMenu>("frmAbout", "cboDefUnits");
    unit_list.UserSelect(Row(unit_list, units));
    Control<fw::PushButton>("frmAbout", "cmdOK").Press();
    fw::Windows::CollectClosed();
    backend_.ClearLog();
  }
  ~HeadlessRun() { EndProgram(); }

  template <class T>
  T& Control(const std::string& window, const std::string& name) {
    fw::Window* w = fw::Windows::Existing(window);
    fw::RectControl* c = w ? w->Find(name) : nullptr;
    if (!c || !w->IsShown()) throw std::runtime_error(window + "." + name + " is not shown");
    return static_cast<T&>(*c);
  }

  fw::HeadlessBackend& Backend() { return backend_; }

 private:
  fw::HeadlessBackend backend_;
};

// OK on the settings window up to the main window's first results. Each
// iteration starts a new run (not timed) and ends it (not timed).
void BM_OkToFirstResults(benchmark::State& state) {
  for (auto _ : state) {
    double seconds = 0;
    {
      fw::HeadlessBackend backend;
      InitProgram();
      RegisterMainWindow();
      StartProgram();
      fw::Window* about = fw::Windows::Existing("frmAbout");
      auto* ok = about ? dynamic_cast<fw::PushButton*>(about->Find("cmdOK")) : nullptr;
      if (!ok) {
        state.SkipWithError("no OK button");
        break;
      }
      const auto start = std::chrono::steady_clock::now();
      ok->Press();
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      fw::Window* main = fw::Windows::Existing("frmCameraMain");
      auto* angle = main ? dynamic_cast<fw::Label*>(main->Find("lblAOV")) : nullptr;
      if (!angle || angle->Text().empty() || !main->IsShown()) {
        state.SkipWithError("the main window shows no results");
        break;
      }
      EndProgram();
    }
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(BM_OkToFirstResults)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Back and forth between two common formats: each pick is a change. In feet
// every result also goes through the feet-and-inches text.
void BM_FormatChange(benchmark::State& state, const char* units) {
  HeadlessRun run(units);
  auto& formats = run.Control<fw::PopupMenu>("frmCameraMain", "cboFilmFormat");
  const int32_t rows[2] = {Row(formats, "35mm"), Row(formats, "6 x 6cm")};
  int i = 0;
  for (auto _ : state) {
    formats.UserSelect(rows[i]);
    i ^= 1;
  }
  if (!run.Backend().Log().empty()) state.SkipWithError("a message box or quit during the format changes");
}
BENCHMARK_CAPTURE(BM_FormatChange, metres, "metres");
BENCHMARK_CAPTURE(BM_FormatChange, feet, "feet");

// Every format in turn, so that each one's focal-length preset and limits are
// met.
void BM_FormatChangeAllFormats(benchmark::State& state) {
  HeadlessRun run;
  auto& formats = run.Control<fw::PopupMenu>("frmCameraMain", "cboFilmFormat");
  const int32_t count = formats.ListCount();
  int32_t row = formats.ListIndex();
  for (auto _ : state) {
    row = (row + 1) % count;
    formats.UserSelect(row);
  }
  state.counters["formats"] = count;
  if (!run.Backend().Log().empty()) state.SkipWithError("a message box or quit during the format changes");
}
BENCHMARK(BM_FormatChangeAllFormats);

}  // namespace

int main(int argc, char** argv) {
  BenchSettingsFolder settings;
  if (!settings.Made()) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
