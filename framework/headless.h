// The headless backend: no widgets. Message boxes are recorded and dismissed
// at once; launches and quitting are recorded. Tests and the scenario driver
// run the whole program on it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/app.h"

namespace fw {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();
  ~HeadlessBackend() override;

  void WindowBuilt(Window& window) override;
  void MsgBox(const std::string& text) override;
  bool Launch(const std::string& path) override;
  void Quit(int code) override;
  std::shared_ptr<const Picture> DecodePicture(std::string_view data) override;

  // Everything a person would notice, in order: "msgbox TEXT", "launch PATH",
  // "quit CODE".
  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  std::vector<std::string> MessageBoxes() const;
  bool QuitCalled() const { return quit_called_; }
  int QuitCode() const { return quit_code_; }
  // Called at each recorded happening (kind, text), as it happens.
  std::function<void(const std::string& kind, const std::string& text)> on_event;
  // What Launch answers.
  bool launch_succeeds = true;

 private:
  void Record(const std::string& kind, const std::string& text);
  std::vector<std::string> log_;
  bool quit_called_ = false;
  int quit_code_ = 0;
};

}  // namespace fw
