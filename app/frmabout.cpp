// The settings window: its layout and what its lists and buttons do.
#include "app/frmabout.h"

#include "app/logo.h"
#include "app/product.h"
#include "engine/engine.h"
#include "engine/modcamera.h"
#include "framework/app.h"
#include "framework/numtext.h"

namespace {

// Shown under the version line; ours to choose.
constexpr const char* kTagLine = "Depth of field for film and digital cameras";

}  // namespace

// Hands the base window the name "frmAbout", the same name RegisterSettingsWindow registers the
// factory under.
frmAbout::frmAbout() : fw::Window("frmAbout") {}

// Builds a fixed 345 x 410 window with no close button, so OK and Quit are the only ways out. The
// three lambdas hold the shared box, font and tab settings for each kind of control.
void frmAbout::Layout() {
  fw::WindowProperties& p = MutableProperties();
  p.width = 345;
  p.height = 410;
  p.title = kProgramTitle;
  p.visible = true;
  p.resizeable = false;
  p.close_button = false;

  // Every list shares left 150 and a 129 x 22 box, and starts on row 0 until Event_Open selects a
  // saved row.
  auto list = [this](const char* name, int top, int tab) {
    auto& c = Add<fw::PopupMenu>(name);
    c.SetBox(150, top, 129, 22);
    c.SetTabIndex(tab);
    c.SetFont("Tahoma", 12);
    c.SetInitialIndex(0);
    return &c;
  };
  // Both buttons sit on the same row, at top 372 with height 26.
  auto button = [this](const char* name, int left, int width, int tab, const char* caption) {
    auto& c = Add<fw::PushButton>(name);
    c.SetBox(left, 372, width, 26);
    c.SetTabIndex(tab);
    c.SetFont("Tahoma", 12);
    c.SetCaption(caption);
    return &c;
  };
  auto label = [this](const char* name, fw::Box box, int tab, const char* text, const char* font, int size, bool bold,
                      fw::Align align) {
    auto& c = Add<fw::Label>(name);
    c.SetBox(box.left, box.top, box.width, box.height);
    c.SetTabIndex(tab);
    c.SetText(text);
    c.SetFont(font, size);
    c.SetBold(bold);
    c.SetAlignment(align);
    // Labels never take the focus, so their tab indexes (10 to 18) only order them after the
    // lists, the buttons and the logo.
    c.SetTakesFocus(false);
    return &c;
  };

  cboDefRes = list("cboDefRes", 331, 0);
  cboDefRes->SetHelpTag(engine::kResolutionHelpTag);
  cboDefUnits = list("cboDefUnits", 300, 1);
  cboDefFilmFormat = list("cboDefFilmFormat", 270, 2);
  cboDefLang = list("cboDefLang", 240, 3);
  cmdQuit = button("cmdQuit", 231, 99, 6, "Quit");
  cmdOK = button("cmdOK", 17, 103, 7, "OK");

  Softlogo = &Add<fw::Canvas>("Softlogo");
  SetUpLogoCanvas(*Softlogo, 62, 15, 9);

  const auto right = fw::Align::Right;
  const auto centre = fw::Align::Center;
  lblFilmFormat = label("lblFilmFormat", {12, 278, 129, 22}, 10, "Film Format", "Tahoma", 12, false, right);
  lblUnits = label("lblUnits", {12, 304, 129, 22}, 11, "Units", "Tahoma", 12, false, right);
  lblResolution = label("lblResolution", {12, 330, 129, 22}, 12, "Resolution", "Tahoma", 12, false, right);
  lblLanguage = label("lblLanguage", {12, 246, 129, 22}, 13, "Language", "Tahoma", 12, false, right);
  Label3 = label("Label3", {17, 127, 313, 19}, 16, kTagLine, "Arial", 11, true, centre);
  Label2 = label("Label2", {17, 106, 313, 22}, 17, "Version 3.2.2a", "Arial", 12, true, centre);
  Label1 = label("Label1", {17, 81, 313, 21}, 18, "Quendrix", "Arial", 18, true, centre);
}

// Only the language list reacts at once. The other lists are read only when OK or Quit stores the
// choices.
void frmAbout::Bind() {
  cboDefLang->Change = [this] { cboDefLang_Change(); };
  cmdQuit->Action = [this] { cmdQuit_Action(); };
  cmdOK->Action = [this] { cmdOK_Action(); };
}

