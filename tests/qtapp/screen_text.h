// One line of text per control, so that the model's screen and the real
// windows' screen compare as plain lines, and a difference names its control.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kWindowClasses[] = {"frmAbout", "frmCameraMain"};

// "frmCameraMain.txtDist" as ("frmCameraMain", "txtDist").
inline std::pair<std::string, std::string> SplitControlName(const std::string& name) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return {name, ""};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

struct ControlState {
  bool visible = false;
  bool bold = false;
  std::string tip;
  std::string text;
  bool list = false;
  int index = -1;
  int rows = 0;
};

inline std::string ScreenLine(const std::string& window, const std::string& control, const ControlState& s) {
  std::string line = window + "." + control + " visible=" + (s.visible ? "1" : "0") + " bold=" + (s.bold ? "1" : "0");
  if (s.list) line += " index=" + std::to_string(s.index) + " rows=" + std::to_string(s.rows);
  if (!s.tip.empty()) line += " tip=\"" + s.tip + "\"";
  return line + " text=\"" + s.text + "\"";
}

// Which control of the window has the keyboard focus. The model gives none
// until the program or a person does; a real window that becomes active then
// gives it to its first control in tab order, so "(not given)" in the model
// matches any focus shown.
inline constexpr const char* kFocusNotGiven = "(not given)";

inline std::string FocusLine(const std::string& window, const std::string& control) {
  return window + " focus=" + (control.empty() ? kFocusNotGiven : control);
}

inline bool SameLine(const std::string& model, const std::string& shown) {
  if (model == shown) return true;
  const size_t focus = model.find(" focus=");
  return focus != std::string::npos && model.compare(focus + 7, std::string::npos, kFocusNotGiven) == 0 &&
         shown.compare(0, focus + 7, model, 0, focus + 7) == 0;
}

// The lines that differ, as "model: …" / "shown: …" pairs; empty when equal.
inline std::string ScreenDiff(const std::vector<std::string>& model, const std::vector<std::string>& shown) {
  std::string out;
  const size_t n = std::max(model.size(), shown.size());
  for (size_t i = 0; i < n; ++i) {
    const std::string a = i < model.size() ? model[i] : "(nothing)";
    const std::string b = i < shown.size() ? shown[i] : "(nothing)";
    if (!SameLine(a, b)) out += "  model: " + a + "\n  shown: " + b + "\n";
  }
  return out;
}
