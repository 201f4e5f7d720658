// A small window for the Qt backend tests: one control of each kind, each
// with a look of its own, and a log of the model events it receives.
#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls.h"
#include "framework/window.h"

class ProbeWindow : public fw::Window {
 public:
  static constexpr const char* kClass = "ProbeWindow";
  ProbeWindow() : fw::Window(kClass) {}

  static void Register() {
    fw::Windows::Register(kClass, [] { return std::make_unique<ProbeWindow>(); });
  }

  std::vector<std::string> events;
  // Extra behaviour a test gives the handlers, run after the event is logged.
  std::function<void()> on_press;
  std::function<void()> on_text_change;
  std::function<void()> on_entry_finished;

  fw::Canvas* cnvLogo = nullptr;
  fw::Label* lblCaption = nullptr;
  fw::Label* lblWarning = nullptr;
  fw::PopupMenu* cboPick = nullptr;
  fw::TextField* txtValue = nullptr;
  fw::TextField* txtShown = nullptr;
  fw::PushButton* cmdGo = nullptr;

 protected:
  void Layout() override {
    auto& p = MutableProperties();
    p.title = "Velmora Quendrix";
    p.width = 300;
    p.height = 200;

    // Creation order differs from tab order on purpose.
    cnvLogo = &Add<fw::Canvas>("cnvLogo");
    cnvLogo->SetBox(10, 10, 40, 20);
    cnvLogo->SetEnabled(false);
    cnvLogo->SetTakesFocus(false);
    cnvLogo->SetTabIndex(5);

    lblCaption = &Add<fw::Label>("lblCaption");
    lblCaption->SetBox(10, 40, 120, 22);
    lblCaption->SetFont("Tahoma", 12);
    lblCaption->SetAlignment(fw::Align::Right);
    lblCaption->SetText("Focal Length");
    lblCaption->SetTabIndex(6);

    lblWarning = &Add<fw::Label>("lblWarning");
    lblWarning->SetBox(140, 40, 60, 18);
    lblWarning->SetFont("Arial", 18);
    lblWarning->SetBold(true);
    lblWarning->SetTextColor(0xFF0000);
    lblWarning->SetMultiline(false);
    lblWarning->SetHelpTag("Maximum f999");
    lblWarning->SetText(" f/22");
    lblWarning->SetTabIndex(7);

    cboPick = &Add<fw::PopupMenu>("cboPick");
    cboPick->SetBox(140, 70, 100, 22);
    cboPick->SetFont("Tahoma", 12);
    cboPick->SetTabIndex(2);

    txtValue = &Add<fw::TextField>("txtValue");
    txtValue->SetBox(140, 100, 60, 20);
    txtValue->SetFont("Tahoma", 11);
    txtValue->SetTabIndex(0);

    txtShown = &Add<fw::TextField>("txtShown");
    txtShown->SetBox(210, 100, 60, 20);
    txtShown->SetFont("Tahoma", 12);
    txtShown->SetBold(true);
    txtShown->SetReadOnly(true);
    txtShown->SetTabIndex(3);

    cmdGo = &Add<fw::PushButton>("cmdGo");
    cmdGo->SetBox(140, 130, 60, 26);
    cmdGo->SetFont("Tahoma", 12);
    cmdGo->SetCaption("Go");
    cmdGo->SetHelpTag("Press to go");
    cmdGo->SetTabIndex(1);
  }

  void Bind() override {
    cboPick->Change = [this] { Log("Change " + cboPick->Text()); };
    txtValue->TextChange = [this] {
      Log("TextChange " + txtValue->Text());
      if (on_text_change) on_text_change();
    };
    txtValue->KeyUp = [this](const std::string& key) { Log("KeyUp " + Printable(key)); };
    // Not logged: the other tests' entries end unseen.
    txtValue->EntryFinished = [this] {
      if (on_entry_finished) on_entry_finished();
    };
    cmdGo->Action = [this] {
      Log("Action");
      if (on_press) on_press();
    };
  }

  void Event_Open() override {
    for (const char* row : {"a", "b", "c"}) cboPick->AddRow(row);
    // Not the first in tab order: the backend must apply it once it shows.
    txtShown->SetFocus();
  }

 private:
  void Log(const std::string& event) { events.push_back(event); }
  static std::string Printable(const std::string& key) {
    if (key.size() == 1 && static_cast<unsigned char>(key[0]) < 0x20) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "^%02X", static_cast<unsigned>(key[0]));
      return hex;
    }
    return key;
  }
};
