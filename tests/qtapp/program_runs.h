// The whole program run twice over the same steps of a person's use: once on
// the headless model (what the program means to show) and once on its real Qt
// windows, offscreen, driven with QTest through the widgets (what a person
// gets). A test runs the model first, then the real windows, and compares
// what each step leaves on the screen. The two cannot run at the same time:
// the backend, the windows and the module state are the program's globals.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "framework/headless.h"
#include "framework/qt/qtbackend.h"
#include "tests/support/settings_folder.h"

class QComboBox;
class QWidget;

// One thing a person does. Controls are named "WINDOW.CONTROL".
struct Step {
  enum class Kind {
    Pick,
    // A click on the control: a button is pressed, a field takes the focus.
    Press,
    // Clicks into the field if it lacks the focus, selects its whole text,
    // then types the keys.
    Type,
    // Keys typed into the field that has the focus, where its cursor or
    // selection stands ('\b' is Backspace).
    Keys,
    // Return in the field that has the focus.
    Enter,
    // Tab in the control that has the focus.
    Tab,
    // The field's Paste (as its context menu gives it) of `text`.
    Paste,
    // The mouse wheel turned over the closed list.
    Wheel,
  };
  Kind kind;
  std::string control;
  // The row to pick (the last row with this text), the keys to type or the
  // text to paste.
  std::string text;
  // When set, the real run saves the shown window as screens/<shot>.png after
  // this step and checks that no text is cut off in it.
  std::string shot;
};

Step Pick(const std::string& control, const std::string& row, const std::string& shot = "");
Step Press(const std::string& control, const std::string& shot = "");
Step Type(const std::string& control, const std::string& keys, const std::string& shot = "");
Step Keys(const std::string& control, const std::string& keys);
Step Enter(const std::string& control);
Step Tab(const std::string& control);
Step Paste(const std::string& control, const std::string& text);
Step Wheel(const std::string& control);

// What a person sees: one line per control of each shown window, in creation
// order ("frmCameraMain.lblNearFoc visible=1 bold=1 text=\"4.27 m\""), and
// a line that names the control with the window's keyboard focus.
using Screen = std::vector<std::string>;

// What one step left: the message boxes it brought up, in order, and the
// screen afterwards.
struct Outcome {
  std::vector<std::string> boxes;
  Screen screen;
};

// The program on the headless backend, in a settings folder of its own.
class ModelRun {
 public:
  ModelRun();
  ~ModelRun();
  ModelRun(const ModelRun&) = delete;
  ModelRun& operator=(const ModelRun&) = delete;

  Outcome Do(const Step& step);
  Screen Seen() const;

 private:
  PrivateSettingsFolder config_;
  std::unique_ptr<fw::HeadlessBackend> backend_;
};

// The model's outcome of every step, from a first start.
std::vector<Outcome> ModelOutcomes(const std::vector<Step>& steps);

// The program on its real windows, in a settings folder of its own, started
// as the real program starts. Message boxes are dismissed as a person does.
class QtRun {
 public:
  enum class Dismiss {
    // Return goes down on the box; its release reaches the field that has the
    // focus once the box has gone.
    ReturnKey,
    // A click on the box's OK button.
    Mouse,
  };

  explicit QtRun(Dismiss dismiss = Dismiss::ReturnKey);
  ~QtRun();
  QtRun(const QtRun&) = delete;
  QtRun& operator=(const QtRun&) = delete;

  Outcome Do(const Step& step);
  // Runs the step and expects exactly the model's outcome of it.
  void Follow(const Step& step, const Outcome& expected);
  Screen Seen() const;

  // The top-level widget of a window class, the widget of "WINDOW.CONTROL";
  // nullptr when there is none.
  QWidget* Top(const std::string& window_class) const;
  QWidget* Widget(const std::string& control) const;
  // The text a label, field or button shows on the screen.
  QString Shown(const std::string& control) const;
  // The shown window's widget (only one is shown at a time).
  QWidget* ShownTop() const;
  QString SettingsFilePath() const;
  // The controls that had the focus when the Return keys that dismissed
  // boxes went up, in order.
  const std::vector<std::string>& ReturnReleases() const { return return_releases_; }
  const fw::qt::QtBackend& Backend() const { return *backend_; }
  fw::qt::QtBackend& Backend() { return *backend_; }

  // Saves the window to screens/<name>.png; the saved picture's path.
  QString Shoot(QWidget* top, const std::string& name) const;

 private:
  void PickRow(QComboBox* combo, int row);
  void TypeKeys(QWidget* field, const std::string& keys);
  // Keys into the widget with the focus, each once the boxes before it have
  // gone; stops where a box took the focus away from `field`.
  void KeysInto(QWidget* field, const std::string& keys);
  // What a window manager does once a box or a list's popup has gone: the
  // program's shown window is the active one again.
  void Reactivate();
  // Delivers the key releases of boxes dismissed with Return.
  void FinishDismissals();

  PrivateSettingsFolder config_;
  std::unique_ptr<fw::qt::QtBackend> backend_;
  class BoxDismisser;
  std::unique_ptr<BoxDismisser> dismisser_;
  std::vector<std::string> return_releases_;
};

// Texts of labels and buttons that do not fit their boxes in `top`, one line
// each (control, text, pixels needed and available); empty when all fit.
std::vector<std::string> CutOffTexts(QWidget* top);

// Folder of the saved screenshots.
QString ScreensFolder();
