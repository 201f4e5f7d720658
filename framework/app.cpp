// The backend in use and the application services that go through it.
#include "framework/app.h"

namespace fw {
namespace {
Backend* g_backend = nullptr;
unsigned long g_message_boxes = 0;
std::unique_ptr<Application> g_app;
}  // namespace

void SetApplication(std::unique_ptr<Application> app) { g_app = std::move(app); }

Application* CurrentApplication() { return g_app.get(); }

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