// The order of steps matters here. Format data must exist before its rows are added. ReadINI must
// fill camINI before any row is selected. TranslateAbout builds the resolution rows, so it must
// run before they are selected.
void frmAbout::Event_Open() {
  engine::SetffData(modCamera);
  // The format names are 1-based, from 1 to ffMax.
  for (int i = 1; i <= modCamera.ffMax; ++i) cboDefFilmFormat->AddRow(modCamera.ffName[i]);
  engine::SetLanguages(modCamera);
  ReadINI();
  for (const std::string_view language : engine::kLanguageNames) cboDefLang->AddRow(std::string(language));
  // The selection raises Change, which translates the window already.
  SelectSaved(*cboDefLang, modCamera.camINI[ModCamera::kLanguageSetting], false);
  TranslateAbout();
  cboDefUnits->AddRow(engine::kUnitsMetres);
  cboDefUnits->AddRow(engine::kUnitsFeet);
  SelectSaved(*cboDefUnits, modCamera.camINI[ModCamera::kUnitsSetting], false);
  SelectSaved(*cboDefFilmFormat, modCamera.camINI[ModCamera::kFormatSetting], false);
  // The resolution is matched on its first character only, since StoreChoices saves just that
  // character.
  SelectSaved(*cboDefRes, modCamera.camINI[ModCamera::kResolutionSetting], true);
}

// A setting that matches no row leaves the list on its current row.
void frmAbout::SelectSaved(fw::PopupMenu& list, const std::string& setting, bool first_character_only) {
  // Every row is compared, so of equal rows ("44 x 33mm" twice) the last wins.
  for (int32_t i = 0; i < list.ListCount(); ++i) {
    std::string row = first_character_only ? fw::Left(list.List(i), 1) : list.List(i);
    if (row == setting) list.SetListIndex(i);
  }
}

void frmAbout::TranslateAbout() {
  // The language columns of Text are 1-based. For example, list row 0 reads column 1.
  const int c = cboDefLang->ListIndex() + 1;
  lblLanguage->SetText(modCamera.Text(engine::kLanguage, c));
  lblFilmFormat->SetText(modCamera.Text(engine::kSettingsFilmFormat, c));
  lblUnits->SetText(modCamera.Text(engine::kUnits, c));
  cmdOK->SetCaption(modCamera.Text(engine::kOk, c));
  cmdQuit->SetCaption(modCamera.Text(engine::kQuit, c));

  // The rows are rebuilt because the "lines" word in each row is translated.
  cboDefRes->DeleteAllRows();
  for (const engine::PrintResolution& r : engine::kPrintResolutions) {
    cboDefRes->AddRow(std::to_string(r.lines_per_mm) + " " + modCamera.Text(engine::kLines, c) + " / mm");
  }

  // The saved resolution read as a whole number, not the row shown before the
  // rebuild. A number that names no row (a hand-edited file) falls back to the
  // standard resolution, so that OK never stores an empty or unknown one.
  const int32_t row = engine::ResolutionRow(fw::ToInt32(fw::Val(modCamera.camINI[ModCamera::kResolutionSetting])));
  cboDefRes->SetListIndex(row >= 0 ? row : engine::ResolutionRow(engine::kStandardLinesPerMm));
}

void frmAbout::cboDefLang_Change() { TranslateAbout(); }

// Must run before WriteINI, which writes whatever camINI holds.
void frmAbout::StoreChoices() {
  modCamera.camINI[ModCamera::kUnitsSetting] = cboDefUnits->Text();
  modCamera.camINI[ModCamera::kFormatSetting] = cboDefFilmFormat->Text();
  modCamera.camINI[ModCamera::kLanguageSetting] = cboDefLang->Text();
  // Only the first character of the row text is kept, which matches SelectSaved's first-character
  // comparison.
  modCamera.camINI[ModCamera::kResolutionSetting] = fw::Left(cboDefRes->Text(), 1);
}

void frmAbout::cmdOK_Action() {
  StoreChoices();
  WriteINI();
  // The window is hidden, not closed, so its controls and choices stay in place.
  Hide();
  fw::Windows::Instance("frmCameraMain").Show();
}

void frmAbout::cmdQuit_Action() {
  StoreChoices();
  WriteINI();
  // The choices are written first, because the program ends right after the call.
  fw::Quit(0);
}

void RegisterSettingsWindow() {
  // Windows::Instance("frmAbout") builds the window through this factory.
  fw::Windows::Register("frmAbout", [] { return std::make_unique<frmAbout>(); });
}
