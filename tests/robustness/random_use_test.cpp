// A seeded random person on the whole program (headless backend): picks in
// every list, typing of awkward texts into every field, values within their
// limits typed digit by digit and finished with Return, Tab out of a field,
// presses of every button, "<--" and OK, changes of units and language in the
// settings window. After every event the windows must still make sense, and a
// value typed within its limits must end in its field as typed. Each seed runs in a
// child process, so that a crash or a sanitizer report is caught like any
// other failure; a failure is shrunk by deleting actions and printed as a
// script for quendrix-scenario. No handler of a hidden or disabled control
// may run on a person's action.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup.h"
#include "engine/engine.h"
#include "engine/modcamera.h"
#include "framework/app.h"
#include "framework/controls.h"
#include "framework/headless.h"
#include "framework/numtext.h"
#include "framework/window.h"
#include "mainwindow/frmcameramain.h"
#include "tests/support/person.h"
#include "tests/support/settings_folder.h"

#ifdef QX_SANITIZED
#include <sanitizer/lsan_interface.h>
#endif

namespace {

#ifdef QX_SANITIZED
constexpr int kActionsPerSeed = 5000;
#else
constexpr int kActionsPerSeed = 20000;
#endif
// A person's single event (a pick, a press, one typed character) may bring up
// a few range messages; more than this is a message storm.
constexpr int kMaxBoxesPerEvent = 10;
// Past this many boxes in one event the program is taken to be in an endless
// message loop and the event is broken off.
constexpr int kEndlessBoxes = 1000;
// Shrinking stops after this many replays and prints the shortest list so far.
constexpr int kMaxReplays = 1500;

// Exit statuses of a child run.
constexpr int kChildFailed = 3;
constexpr int kChildNotReplayable = 4;

// --- Actions, as quendrix-scenario lines ------------------------------------

struct Action {
  enum class Kind { Start, Select, Press, Type, Paste, Enter, Leave };
  Kind kind = Kind::Start;
  std::string control;  // WINDOW.CONTROL
  int32_t row = 0;
  std::string text;
};

std::string Line(const Action& a) {
  switch (a.kind) {
    case Action::Kind::Start:
      return "start";
    case Action::Kind::Select:
      return "select " + a.control + " #" + std::to_string(a.row);
    case Action::Kind::Press:
      return "press " + a.control;
    case Action::Kind::Type:
      return "type " + a.control + (a.text.empty() ? "" : " " + a.text);
    case Action::Kind::Paste:
      return "paste " + a.control + (a.text.empty() ? "" : " " + a.text);
    case Action::Kind::Enter:
      return "enter " + a.control;
    case Action::Kind::Leave:
      return "leave " + a.control;
  }
  return "";
}

std::optional<Action> ParseLine(const std::string& line) {
  Action a;
  size_t blank = line.find(' ');
  std::string command = line.substr(0, blank);
  std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
  size_t second = rest.find(' ');
  a.control = rest.substr(0, second);
  std::string arg = second == std::string::npos ? "" : rest.substr(second + 1);
  if (command == "start") {
    a.kind = Action::Kind::Start;
    a.control.clear();
  } else if (command == "select" && arg.size() > 1 && arg[0] == '#') {
    a.kind = Action::Kind::Select;
    a.row = std::stoi(arg.substr(1));
  } else if (command == "press") {
    a.kind = Action::Kind::Press;
  } else if (command == "type" || command == "paste") {
    a.kind = command == "type" ? Action::Kind::Type : Action::Kind::Paste;
    a.text = arg;
  } else if (command == "enter" || command == "leave") {
    a.kind = command == "enter" ? Action::Kind::Enter : Action::Kind::Leave;
  } else {
    return std::nullopt;
  }
  return a;
}

// --- The forms a result label may hold --------------------------------------

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string_view WithoutMinus(std::string_view s) {
  if (!s.empty() && s[0] == '-') s.remove_prefix(1);
  return s;
}

// "12.34 m", "-0.50 m"
bool IsMetres(std::string_view t) {
  if (!t.ends_with(" m")) return false;
  t = WithoutMinus(t.substr(0, t.size() - 2));
  size_t point = t.find('.');
  return point != std::string_view::npos && AllDigits(t.substr(0, point)) && t.size() - point == 3 &&
         AllDigits(t.substr(point + 1));
}

// "5'7 1/2", "12'4", "6'", "-1'6": the half inch only below 10 feet, inches
// 0 to 11.
bool IsFeetAndInches(std::string_view t) {
  size_t apostrophe = t.find('\'');
  if (apostrophe == std::string_view::npos) return false;
  std::string_view feet = t.substr(0, apostrophe);
  std::string_view rest = t.substr(apostrophe + 1);
  if (!AllDigits(WithoutMinus(feet))) return false;
  if (rest.empty()) return true;
  bool half = rest.ends_with(" 1/2");
  if (half) {
    rest.remove_suffix(4);
    if (fw::CDbl(feet) >= 10) return false;
  }
  return AllDigits(rest) && rest.size() <= 2 && fw::CDbl(rest) <= 11 && (rest.size() == 1 || rest[0] != '0');
}

// "47°"
bool IsAngle(std::string_view t) {
  return t.ends_with("°") && AllDigits(WithoutMinus(t.substr(0, t.size() - std::string_view("°").size())));
}

bool IsInfinityWord(std::string_view t) {
  for (const char* word : {"Infinity", "Infinité", "Infinito", "Unendlich"}) {
    if (t == word) return true;
  }
  return false;
}

bool IsResultText(std::string_view label, std::string_view t) {
  if (t == "------") return true;
  if (label == "lblAOV") return IsAngle(t);
  return IsMetres(t) || IsFeetAndInches(t) || IsInfinityWord(t);
}

// --- Texts a person might type ----------------------------------------------

using Rng = std::mt19937_64;

size_t Below(Rng& rng, size_t n) { return static_cast<size_t>(rng() % n); }

const std::vector<std::string>& AwkwardTexts() {
  // clang-format off
  static const std::vector<std::string> texts = {
      // Empty, signs, points and commas.
      "", "0", "-0", "+0", "00", "0.0", ".5", "5.", "-", "+", "--5", "+-5", ".", ",", "1,5", "0,03", "1.000,5",
      "1.2.3", "1 000", "\t3", "  12  ", "-3",
      // Exponents and numbers beyond every range.
      "1e308", "-1e308", "1e309", "1e-320", "1e-400", "2e-5", "1E3", "1e", "1e+", "e5", "99999999999",
      "-99999999999", "2147483647", "2147483648", "-2147483649", "9223372036854775808",
      "340282346638528859811704183484516925440", "1" + std::string(400, '0'), "0." + std::string(400, '0') + "1",
      "nan", "NaN", "inf", "-inf", "Infinity", "0x10",
      // Feet and inches, well and badly formed.
      "1/2", "7 1/2", "5'7 1/2", "'6", "12'", "330'", "330'0", "331'", "0'0", "0'", "'", "''", "5''", "5'7'3",
      "-5'6", "5'-6", "5' 7", " 5'7", "5'7 ", "5'7 1/2 1/2", "9'11 1/2", "10'", "10'11 1/2", "1e3'", "5'1e3",
      "5'99999999999", "99999999999'", "5'7.5", "5,5'6,5",
      // Words, accents and digits of other scripts.
      "f5.6", "50mm", "Man", "Auto", "é", "àéîõü", "Ünendlich", "Infinité", "30°", "１２", "½", "٣", "五", "🙂",
      // The limits of the checks and their neighbours.
      "0.0000", "0.0001", "0.0666", "0.0667", "0.0167", "0.0166", "0.0077", "0.002", "2478.9", "2479", "100",
      "100.01", "0.1", "0.25", "5", "50", "1000", "3000"};
  // clang-format on
  return texts;
}

std::string Decimals(Rng& rng, double v) {
  const char* patterns[] = {"0", "0.00", "0.000", "0.0000"};
  return fw::Format(v, patterns[Below(rng, std::size(patterns))]);
}

// A value in the field's own range, give or take.
std::string PlausibleText(Rng& rng, const std::string& control) {
  double unit = static_cast<double>(rng() % 1000000) / 1000000.0;
  if (control.ends_with("txtFocLen")) return Decimals(rng, unit * 3500);
  if (control.ends_with("txtCOC")) return Decimals(rng, unit * 0.1);
  if (modCamera.camINI[1] == "feet" || Below(rng, 4) == 0) {
    std::string t = std::to_string(Below(rng, 400)) + "'";
    if (Below(rng, 5) != 0) t += std::to_string(Below(rng, 12));
    if (Below(rng, 3) == 0) t += " 1/2";
    return t;
  }
  return Decimals(rng, unit * 150);
}

std::string JunkText(Rng& rng) {
  static const char* pieces[] = {"0", "1", "2", "3", "4", "5", "6",    "7",  "8",  "9",  "0", "1",
                                 "5", "9", ".", ",", "-", "+", "e",    "E",  "'",  " ",  "/", "1/2",
                                 "a", "x", "é", "ß", "°", "½", "🙂", "\t", "\"", "\\", "#", "%"};
  std::string t;
  for (size_t n = Below(rng, 16); n > 0; --n) t += pieces[Below(rng, std::size(pieces))];
  return t;
}

std::string RandomText(Rng& rng, const std::string& control) {
  size_t r = Below(rng, 100);
  if (r < 40) return AwkwardTexts()[Below(rng, AwkwardTexts().size())];
  if (r < 75) return PlausibleText(rng, control);
  return JunkText(rng);
}

// --- Values within their limits ---------------------------------------------

// The main window's shortest manual distance, a property the window keeps to
// itself. A member pointer named through a class derived from it may read it.
struct MinimumFocusReader : frmCameraMain {
  static double Of(const frmCameraMain& w) { return (w.*(&MinimumFocusReader::sngMinimumFocus)).DoubleValue(); }
};

// Whether `text` in the field is a value its range check lets stand (the
// check's own comparisons), in the field's manual mode.
bool WithinLimits(const frmCameraMain& w, const fw::TextField& field, const std::string& text) {
  if (&field == w.txtFocLen) {
    if (w.cboFocLen->Text() != "Man" || !fw::IsNumeric(text)) return false;
    const double v = fw::Floor(fw::CDbl(text));
    return v >= modCamera.intMinFocLen && v <= modCamera.intMaxFocLen;
  }
  if (&field != w.txtDist || w.cboDistance->Text() != "Man") return false;
  const float min_s = static_cast<float>(MinimumFocusReader::Of(w));
  if (modCamera.camINI[1] == "metres") {
    return fw::IsNumeric(text) && static_cast<float>(fw::CDbl(text)) >= min_s &&
           fw::CDbl(text) <= engine::kMaxDistanceMetres;
  }
  if (modCamera.camINI[1] == "feet") {
    const float feet = engine::DecimalFeet(text).SingleValue();
    return feet >= min_s / engine::kMetresPerFoot && feet <= engine::kMaxDistanceFeet;
  }
  return false;
}

// A value for the field within its limits, as a person types it: a focal
// length in whole or half millimetres, a distance in metres with up to two
// decimals or in feet and inches; "" when none comes to hand.
std::string ValueWithinLimits(Rng& rng, const frmCameraMain& w, const fw::TextField& field) {
  const double unit = static_cast<double>(rng() % 1000000) / 1000000.0;
  std::string text;
  if (&field == w.txtFocLen) {
    const double low = modCamera.intMinFocLen;
    const double high = std::min<double>(modCamera.intMaxFocLen, 3000);
    text = fw::Format(low + unit * (high - low), "0");
    if (Below(rng, 2) == 0) text += ".5";
  } else if (modCamera.camINI[1] == "feet") {
    const double low = MinimumFocusReader::Of(w) / engine::kMetresPerFoot;
    text = engine::ImperialFeet(static_cast<float>(low + unit * (engine::kMaxDistanceFeet - low))).StringValue();
  } else {
    const double low = MinimumFocusReader::Of(w);
    text = fw::Format(low + unit * (engine::kMaxDistanceMetres - low), Below(rng, 2) == 0 ? "0.00" : "0");
  }
  return WithinLimits(w, field, text) ? text : "";
}

// --- Handlers that a person's action reaches ---------------------------------

// A person's action raises the handler of the control acted on (a press, a
// pick, an edit, a key), and that handler may raise others, nested. The
// outermost one must belong to a control that is shown and enabled when it
// runs: a real window has nothing to click where a control was hidden, also
// when finishing the entry in progress hid it just before.
int g_handler_depth = 0;
std::string g_hidden_handler;  // the first outermost handler of a hidden or disabled control

template <class... Args>
struct GuardedHandler {
  fw::RectControl* control;
  std::function<void(Args...)> inner;
  bool raised_by_person;  // false for EntryFinished, which is no action on its control

