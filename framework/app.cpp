// The backend in use, the program's own description, and the application
// services that go through the backend.
#include "framework/app.h"

namespace fw {
namespace {
Backend* g_backend = nullptr;
unsigned long g_message_boxes = 0;
std::unique_ptr<Application> g_app;
ProgramInfo g_program;
}  // namespace

void SetProgramInfo(ProgramInfo info) { g_program = std::move(info); }

const ProgramInfo& CurrentProgramInfo() { return g_program; }

void SetApplication(std::unique_ptr<Application> app) { g_app = std::move(app); }

Backend& CurrentBackend() {
  if (!g_backend) throw NilObjectException("no window backend is installed");
  return *g_backend;
}

void SetBackend(Backend* backend) { g_backend = backend; }

void MsgBox(const std::string& text) {
  ++g_message_boxes;
  CurrentBackend().MsgBox(text);
}

unsigned long MessageBoxCount() { return g_message_boxes; }

void Quit(int code) { CurrentBackend().Quit(code); }

}  // namespace fw
