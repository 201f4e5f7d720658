// The headless backend: records what a person would notice instead of
// showing it.
#include "framework/headless.h"

#include <fstream>

namespace fw {

HeadlessBackend::HeadlessBackend() { SetBackend(this); }

HeadlessBackend::~HeadlessBackend() { SetBackend(nullptr); }

void HeadlessBackend::WindowBuilt(Window&) {}

void HeadlessBackend::Record(const std::string& kind, const std::string& text) {
  log_.push_back(kind + " " + text);
  if (on_event) on_event(kind, text);
}

void HeadlessBackend::MsgBox(const std::string& text) { Record("msgbox", text); }

bool HeadlessBackend::Launch(const std::string& path) {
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
    if (line.rfind("msgbox ", 0) == 0) out.push_back(line.substr(7));
  }
  return out;
}

std::shared_ptr<const Picture> HeadlessBackend::OpenPicture(const std::string& path) {
  // Reads the size from a PNG header; anything else is no picture.
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return nullptr;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  for (int i = 0; i < 8; ++i) {
    if (head[i] != kSignature[i]) return nullptr;
  }
  auto be32 = [&](int at) {
    return static_cast<int>((uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) |
                            (uint32_t{head[at + 2]} << 8) | uint32_t{head[at + 3]});
  };
  auto picture = std::make_shared<Picture>();
  picture->path = path;
  picture->width = be32(16);
  picture->height = be32(20);
  return picture;
}

}  // namespace fw