  void operator()(Args... args) const {
    if (raised_by_person && g_handler_depth == 0 && g_hidden_handler.empty() &&
        !(control->Visible() && control->Enabled())) {
      g_hidden_handler = control->Owner().ClassName() + "." + control->Name() +
                         (control->Visible() ? " is disabled" : " is hidden") + ", yet its handler ran";
    }
    struct Depth {
      Depth() { ++g_handler_depth; }
      ~Depth() { --g_handler_depth; }
    } depth;
    inner(args...);
  }
};

template <class... Args>
void Guard(fw::RectControl& control, std::function<void(Args...)>& handler, bool raised_by_person) {
  if (!handler || handler.template target<GuardedHandler<Args...>>()) return;
  GuardedHandler<Args...> guarded{&control, std::move(handler), raised_by_person};
  handler = std::move(guarded);
}

// Puts every handler of the window's controls under watch (once).
void GuardHandlers(fw::Window& w) {
  for (const auto& c : w.Controls()) {
    if (c->Kind() == fw::ControlKind::PushButton) {
      Guard(*c, static_cast<fw::PushButton&>(*c).Action, true);
    } else if (c->Kind() == fw::ControlKind::PopupMenu) {
      Guard(*c, static_cast<fw::PopupMenu&>(*c).Change, true);
    } else if (c->Kind() == fw::ControlKind::TextField) {
      auto& field = static_cast<fw::TextField&>(*c);
      Guard(*c, field.TextChange, true);
      Guard(*c, field.KeyUp, true);
      Guard(*c, field.EntryFinished, false);
    }
  }
}

// --- One run of the program, as a person uses it (inside a child) -----------

struct Failure {
  std::string key;   // what kind of failure: shrinking keeps it
  std::string what;  // for the person reading the report
};

struct EndlessMessages {};

class Person {
 public:
  ~Person() { End(); }

