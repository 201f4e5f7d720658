// The backend in use and the application services that go through it.
#include "framework/app.h"

namespace fw {
namespace {
Backend* g_backend = nullptr;
}  // namespace

Backend& CurrentBackend() {
  if (!g_backend) throw NilObjectException("no window backend is installed");
  return *g_backend;
}

void SetBackend(Backend* backend) { g_backend = backend; }

void MsgBox(const std::string& text) { CurrentBackend().MsgBox(text); }

void Quit(int code) { CurrentBackend().Quit(code); }

}  // namespace fw
