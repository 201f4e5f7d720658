// The headless backend: records what a person would notice instead of
// showing it.
#include "framework/headless.h"

#include <cstdint>

namespace fw {

// Registers this object as the framework's backend for its whole lifetime; the destructor unsets
// it again.
HeadlessBackend::HeadlessBackend() { SetBackend(this); }

HeadlessBackend::~HeadlessBackend() { SetBackend(nullptr); }

void HeadlessBackend::WindowBuilt(Window&) {}

void HeadlessBackend::Record(const std::string& kind, const std::string& text) {
  log_.push_back(kind + " " + text);
  // The line is logged before on_event runs, so a handler that reads Log() already sees this
  // event.
  if (on_event) on_event(kind, text);
}

void HeadlessBackend::MsgBox(const std::string& text) { Record("msgbox", text); }

bool HeadlessBackend::Launch(const std::string& path) {
  // Logged whatever launch_succeeds answers, so failed launches show in the log too.
  Record("launch", path);
  return launch_succeeds;
}

void HeadlessBackend::Quit(int code) {
  quit_called_ = true;
  quit_code_ = code;
  Record("quit", std::to_string(code));
}

std::vector<std::string> HeadlessBackend::MessageBoxes() const {
  std::vector<std::string> out;
  for (const auto& line : log_) {
    // rfind at position 0 tests for the prefix; substr(7) drops "msgbox " (seven characters), so
    // "msgbox Hi" gives "Hi".
    if (line.rfind("msgbox ", 0) == 0) out.push_back(line.substr(7));
  }
  return out;
}

std::shared_ptr<const Picture> HeadlessBackend::DecodePicture(std::string_view data) {
  // Reads the size from a PNG header; anything else is no picture.
  static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
  // 24 bytes cover the 8-byte signature, the first chunk's length and type (8), then width at 16
  // and height at 20.
  if (data.size() < 24 || data.substr(0, 8) != kSignature) return nullptr;
  auto be32 = [&](std::size_t at) {
    uint32_t value = 0;
    // Big-endian: bytes 00 00 01 00 give 256.
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(data[at + i]);
    return static_cast<int>(value);
  };
  auto picture = std::make_shared<Picture>();
  picture->width = be32(16);
  picture->height = be32(20);
  return picture;
}

}  // namespace fw