  // Carries out the action; false when a person could not do it now. A typed
  // text is cut where the field went out of reach, so `a` then holds what was
  // really typed.
  bool Do(Action& a, std::optional<Failure>& failure) {
    if (a.kind == Action::Kind::Start) {
      if (running_) return false;
      failure = Event([this] { Start(); });
      return true;
    }
    fw::RectControl* c = Usable(a.control);
    if (!c) return false;
    switch (a.kind) {
      case Action::Kind::Select: {
        auto* list = c->Kind() == fw::ControlKind::PopupMenu ? static_cast<fw::PopupMenu*>(c) : nullptr;
        if (!list || a.row < 0 || a.row >= list->ListCount()) return false;
        failure = Event([list, &a] { list->UserSelect(a.row); });
        break;
      }
      case Action::Kind::Press:
        if (c->Kind() != fw::ControlKind::PushButton) return false;
        failure = Event([c] { static_cast<fw::PushButton*>(c)->Press(); });
        break;
      case Action::Kind::Type:
      case Action::Kind::Paste:
        if (c->Kind() != fw::ControlKind::TextField || static_cast<fw::TextField*>(c)->ReadOnly()) return false;
        failure = Typing(*static_cast<fw::TextField*>(c), a);
        break;
      case Action::Kind::Enter:
        if (c->Kind() != fw::ControlKind::TextField) return false;
        failure = Return(*static_cast<fw::TextField*>(c));
        break;
      case Action::Kind::Leave:
        if (c->Kind() != fw::ControlKind::TextField || !c->HasFocus()) return false;
        failure = Event([c] { c->Owner().UserTab(); });
        break;
      case Action::Kind::Start:
        break;
    }
    last_ = a;
    fw::Windows::CollectClosed();
    return true;
  }

