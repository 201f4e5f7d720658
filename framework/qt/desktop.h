// How the program meets the desktop it starts on: the Qt platform it asks
// for, the title bars Qt would draw itself, and its own light look.
#pragma once

#include <optional>
#include <string>

class QPalette;

namespace fw::qt {

// The Qt platform to ask for, from the values of QT_QPA_PLATFORM and DISPLAY
// (nullptr when unset). Where the person chose none and an X display is
// there: "xcb", whose windows keep their fixed size (Qt's Wayland windows of
// this Qt version cannot, and end the program when maximised). "" leaves the
// choice to Qt: the person's, or Qt's own where there is no X display.
std::string ChoosePlatform(const char* chosen, const char* display);

// Sets an environment variable the person has given no value (Qt takes an
// empty one for none), and unsets it again when restored or destroyed. The
// program sets only what Qt reads while it starts, so that the programs it
// starts later get the person's environment.
class StartupVariable {
 public:
  // An empty `value` sets nothing.
  StartupVariable(const char* name, const std::string& value);
  ~StartupVariable() { Restore(); }
  StartupVariable(const StartupVariable&) = delete;
  StartupVariable& operator=(const StartupVariable&) = delete;
  void Restore();

 private:
  std::string name_;
  bool set_ = false;
};

// The light palette the windows were laid out and coloured for: the one Qt
// draws with where the desktop gives it none, with every colour of every
// group set, so that no desktop theme fills in one of its own.
QPalette LightPalette();

}  // namespace fw::qt
