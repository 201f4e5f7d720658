// A person's change of film format in the main window, on the headless
// backend: the heaviest single action. It nests the Change handlers of the
// circle-of-confusion, distance and focal-length lists inside the format's
// own, derives the format, runs the computation and writes every result.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <stdexcept>
#include <string>

#include "app/startup.h"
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

// Back and forth between two common formats: each pick is a change.
void BM_FormatChange(benchmark::State& state) {
  HeadlessRun run;
  auto& formats = run.Control<fw::PopupMenu>("frmCameraMain", "cboFilmFormat");
  const int32_t rows[2] = {Row(formats, "35mm"), Row(formats, "6 x 6cm")};
  int i = 0;
  for (auto _ : state) {
    formats.UserSelect(rows[i]);
    i ^= 1;
  }
  if (!run.Backend().Log().empty()) state.SkipWithError("a message box or quit during the format changes");
}
BENCHMARK(BM_FormatChange);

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

// The same changes in feet: every result goes through the feet-and-inches
// text.
void BM_FormatChangeFeet(benchmark::State& state) {
  HeadlessRun run("feet");
  auto& formats = run.Control<fw::PopupMenu>("frmCameraMain", "cboFilmFormat");
  const int32_t rows[2] = {Row(formats, "35mm"), Row(formats, "6 x 6cm")};
  int i = 0;
  for (auto _ : state) {
    formats.UserSelect(rows[i]);
    i ^= 1;
  }
  if (!run.Backend().Log().empty()) state.SkipWithError("a message box or quit during the format changes");
}
BENCHMARK(BM_FormatChangeFeet);

}  // namespace

int main(int argc, char** argv) {
  char folder[] = "/tmp/quendrix-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  setenv("XDG_CONFIG_HOME", folder, 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