  Action Next(Rng& rng) const {
    Action a;
    if (!running_) return a;
    fw::Window* w = Shown();
    if (!w) return a;
    // A value typed within its limits is finished with Return.
    if (std::exchange(enter_next_, false) && last_.kind == Action::Kind::Type && Usable(last_.control)) {
      a.kind = Action::Kind::Enter;
      a.control = last_.control;
      return a;
    }
    std::vector<fw::RectControl*> lists, fields, buttons;
    for (const auto& c : w->Controls()) {
      if (!c->Visible() || !c->Enabled()) continue;
      if (c->Kind() == fw::ControlKind::PopupMenu && static_cast<fw::PopupMenu&>(*c).ListCount() > 0) {
        lists.push_back(c.get());
      } else if (c->Kind() == fw::ControlKind::TextField && !static_cast<fw::TextField&>(*c).ReadOnly()) {
        fields.push_back(c.get());
      } else if (c->Kind() == fw::ControlKind::PushButton && c->Name() != "cmdQuit" && c->Name() != "cmdOK" &&
                 c->Name() != "CallMain") {
        buttons.push_back(c.get());
      }
    }
    const bool settings = w->ClassName() == "frmAbout";
    const std::string leave = settings ? "cmdOK" : "CallMain";
    size_t r = Below(rng, 1000);
    auto press = [&](const std::string& name) {
      a.kind = Action::Kind::Press;
      a.control = w->ClassName() + "." + name;
      return a;
    };
    // Quit now and then: the next action starts a new run.
    if (r < 3 && Usable(w->ClassName() + ".cmdQuit")) return press("cmdQuit");
    if ((settings ? r < 250 : r < 25) && Usable(w->ClassName() + "." + leave)) return press(leave);
    // Typing where a field is shown; where none is, a pick, which may well
    // open one.
    if (!settings && r >= 650 && !buttons.empty()) return press(buttons[Below(rng, buttons.size())]->Name());
    if (!settings && r >= 300 && !fields.empty()) {
      auto* field = static_cast<fw::TextField*>(fields[Below(rng, fields.size())]);
      a.control = w->ClassName() + "." + field->Name();
      if (field->HasFocus() && Below(rng, 20) == 0) {
        a.kind = Action::Kind::Leave;
        return a;
      }
      a.kind = Below(rng, 10) == 0 ? Action::Kind::Paste : Action::Kind::Type;
      a.text = RandomText(rng, a.control);
      if (a.kind == Action::Kind::Type && Below(rng, 4) == 0) {
        const std::string within = ValueWithinLimits(rng, static_cast<const frmCameraMain&>(*w), *field);
        if (!within.empty()) {
          a.text = within;
          enter_next_ = true;
        }
      }
      return a;
    }
    auto* list = static_cast<fw::PopupMenu*>(lists[Below(rng, lists.size())]);
    a.kind = Action::Kind::Select;
    a.control = w->ClassName() + "." + list->Name();
    a.row = static_cast<int32_t>(Below(rng, static_cast<size_t>(list->ListCount())));
    // The manual rows open the fields: a person goes there often.
    if (Below(rng, 2) == 0) {
      for (int32_t i = 0; i < list->ListCount(); ++i) {
        if (list->List(i) == "Man") a.row = i;
      }
    }
    return a;
  }

