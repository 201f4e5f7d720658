// quendrix-scenario: runs Quendrix on the headless backend from a script and
// prints what a person would see. The command language is described in
// tests/scenarios/README.md.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "engine/engine.h"
#include "engine/modcamera.h"
#include "framework/app.h"
#include "framework/controls.h"
#include "framework/files.h"
#include "framework/headless.h"
#include "framework/numtext.h"
#include "framework/variant.h"
#include "framework/window.h"
#include "mainwindow/frmcameramain.h"
#include "tests/support/person.h"
#include "tests/support/settings_folder.h"

namespace fs = std::filesystem;

namespace {

// The window classes a script may name. SplitName rejects any other window before a lookup, so a
// mistyped window ends the script with an error instead of printing "none".
const char* kWindowClasses[] = {"frmAbout", "frmCameraMain"};

// main catches this error, prints "error: " and the message, and exits with status 2. No line
// after the failing one runs.
struct ScriptError {
  std::string what;
};

[[noreturn]] void Fail(const std::string& what) { throw ScriptError{what}; }

// Keeps each printed value on one line and unambiguous: `a"b` prints as `"a\"b"`. Other control
// characters, such as \r, pass through as they are.
std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Uses nine significant digits, enough to tell floats apart: 0.1f prints as 0.100000001, and 24
// prints as 24.
std::string Number(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    char c = s[++i];
    switch (c) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case '\\':
        out += '\\';
        break;
      case 'x': {
        // substr stops at the end of the string, so fewer than two characters after \x give a
        // short string and fail the check below.
        std::string hex = s.substr(i + 1, 2);
        if (hex.size() != 2 || !isxdigit(static_cast<unsigned char>(hex[0])) ||
            !isxdigit(static_cast<unsigned char>(hex[1]))) {
          Fail("bad \\x escape");
        }
        out += static_cast<char>(std::stoi(hex, nullptr, 16));
        // Skips the two hex digits. The loop's own ++i then moves past the last of them.
        i += 2;
        break;
      }
      default:
        Fail(std::string("unknown escape \\") + c);
    }
  }
  return out;
}

// Splits "WINDOW.CONTROL" and checks that the window class is known.
std::pair<std::string, std::string> SplitName(const std::string& name) {
  // Splits at the first dot, so "frmAbout.cmdOK" gives ("frmAbout", "cmdOK"). A name with no dot
  // gives an empty control, which Show takes to mean the whole window.
  size_t dot = name.find('.');
  std::string window = dot == std::string::npos ? name : name.substr(0, dot);
  std::string control = dot == std::string::npos ? "" : name.substr(dot + 1);
  bool known = false;
  for (const char* w : kWindowClasses) known = known || window == w;
  if (!known) Fail("unknown window " + window);
  return {window, control};
}

// Returns the text a person sees on each kind of control. A canvas shows none. The return after
// the switch covers a value outside the listed kinds.
std::string ControlText(const fw::RectControl& c) {
  switch (c.Kind()) {
    case fw::ControlKind::Label:
      return static_cast<const fw::Label&>(c).Text();
    case fw::ControlKind::PushButton:
      return static_cast<const fw::PushButton&>(c).Caption();
    case fw::ControlKind::TextField:
      return static_cast<const fw::TextField&>(c).Text();
    case fw::ControlKind::PopupMenu:
      return static_cast<const fw::PopupMenu&>(c).Text();
    case fw::ControlKind::Canvas:
      return "";
  }
  return "";
}

// Always prints visible and bold. Focus appears only when set, index and rows only for popup
// menus, and tip only when non-empty. The quoted text comes last.
std::string ControlLine(const fw::Window& w, const fw::RectControl& c) {
  std::string line =
      w.ClassName() + "." + c.Name() + " visible=" + (c.Visible() ? "1" : "0") + " bold=" + (c.Bold() ? "1" : "0");
  if (c.HasFocus()) line += " focus=1";
  if (c.Kind() == fw::ControlKind::PopupMenu) {
    const auto& list = static_cast<const fw::PopupMenu&>(c);
    line += " index=" + std::to_string(list.ListIndex()) + " rows=" + std::to_string(list.ListCount());
  }
  if (!c.HelpTag().empty()) line += " tip=" + Quote(c.HelpTag());
  return line + " text=" + Quote(ControlText(c));
}

