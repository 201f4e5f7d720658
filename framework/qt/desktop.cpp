// The platform choice, the start-up variables and the light palette.
#include "framework/qt/desktop.h"

#include <QPalette>
#include <cstdlib>

namespace fw::qt {
namespace {

bool Given(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

std::string ChoosePlatform(const char* chosen, const char* display) {
  if (Given(chosen) || !Given(display)) return "";
  return "xcb";
}

StartupVariable::StartupVariable(const char* name, const std::string& value) : name_(name) {
  if (value.empty() || Given(std::getenv(name))) return;
  set_ = setenv(name, value.c_str(), 1) == 0;
}

void StartupVariable::Restore() {
  if (!set_) return;
  set_ = false;
  unsetenv(name_.c_str());
}

QPalette LightPalette() {
  // Qt derives some of its shades at 16 bits a channel; they are given as it
  // derives them, so that the palette is Qt's own to the last bit.
  static constexpr auto argb = [](QRgb c) { return QRgba64::fromArgb32(c); };
  static constexpr auto grey16 = [](quint16 v) { return qRgba64(v, v, v, 0xFFFF); };
  struct Colours {
    QPalette::ColorRole role;
    QRgba64 normal;  // active and inactive
    QRgba64 disabled;
  };
  // Qt's own colours for a desktop without a theme: what every window of the
  // program has been drawn with on such a desktop.
  static constexpr Colours kColours[] = {
      {QPalette::WindowText, argb(0xFF000000), argb(0xFFBEBEBE)},
      {QPalette::Button, argb(0xFFEFEFEF), argb(0xFFEFEFEF)},
      {QPalette::Light, argb(0xFFFFFFFF), argb(0xFFFFFFFF)},
      {QPalette::Midlight, grey16(0xCB04), grey16(0xCB04)},
      {QPalette::Dark, grey16(0x9FF4), argb(0xFFBEBEBE)},
      {QPalette::Mid, grey16(0xB890), grey16(0xB890)},
      {QPalette::Text, argb(0xFF000000), argb(0xFFBEBEBE)},
      {QPalette::BrightText, argb(0xFFFFFFFF), argb(0xFFFFFFFF)},
      {QPalette::ButtonText, argb(0xFF000000), argb(0xFFBEBEBE)},
      {QPalette::Base, argb(0xFFFFFFFF), argb(0xFFEFEFEF)},
      {QPalette::Window, argb(0xFFEFEFEF), argb(0xFFEFEFEF)},
      {QPalette::Shadow, grey16(0x767B), grey16(0xB1B8)},
      {QPalette::Highlight, argb(0xFF308CC6), argb(0xFF919191)},
      {QPalette::HighlightedText, argb(0xFFFFFFFF), argb(0xFFFFFFFF)},
      {QPalette::Link, argb(0xFF0000FF), argb(0xFF0000FF)},
      {QPalette::LinkVisited, argb(0xFFFF00FF), argb(0xFFFF00FF)},
      {QPalette::AlternateBase, argb(0xFFF7F7F7), argb(0xFFF7F7F7)},
      {QPalette::ToolTipBase, argb(0xFFFFFFDC), argb(0xFFFFFFDC)},
      {QPalette::ToolTipText, argb(0xFF000000), argb(0xFF000000)},
      {QPalette::PlaceholderText, argb(0x80000000), argb(0x80000000)},
  };
  QPalette palette;
  for (const Colours& c : kColours) {
    palette.setColor(QPalette::Active, c.role, QColor::fromRgba64(c.normal));
    palette.setColor(QPalette::Inactive, c.role, QColor::fromRgba64(c.normal));
    palette.setColor(QPalette::Disabled, c.role, QColor::fromRgba64(c.disabled));
  }
  // No colour at all, as in Qt's; set so that no theme gives it one.
  palette.setBrush(QPalette::All, QPalette::NoRole, QBrush());
  return palette;
}

}  // namespace fw::qt