  // The invariants of a running program; nullopt when they hold.
  std::optional<Failure> Check() const {
    if (!running_) return std::nullopt;
    fw::Window* about = Live("frmAbout");
    auto* main = dynamic_cast<frmCameraMain*>(Live("frmCameraMain"));
    int shown = (about && about->IsShown()) + (main && main->IsShown());
    if (shown != 1) return Failure{"windows", std::to_string(shown) + " windows shown (one expected)"};
    if (!main) return std::nullopt;
    if (main->txtHFDist->Visible() && main->txtDist->Visible()) {
      return Failure{"fields", "txtHFDist and txtDist are both visible"};
    }
    for (const fw::Label* l :
         {main->lblAOV, main->lblNearFoc, main->lblFarFoc, main->lblDepth, main->lblWidth, main->lblHeight}) {
      if (!IsResultText(l->Name(), l->Text())) {
        return Failure{"label " + l->Name(), l->Name() + " shows \"" + l->Text() + "\""};
      }
    }
    return std::nullopt;
  }

 private:
  static fw::Window* Live(const std::string& name) {
    fw::Window* w = fw::Windows::Existing(name);
    return w && !w->IsClosed() ? w : nullptr;
  }

  static fw::Window* Shown() {
    for (const char* name : {"frmCameraMain", "frmAbout"}) {
      fw::Window* w = Live(name);
      if (w && w->IsShown()) return w;
    }
    return nullptr;
  }

  // A visible, enabled control of a shown window, or nullptr.
  fw::RectControl* Usable(const std::string& name) const {
    if (!running_) return nullptr;
    size_t dot = name.find('.');
    fw::Window* w = dot == std::string::npos ? nullptr : Live(name.substr(0, dot));
    if (!w || !w->IsShown()) return nullptr;
    fw::RectControl* c = w->Find(name.substr(dot + 1));
    return c && c->Visible() && c->Enabled() ? c : nullptr;
  }

  void Start() {
    backend_ = std::make_unique<fw::HeadlessBackend>();
    backend_->on_event = [this](const std::string& kind, const std::string& text) {
      if (kind != "msgbox") return;
      if (boxes_ < 3) first_boxes_ += " \"" + text + "\"";
      if (++boxes_ > kEndlessBoxes) throw EndlessMessages{};
    };
    running_ = true;
    InitProgram();
    RegisterMainWindow();
    StartProgram();
  }