// Prints the type with the value, so text "5" and integer 5 differ in the output. Doubles get 17
// significant digits, so two different doubles never print alike.
std::string Describe(const fw::Variant& v) {
  switch (v.type()) {
    case fw::Variant::Type::Text:
      return "text " + Quote(v.StringValue());
    case fw::Variant::Type::Integer:
      return "integer " + std::to_string(v.IntegerValue());
    default: {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.17g", v.DoubleValue());
      return std::string("number ") + buf;
    }
  }
}

// Holds at most one run of the program. Settings commands write the settings file before or
// between runs. start creates the headless backend and runs startup. Actions go through Act.
// EndRun ends a run on quit or when the driver is destroyed.
class Driver {
 public:
  explicit Driver(fs::path config) : config_(std::move(config)) {}
  ~Driver() { EndRun(); }

  // The command is the text up to the first blank. Everything after that blank is passed on as it
  // is.
  void Execute(const std::string& line) {
    std::string command = line;
    std::string rest;
    size_t blank = line.find(' ');
    if (blank != std::string::npos) {
      command = line.substr(0, blank);
      rest = line.substr(blank + 1);
    }
    if (command == "settings") return Settings(rest);
    if (command == "settings-bytes") return WriteSettingsFile(Unescape(rest));
    if (command == "start") return Start();
    if (command == "show") return Show(rest);
    if (command == "eval") return Eval(rest);
    if (command == "select" || command == "press" || command == "type" || command == "paste" || command == "key" ||
        command == "enter" || command == "leave") {
      Act(command, rest);
      // An action that makes the program quit ends the run at once, so a later "start" can begin a
      // new one.
      if (backend_ && backend_->QuitCalled()) EndRun();
      fw::Windows::CollectClosed();
      return;
    }
    Fail("unknown command " + command);
  }

 private:
  // The one settings file of this driver's private folder. settings and settings-bytes write it,
  // and "show file" reads it.
  fs::path SettingsFile() const { return config_ / "VelmoraSoftware" / "QuendrixINI.txt"; }

