// The steps of a person's use, and the program that takes them on the
// headless backend: the outcome the real windows must match.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "framework/controls.h"
#include "framework/window.h"
#include "mainwindow/frmcameramain.h"
#include "tests/qtapp/program_runs.h"
#include "tests/qtapp/screen_text.h"
#include "tests/support/person.h"

// Each step maker fills kind, control, text and shot in that order; a step made with an empty shot
// gets no screenshot in the real run.
Step Pick(const std::string& control, const std::string& row, const std::string& shot) {
  return {Step::Kind::Pick, control, row, shot};
}
Step Press(const std::string& control, const std::string& shot) { return {Step::Kind::Press, control, "", shot}; }
Step Type(const std::string& control, const std::string& keys, const std::string& shot) {
  return {Step::Kind::Type, control, keys, shot};
}
Step Keys(const std::string& control, const std::string& keys) { return {Step::Kind::Keys, control, keys, ""}; }
Step Enter(const std::string& control) { return {Step::Kind::Enter, control, "", ""}; }
Step Tab(const std::string& control) { return {Step::Kind::Tab, control, "", ""}; }
Step Paste(const std::string& control, const std::string& text) { return {Step::Kind::Paste, control, text, ""}; }
Step Wheel(const std::string& control) { return {Step::Kind::Wheel, control, "", ""}; }

// The headless backend is made before the program's start-up runs, and the start-up order matches
// QtRun's. config_ is built before this body, so the program starts in its own settings folder.
ModelRun::ModelRun() {
  backend_ = std::make_unique<fw::HeadlessBackend>();
  InitProgram();
  RegisterMainWindow();
  StartProgram();
}

// EndProgram runs before backend_ is destroyed, because members go only after the destructor's
// body.
ModelRun::~ModelRun() { EndProgram(); }

// Only the boxes this step brought up are returned. For example, if 3 boxes were recorded before
// the step and 4 after it, the outcome holds just the fourth.
Outcome ModelRun::Do(const Step& step) {
  const size_t before = backend_->MessageBoxes().size();
  const auto [window_name, control_name] = SplitControlName(step.control);
  fw::Window* window = fw::Windows::Existing(window_name);
  fw::RectControl* control = window ? window->Find(control_name) : nullptr;
  // A missing, hidden or unknown control fails the test and yields an empty Outcome, with no boxes
  // and an empty screen.
  if (!window || !window->IsShown() || !control) {
    ADD_FAILURE() << "the model has no shown " << step.control;
    return {};
  }
  switch (step.kind) {
    case Step::Kind::Pick: {
      auto& list = static_cast<fw::PopupMenu&>(*control);
      // The loop keeps the last row with the text. With rows "Man", "f16", "Man", it picks row 2.
      // If no row matches, row stays -1 and is still passed to UserSelect after the failed
      // expectation.
      int32_t row = -1;
      for (int32_t i = 0; i < list.ListCount(); ++i) {
        if (list.List(i) == step.text) row = i;
      }
      EXPECT_GE(row, 0) << step.control << " has no row " << step.text;
      list.UserSelect(row);
      break;
    }
    case Step::Kind::Press:
      // A push button is pressed directly; any other control, such as a field, takes a click
      // through its window.
      if (control->Kind() == fw::ControlKind::PushButton) {
        static_cast<fw::PushButton&>(*control).Press();
      } else {
        window->UserClick(*control);
      }
      break;
    case Step::Kind::Type:
      // Selected as the real run selects it.
      person::Type(static_cast<fw::TextField&>(*control), step.text, person::SelectAll::ByCtrlA);
      break;
    case Step::Kind::Keys:
      // The focus check only records a failure; the keys are typed either way.
      EXPECT_EQ(window->Focus(), control) << step.control << " lacks the focus";
      person::Keys(static_cast<fw::TextField&>(*control), step.text);
      break;
    case Step::Kind::Enter:
      EXPECT_EQ(window->Focus(), control) << step.control << " lacks the focus";
      person::Return(static_cast<fw::TextField&>(*control));
      break;
    case Step::Kind::Tab:
      EXPECT_EQ(window->Focus(), control) << step.control << " lacks the focus";
      window->UserTab();
      break;
    case Step::Kind::Paste:
      person::Paste(static_cast<fw::TextField&>(*control), step.text);
      break;
    case Step::Kind::Wheel:
      // Nothing: a closed list takes no wheel.
      break;
  }
  // This runs after the step and before the outcome is read, so the screen reflects any window
  // closed during the step.
  fw::Windows::CollectClosed();
  const std::vector<std::string> all = backend_->MessageBoxes();
  return {std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), Seen()};
}

// Windows are listed in kWindowClasses order, and missing or hidden ones are skipped. Each window
// gives one line per control in creation order, then its focus line, which has an empty name when
// no control has the focus. A canvas contributes only its visibility, boldness and tip.
Screen ModelRun::Seen() const {
  Screen screen;
  for (const char* window_name : kWindowClasses) {
    const fw::Window* window = fw::Windows::Existing(window_name);
    if (!window || !window->IsShown()) continue;
    screen.push_back(std::string("window ") + window_name);
    for (const auto& c : window->Controls()) {
      ControlState state;
      state.visible = c->Visible();
      state.bold = c->Bold();
      state.tip = c->HelpTag();
      switch (c->Kind()) {
        case fw::ControlKind::Label:
          state.text = static_cast<const fw::Label&>(*c).Text();
          break;
        case fw::ControlKind::PushButton:
          state.text = static_cast<const fw::PushButton&>(*c).Caption();
          break;
        case fw::ControlKind::TextField:
          state.text = static_cast<const fw::TextField&>(*c).Text();
          break;
        case fw::ControlKind::PopupMenu: {
          const auto& list = static_cast<const fw::PopupMenu&>(*c);
          state.text = list.Text();
          state.list = true;
          state.index = list.ListIndex();
          state.rows = list.ListCount();
          break;
        }
        case fw::ControlKind::Canvas:
          break;
      }
      screen.push_back(ScreenLine(window_name, c->Name(), state));
    }
    screen.push_back(FocusLine(window_name, window->Focus() ? window->Focus()->Name() : ""));
  }
  return screen;
}

// Each call builds a fresh ModelRun, so every step list starts from a first start. The model ends
// before this returns, which lets a test build its QtRun next.
std::vector<Outcome> ModelOutcomes(const std::vector<Step>& steps) {
  std::vector<Outcome> outcomes;
  ModelRun model;
  for (const Step& step : steps) outcomes.push_back(model.Do(step));
  return outcomes;
}