  void End() {
    if (!running_) return;
    EndProgram();
    running_ = false;
    backend_.reset();
  }

  // One event of a person, with its message count and the checks after it.
  std::optional<Failure> Event(const std::function<void()>& event) {
    boxes_ = 0;
    first_boxes_.clear();
    // Windows built since the last event (the opening's own selections are
    // no person's) come under watch now.
    for (const char* name : {"frmAbout", "frmCameraMain"}) {
      if (fw::Window* w = Live(name)) GuardHandlers(*w);
    }
    g_hidden_handler.clear();
    try {
      event();
    } catch (const EndlessMessages&) {
      return Failure{"endless messages",
                     "more than " + std::to_string(kEndlessBoxes) + " message boxes, the first" + first_boxes_};
    } catch (const std::exception& e) {
      return Failure{"exception", std::string("an exception escaped: ") + e.what()};
    }
    if (boxes_ > kMaxBoxesPerEvent) {
      return Failure{"messages", std::to_string(boxes_) + " message boxes for one event, the first" + first_boxes_};
    }
    if (!g_hidden_handler.empty()) return Failure{"hidden control", g_hidden_handler};
    if (backend_ && backend_->QuitCalled()) End();
    return Check();
  }

  // As quendrix-scenario types and pastes; every click and every key is an
  // event of its own.
  std::optional<Failure> Typing(fw::TextField& field, Action& a) {
    if (a.kind == Action::Kind::Paste || a.text.empty()) {
      return Event([&] { person::Paste(field, a.text, /*over_all=*/true); });
    }
    std::optional<Failure> failure;
    a.text = person::Type(field, a.text, person::SelectAll::ByMouse, [&](const std::function<void()>& event) {
      failure = Event(event);
      return !failure && running_;
    });
    return failure;
  }

  // As quendrix-scenario's "enter". A value just typed within its limits,
  // digit by digit, must stand in the field as it was typed.
  std::optional<Failure> Return(fw::TextField& field) {
    auto* main = dynamic_cast<frmCameraMain*>(&field.Owner());
    const bool typed_within = main && last_.kind == Action::Kind::Type && last_.control == Name(field) &&
                              !last_.text.empty() && WithinLimits(*main, field, last_.text);
    if (auto failure = Event([&] { person::Return(field); })) return failure;
    if (typed_within && running_ && field.Text() != last_.text) {
      return Failure{"typed value", Name(field) + " typed as \"" + last_.text + "\" and finished with Return shows \"" +
                                        field.Text() + "\""};
    }
    return std::nullopt;
  }

  static std::string Name(const fw::RectControl& c) { return c.Owner().ClassName() + "." + c.Name(); }