  void WriteSettingsFile(const std::string& bytes) {
    fs::create_directories(SettingsFile().parent_path());
    std::ofstream out(SettingsFile(), std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  // Each '|' separates lines, and every part gets a "\n". "a|b" writes "a\nb\n", and "a|" writes
  // only "a\n", because getline yields no trailing empty part. An empty rest writes an empty file.
  void Settings(const std::string& rest) {
    std::string bytes;
    std::stringstream in(rest);
    std::string part;
    while (std::getline(in, part, '|')) bytes += part + "\n";
    WriteSettingsFile(bytes);
  }

  // The backend exists before startup so the program sees it. Events print as they happen and are
  // flushed so they interleave with the other output. running_ is set before InitProgram so that a
  // quit during startup still reaches EndProgram through EndRun.
  void Start() {
    if (running_) Fail("the program is already running");
    backend_ = std::make_unique<fw::HeadlessBackend>();
    backend_->on_event = [](const std::string& kind, const std::string& text) {
      if (kind == "msgbox") std::cout << "msgbox " << Quote(text) << "\n";
      if (kind == "launch") std::cout << "launch " << text << "\n";
      if (kind == "quit") std::cout << "quit\n";
      std::cout.flush();
    };
    running_ = true;
    InitProgram();
    RegisterMainWindow();
    StartProgram();
    if (backend_->QuitCalled()) EndRun();
  }

  // Does nothing when no run is active, so the destructor after a quit is harmless. The backend
  // goes only after EndProgram has run.
  void EndRun() {
    if (!running_) return;
    EndProgram();
    running_ = false;
    backend_.reset();
  }

  // Refuses what a person could not use: a window that is absent or not shown, an unknown control,
  // or a hidden or disabled one. Each refusal ends the script.
  fw::RectControl& UsableControl(const std::string& name) {
    auto [window_name, control_name] = SplitName(name);
    fw::Window* w = fw::Windows::Existing(window_name);
    if (!w || !w->IsShown()) Fail("window " + window_name + " is not shown");
    fw::RectControl* c = w->Find(control_name);
    if (!c) Fail("unknown control " + name);
    if (!c->Visible() || !c->Enabled()) Fail("control " + name + " cannot be used (hidden or disabled)");
    return *c;
  }

  // The kind is checked before the static_cast, so the cast only ever reaches a control of that
  // kind.
  template <class T>
  T& UsableAs(const std::string& name, fw::ControlKind kind, const char* what) {
    fw::RectControl& c = UsableControl(name);
    if (c.Kind() != kind) Fail(name + " is not " + what);
    return static_cast<T&>(c);
  }

  // rest splits at its first blank into the control name and the text, so the text may itself
  // contain blanks.
  void Act(const std::string& command, const std::string& rest) {
    std::string name = rest;
    std::string text;
    size_t blank = rest.find(' ');
    if (blank != std::string::npos) {
      name = rest.substr(0, blank);
      text = rest.substr(blank + 1);
    }
    if (command == "press") {
      UsableAs<fw::PushButton>(name, fw::ControlKind::PushButton, "a button").Press();
    } else if (command == "select") {
      auto& list = UsableAs<fw::PopupMenu>(name, fw::ControlKind::PopupMenu, "a list");
      int32_t row = -1;
      // "#N" picks a row by index, so "#0" is the first row. Any other text must equal a row
      // exactly, and with duplicate rows the last match wins. A bare "#" is treated as text.
      if (text.size() > 1 && text[0] == '#' && fw::IsNumeric(text.substr(1))) {
        row = static_cast<int32_t>(fw::Val(text.substr(1)));
        if (row < 0 || row >= list.ListCount()) Fail(name + " has no row " + text);
      } else {
        for (int32_t i = 0; i < list.ListCount(); ++i) {
          if (list.List(i) == text) row = i;
        }
        if (row < 0) Fail(name + " has no row " + Quote(text));
      }
      list.UserSelect(row);
    } else {
      auto& field = UsableAs<fw::TextField>(name, fw::ControlKind::TextField, "a text field");
      fw::Window& window = field.Owner();
      // leave needs the focus and moves it on with Tab, as a person would.
      if (command == "leave") {
        if (!field.HasFocus()) Fail(name + " does not have the focus");
        window.UserTab();
        return;
      }
      // key and enter work on read-only fields because they change no text. Typing and pasting do
      // not.
      if (field.ReadOnly() && command != "key" && command != "enter") Fail(name + " is read-only");
      if (command == "key") {
        // Raises only a key release with an empty key. No edit is made.
        field.UserKeyUp("");
      } else if (command == "enter") {
        person::Return(field);
      } else if (command == "paste" || text.empty()) {
        person::Paste(field, text, /*over_all=*/true);
      } else {
        // Typing stops after any key that makes the program quit, so no later key reaches a
        // program that has quit.
        person::Type(field, text, person::SelectAll::ByMouse, [this](const std::function<void()>& event) {
          event();
          return running_ && !backend_->QuitCalled();
        });
      }
    }
  }

  // "modCamera" and "file" are special. A name ending in " rows" lists a popup's rows. A window
  // that does not exist prints "none", but a control of one fails. Unlike actions, show does not
  // need the window to be shown.
  void Show(const std::string& what) {
    if (what == "modCamera") return ShowModule();
    if (what == "file") return ShowFile();
    std::string name = what;
    bool rows = false;
    if (what.size() > 5 && what.compare(what.size() - 5, 5, " rows") == 0) {
      name = what.substr(0, what.size() - 5);
      rows = true;
    }
    auto [window_name, control_name] = SplitName(name);
    fw::Window* w = fw::Windows::Existing(window_name);
    if (control_name.empty()) {
      if (rows) Fail("a window has no rows");
      if (!w) {
        std::cout << "window " << window_name << " none\n";
        return;
      }
      std::cout << "window " << window_name << " visible=" << (w->IsShown() ? 1 : 0)
                << " title=" << Quote(w->Properties().title) << "\n";
      for (const auto& c : w->Controls()) std::cout << ControlLine(*w, *c) << "\n";
      return;
    }
    if (!w) Fail("window " + window_name + " does not exist");
    fw::RectControl* c = w->Find(control_name);
    if (!c) Fail("unknown control " + name);
    if (!rows) {
      std::cout << ControlLine(*w, *c) << "\n";
      return;
    }
    if (c->Kind() != fw::ControlKind::PopupMenu) Fail(name + " is not a list");
    const auto& list = static_cast<const fw::PopupMenu&>(*c);
    for (int32_t i = 0; i < list.ListCount(); ++i) std::cout << "row " << i << " " << Quote(list.List(i)) << "\n";
  }

  // Array entries print only when non-empty or non-zero, each with its index. LangID, ffMax and
  // the scalar values always print.
  void ShowModule() {
    const ModCamera& m = modCamera;
    for (size_t i = 0; i < m.camINI.size(); ++i) {
      if (!m.camINI[i].empty()) std::cout << "camINI(" << i << ")=" << Quote(m.camINI[i]) << "\n";
    }
    for (int i = 0; i < ModCamera::kLangTexts; ++i) {
      for (int j = 0; j < ModCamera::kLangColumns; ++j) {
        if (!m.Lang[i][j].empty()) std::cout << "Lang(" << i << "," << j << ")=" << Quote(m.Lang[i][j]) << "\n";
      }
    }
    std::cout << "LangID=" << m.LangID << "\n";
    for (int i = 0; i < ModCamera::kFormatSlots; ++i) {
      if (!m.ffName[i].empty()) std::cout << "ffName(" << i << ")=" << Quote(m.ffName[i]) << "\n";
    }
    for (int i = 0; i < ModCamera::kFormatSlots; ++i) {
      if (m.ffWidth[i] != 0) std::cout << "ffWidth(" << i << ")=" << Number(m.ffWidth[i]) << "\n";
    }
    for (int i = 0; i < ModCamera::kFormatSlots; ++i) {
      if (m.ffHeight[i] != 0) std::cout << "ffHeight(" << i << ")=" << Number(m.ffHeight[i]) << "\n";
    }
    for (int i = 0; i < ModCamera::kFormatSlots; ++i) {
      if (!m.ffFocLen[i].empty()) std::cout << "ffFocLen(" << i << ")=" << Quote(m.ffFocLen[i]) << "\n";
    }
    std::cout << "ffMax=" << m.ffMax << "\n";
    // The integer fields become doubles here so they print through Number like the others.
    const std::pair<const char*, double> values[] = {
        {"sngWide", m.sngWide},
        {"sngHigh", m.sngHigh},
        {"sngDiagonal", m.sngDiagonal},
        {"sngEnlargeFactor", m.sngEnlargeFactor},
        {"sngResolution", m.sngResolution},
        {"intMinFocLen", m.intMinFocLen},
        {"intMaxFocLen", m.intMaxFocLen},
        {"sngDist", m.sngDist},
        {"sngHFDistance", m.sngHFDistance},
        {"sngNearFocus", m.sngNearFocus},
        {"sngFarFocus", m.sngFarFocus},
        {"sngTotalDepth", m.sngTotalDepth},
        {"sngImageWidth", m.sngImageWidth},
        {"sngImageHeight", m.sngImageHeight},
        {"sngAngleofView", m.sngAngleofView},
    };
    for (const auto& [name, v] : values) std::cout << name << "=" << Number(v) << "\n";
  }

  // A missing file, or a folder in its place, prints "no file". Each \n, \r or \r\n ends a line,
  // so "a\r\nb\rc" prints a, b and c. Text after the last line end still counts, but no empty line
  // follows a final terminator: "a\n" is one line, while "a\n\n" is two.
  void ShowFile() {
    auto item = std::make_shared<fw::FolderItem>(SettingsFile());
    if (!item->Exists() || item->IsFolder()) {
      std::cout << "no file\n";
      return;
    }
    std::ifstream in(SettingsFile(), std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < all.size(); ++i) {
      char c = all[i];
      if (c == '\n' || c == '\r') {
        lines.push_back(cur);
        cur.clear();
        if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n') ++i;
      } else {
        cur += c;
      }
    }
    if (!cur.empty()) lines.push_back(cur);
    for (size_t i = 0; i < lines.size(); ++i) std::cout << "line " << i + 1 << " " << Quote(lines[i]) << "\n";
  }

  // Calls the engine functions directly, so it works without "start".
  void Eval(const std::string& rest) {
    std::string what = rest;
    std::string arg;
    size_t blank = rest.find(' ');
    if (blank != std::string::npos) {
      what = rest.substr(0, blank);
      arg = rest.substr(blank + 1);
    }
    if (what == "ImperialFeet") {
      std::cout << Describe(engine::ImperialFeet(static_cast<float>(fw::CDbl(arg)))) << "\n";
    } else if (what == "DecimalFeet") {
      std::cout << Describe(engine::DecimalFeet(fw::Variant(arg))) << "\n";
    } else if (what == "CNum") {
      std::cout << Describe(engine::CNum(fw::Variant(arg))) << "\n";
    } else if (what == "optics") {
      std::istringstream in(arg);
      std::string words[6];
      for (auto& w : words) {
        // Needs six numeric words. Any words after the sixth are ignored.
        if (!(in >> w) || !fw::IsNumeric(w)) Fail("eval optics needs ROW RES C F N D");
      }
      int row = fw::ToInt32(fw::Val(words[0]));
      // Rows are counted from 1 in scripts; DeriveFormat takes row - 1.
      if (row < 1 || row > 50) Fail("format row must be 1 to 50");
      // Loads the format table only while ffMax is 0, that is, before anything has filled it.
      if (modCamera.ffMax == 0) engine::SetffData(modCamera);
      engine::DeriveFormat(modCamera, row - 1);
      engine::DeriveResolution(modCamera, fw::ToInt32(fw::Val(words[1])));
      bool finite = engine::OpticalCalculations(
          modCamera, static_cast<float>(fw::Val(words[2])), static_cast<float>(fw::Val(words[3])),
          static_cast<float>(fw::Val(words[4])), static_cast<float>(fw::Val(words[5])));
      const ModCamera& m = modCamera;
      std::cout << "sngAngleofView=" << Number(m.sngAngleofView) << " sngHFDistance=" << Number(m.sngHFDistance)
                << " sngNearFocus=" << Number(m.sngNearFocus) << " sngFarFocus=" << Number(m.sngFarFocus)
                << " sngTotalDepth=" << Number(m.sngTotalDepth) << " sngImageWidth=" << Number(m.sngImageWidth)
                << " sngImageHeight=" << Number(m.sngImageHeight) << " finite=" << (finite ? 1 : 0) << "\n";
    } else {
      Fail("unknown eval " + what);
    }
  }

  fs::path config_;
  std::unique_ptr<fw::HeadlessBackend> backend_;
  bool running_ = false;
};

}  // namespace

// Reads the script from the file named by the first argument, else from standard input. A file
// that cannot be opened gives status 2 before anything runs.
int main(int argc, char** argv) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (argc > 1) {
    file.open(argv[1]);
    if (!file) {
      std::cout << "error: cannot read " << argv[1] << "\n";
      return 2;
    }
    in = &file;
  }

  // Each run of the driver has a settings folder of its own, whatever the
  // environment names: runs side by side must not share a settings file, and
  // none may write a person's own.
  std::optional<PrivateSettingsFolder> settings;
  try {
    settings.emplace();
  } catch (const std::exception& e) {
    std::cout << "error: " << e.what() << "\n";
    return 2;
  }

  int status = 0;
  {
    Driver driver(settings->Path());
    std::string line;
    try {
      while (std::getline(*in, line)) {
        // Strips the \r of CRLF scripts. Blank lines and lines whose first non-blank character is
        // '#' are skipped. Leading blanks are not removed before Execute, so "  start" fails as an
        // unknown command.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        driver.Execute(line);
        std::cout.flush();
      }
    } catch (const ScriptError& e) {
      // The first failing command stops the script. The run it left open ends when the driver is
      // destroyed.
      std::cout << "error: " << e.what << "\n";
      status = 2;
    } catch (const std::exception& e) {
      std::cout << "error: uncaught exception: " << e.what() << "\n";
      status = 2;
    }
  }
  return status;
}
