// frmAbout: the settings window, the first window of every run. It shows the
// logo, the product's name and version, and holds the four settings
// (language, film format, units, print resolution); OK opens the main window,
// Quit ends the program. It is built once and hidden, never closed.
#pragma once

#include <string>

#include "framework/controls.h"
#include "framework/window.h"

class frmAbout : public fw::Window {
 public:
  frmAbout();

  // Controls, in creation order.
  fw::PopupMenu* cboDefRes = nullptr;
  fw::PopupMenu* cboDefUnits = nullptr;
  fw::PopupMenu* cboDefFilmFormat = nullptr;
  fw::PopupMenu* cboDefLang = nullptr;
  fw::PushButton* cmdQuit = nullptr;
  fw::PushButton* cmdOK = nullptr;
  fw::Canvas* Softlogo = nullptr;
  fw::Label* lblFilmFormat = nullptr;
  fw::Label* lblUnits = nullptr;
  fw::Label* lblResolution = nullptr;
  fw::Label* lblLanguage = nullptr;
  fw::Label* Label3 = nullptr;
  fw::Label* Label2 = nullptr;
  fw::Label* Label1 = nullptr;

  void cboDefLang_Change();
  void cmdQuit_Action();
  void cmdOK_Action();
  void Event_Open() override;

  // The settings file (settings_file.cpp).
  void ReadINI();
  void CreateINIDefaults();
  void WriteINI();

  void TranslateAbout();

 protected:
  void Layout() override;
  void Bind() override;

 private:
  void StoreChoices();
  // Selects every row whose text (or its first character) equals the setting.
  static void SelectSaved(fw::PopupMenu& list, const std::string& setting, bool first_character_only);
};

// Makes frmAbout known by its class name.
void RegisterSettingsWindow();