  std::unique_ptr<fw::HeadlessBackend> backend_;
  bool running_ = false;
  int boxes_ = 0;
  std::string first_boxes_;
  // The action done last, as done (a typed text cut where typing stopped).
  Action last_;
  // The last action typed a value within its limits: Return comes next.
  mutable bool enter_next_ = false;
};

// --- Child runs and what the parent learns of them --------------------------

// Lines from a child: "A <action>" before it is done, "T <action>" when the
// typed text was cut (replaces the last), "F <key>\t<what>" for a failure.
void Emit(int fd, const std::string& line) {
  std::string out = line + "\n";
  for (size_t done = 0; done < out.size();) {
    ssize_t n = ::write(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ::_exit(97);
    done += static_cast<size_t>(n);
  }
}

struct Outcome {
  bool failed = false;
  bool replayable = true;
  Failure failure;
  std::vector<Action> actions;  // as done, the failing one last
};

// Runs actions in a child, on a fresh program with its own settings folder:
// `next` gives action i (from a seed's person, or from a list) or nothing at
// the end. The child stops at the first failure.
Outcome RunChild(const std::function<std::optional<Action>(const Person&, size_t)>& next, bool quiet) {
  const PrivateSettingsFolder settings;
  int fds[2];
  if (::pipe(fds) != 0) return {true, true, {"harness", "pipe failed"}, {}};
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    // Sanitizer reports of the shrinking's many replays would bury the one
    // that matters.
    if (quiet) {
      int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) ::dup2(null, 2);
    }
    int status = 0;
    {
      Person person;
      for (size_t i = 0;; ++i) {
        std::optional<Action> a = next(person, i);
        if (!a) break;
        Emit(fds[1], "A " + Line(*a));
        const std::string before = a->text;
        std::optional<Failure> failure;
        if (!person.Do(*a, failure)) {
          status = kChildNotReplayable;
          break;
        }
        if (a->text != before) Emit(fds[1], "T " + Line(*a));
        if (failure) {
          Emit(fds[1], "F " + failure->key + "\t" + failure->what);
          status = kChildFailed;
          break;
        }
      }
    }
#ifdef QX_SANITIZED
    if (status == 0 && __lsan_do_recoverable_leak_check() != 0) {
      Emit(fds[1], "F leak\tmemory leaked (see the report above)");
      status = kChildFailed;
    }
#endif
    ::_exit(status);
  }
  ::close(fds[1]);
  std::string all;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    all.append(buf, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  Outcome out;
  size_t from = 0;
  while (from < all.size()) {
    size_t end = all.find('\n', from);
    if (end == std::string::npos) break;
    std::string line = all.substr(from, end - from);
    from = end + 1;
    if (line.rfind("A ", 0) == 0 || line.rfind("T ", 0) == 0) {
      std::optional<Action> a = ParseLine(line.substr(2));
      if (!a) continue;
      if (line[0] == 'T' && !out.actions.empty()) out.actions.pop_back();
      out.actions.push_back(*a);
    } else if (line.rfind("F ", 0) == 0) {
      size_t tab = line.find('\t');
      out.failure = {line.substr(2, tab - 2), tab == std::string::npos ? "" : line.substr(tab + 1)};
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return out;
  if (WIFEXITED(status) && WEXITSTATUS(status) == kChildNotReplayable) {
    out.replayable = false;
    return out;
  }
  out.failed = true;
  if (!(WIFEXITED(status) && WEXITSTATUS(status) == kChildFailed)) {
    out.failure.key = "crash";
    out.failure.what = WIFSIGNALED(status) ? "the program died of signal " + std::to_string(WTERMSIG(status))
                                           : "the program ended with status " + std::to_string(WEXITSTATUS(status)) +
                                                 " (a sanitizer report, see above)";
  }
  return out;
}

Outcome RunSeed(uint64_t seed, int actions) {
  auto rng = std::make_shared<Rng>(seed);
  return RunChild(
      [rng, actions](const Person& p, size_t i) -> std::optional<Action> {
        if (i >= static_cast<size_t>(actions)) return std::nullopt;
        return p.Next(*rng);
      },
      false);
}

Outcome Replay(const std::vector<Action>& actions, bool quiet) {
  return RunChild(
      [&actions](const Person&, size_t i) -> std::optional<Action> {
        if (i >= actions.size()) return std::nullopt;
        return actions[i];
      },
      quiet);
}

// Deletes runs of actions as long as the same kind of failure still happens:
// halving runs first, then short runs until none can go (a quit, its start
// and the settings window's OK only go together). The first "start" stays.
std::vector<Action> Shrink(std::vector<Action> actions, const std::string& key, int* replays) {
  auto pass = [&](size_t chunk) {
    bool shorter = false;
    for (size_t at = 1; at < actions.size() && *replays < kMaxReplays;) {
      std::vector<Action> candidate(actions.begin(), actions.begin() + static_cast<std::ptrdiff_t>(at));
      const size_t end = std::min(at + chunk, actions.size());
      candidate.insert(candidate.end(), actions.begin() + static_cast<std::ptrdiff_t>(end), actions.end());
      ++*replays;
      Outcome o = Replay(candidate, true);
      if (o.replayable && o.failed && o.failure.key == key) {
        actions = o.actions;  // ends at the failure, typed texts as typed
        shorter = true;
      } else {
        at += chunk;
      }
    }
    return shorter;
  };
  for (size_t chunk = actions.size() / 2; chunk > 4; chunk /= 2) pass(chunk);
  for (bool shorter = true; shorter && *replays < kMaxReplays;) {
    shorter = false;
    for (size_t chunk = 4; chunk >= 1; --chunk) shorter = pass(chunk) || shorter;
  }
  return actions;
}

// clang-format off
constexpr const char* kEveryControl[] = {
    "frmAbout.cboDefRes", "frmAbout.cboDefFilmFormat", "frmAbout.cboDefUnits #1", "frmAbout.cboDefLang #1",
    "frmAbout.cboDefLang #2", "frmAbout.cboDefLang #3", "frmAbout.cboDefLang #4", "frmAbout.cmdOK",
    "frmCameraMain.cboDistance", "frmCameraMain.cboAperture", "frmCameraMain.cboFocLen",
    "frmCameraMain.cboFilmFormat", "frmCameraMain.cboResolution", "frmCameraMain.cboCOC", "frmCameraMain.txtFocLen",
    "frmCameraMain.txtCOC", "frmCameraMain.txtDist", "frmCameraMain.cmdApHalf", "frmCameraMain.cmdApThirds",
    "frmCameraMain.spinFLd", "frmCameraMain.spinFLu", "frmCameraMain.spinDd", "frmCameraMain.spinDu",
    "frmCameraMain.cmdCalc", "frmCameraMain.DistanceSelect0", "frmCameraMain.DistanceSelect1",
    "frmCameraMain.DistanceSelect2", "frmCameraMain.cmdhelp", "frmCameraMain.CallMain"};
// clang-format on

class RandomUse : public ::testing::TestWithParam<uint64_t> {};

TEST_P(RandomUse, EveryEventLeavesASaneWindow) {
  Outcome run = RunSeed(GetParam(), kActionsPerSeed);
  ASSERT_TRUE(run.replayable) << "the generator made an action a person could not do: "
                              << (run.actions.empty() ? "" : Line(run.actions.back()));
  if (!run.failed) {
    EXPECT_EQ(run.actions.size(), static_cast<size_t>(kActionsPerSeed));
    // A run that never reached a control, or never switched to feet or
    // another language, proves little about them.
    std::set<std::string> used;
    for (const Action& a : run.actions) {
      used.insert(a.control);
      if (a.kind == Action::Kind::Select) used.insert(a.control + " #" + std::to_string(a.row));
    }
    for (const char* name : kEveryControl) EXPECT_TRUE(used.count(name)) << name << " was never used";
    return;
  }
  int replays = 0;
  std::vector<Action> shortest = Shrink(run.actions, run.failure.key, &replays);
  // Once more with its reports shown, for the person reading them.
  Outcome last = Replay(shortest, false);
  std::string script;
  for (const Action& a : shortest) script += Line(a) + "\n";
  ADD_FAILURE() << "seed " << GetParam() << ": " << run.failure.what << " after action " << run.actions.size()
                << ".\nShortest reproduction (" << shortest.size() << " actions, " << replays
                << " replays; as a quendrix-scenario script, failing with: " << last.failure.what << "):\n"
                << script;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUse, ::testing::Values(1, 2, 3, 4, 5, 20240611));

// The checks themselves must tell good labels from bad ones, or the random
// run proves nothing.
TEST(ResultForms, AcceptTheShownFormsAndNothingElse) {
  struct Row {
    const char* label;
    const char* text;
    bool ok;
  } rows[] = {
      {"lblNearFoc", "------", true},   {"lblNearFoc", "9.40 m", true},   {"lblNearFoc", "-0.50 m", true},
      {"lblNearFoc", "30'10", true},    {"lblNearFoc", "1'7 1/2", true},  {"lblNearFoc", "6'", true},
      {"lblNearFoc", "-1'6", true},     {"lblFarFoc", "Unendlich", true}, {"lblFarFoc", "Infinité", true},
      {"lblAOV", "47°", true},          {"lblNearFoc", "nan m", false},   {"lblNearFoc", "inf'", false},
      {"lblNearFoc", "9.4 m", false},   {"lblNearFoc", "9.40", false},    {"lblNearFoc", "12'4 1/2", false},
      {"lblNearFoc", "5'12", false},    {"lblNearFoc", "1e+20'0", false}, {"lblNearFoc", "", false},
      {"lblAOV", "47", false},          {"lblAOV", "nan°", false},        {"lblDepth", "-----", false},
      {"lblFarFoc", "infinity", false}, {"lblNearFoc", "5'07", false},    {"lblAOV", "9.40 m", false},
  };
  for (const Row& r : rows) EXPECT_EQ(IsResultText(r.label, r.text), r.ok) << r.label << " \"" << r.text << "\"";
}

// A replayed list must do what the scenario lines say.
TEST(ActionLines, ReadBackAsTheSameActions) {
  for (const std::string line :
       {"start", "select frmAbout.cboDefLang #3", "press frmCameraMain.CallMain", "type frmCameraMain.txtDist 5'7 1/2",
        "type frmCameraMain.txtDist", "paste frmCameraMain.txtCOC  0,03 ", "enter frmCameraMain.txtDist",
        "leave frmCameraMain.txtFocLen"}) {
    std::optional<Action> a = ParseLine(line);
    ASSERT_TRUE(a) << line;
    EXPECT_EQ(Line(*a), line);
  }
}

}  // namespace
