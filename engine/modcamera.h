// modCamera: the state shared by the settings window, the main window and the
// optics engine for the whole run: the settings in memory, the interface
// texts, the format table, the format and resolution quantities, the manual
// distance and the results of the last computation.
//
// Lengths are single precision as the program has always held them; every
// computation that fills them rounds at the points the optics code names.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct ModCamera {
  static constexpr int kLangTexts = 37;   // text numbers 0 to 36
  static constexpr int kLangColumns = 6;  // 0 (never filled), 1 English .. 5 Spanish
  static constexpr int kFormatSlots = 61;

  // Settings, entries 1 to 4 in the file's line order; entry 0 is never used.
  static constexpr int kUnitsSetting = 1;
  static constexpr int kFormatSetting = 2;
  static constexpr int kLanguageSetting = 3;
  static constexpr int kResolutionSetting = 4;  // the lines-per-mm digit
  static constexpr int kSettingCount = 4;
  std::array<std::string, kSettingCount + 1> camINI;

  std::array<std::array<std::string, kLangColumns>, kLangTexts> Lang;
  int32_t LangID = 0;

  std::array<std::string, kFormatSlots> ffName;
  std::array<float, kFormatSlots> ffWidth{};
  std::array<float, kFormatSlots> ffHeight{};
  std::array<std::string, kFormatSlots> ffFocLen;
  int32_t ffMax = 0;

  // The chosen format and print resolution (mm).
  float sngWide = 0;
  float sngHigh = 0;
  float sngDiagonal = 0;
  float sngEnlargeFactor = 0;
  float sngResolution = 0;
  int32_t intMinFocLen = 0;
  int32_t intMaxFocLen = 0;

  // The manual distance the last distance check stored (metres or decimal feet).
  float sngDist = 0;

  // Results of the last computation (metres, degrees).
  float sngHFDistance = 0;
  float sngNearFocus = 0;
  float sngFarFocus = 0;
  float sngTotalDepth = 0;
  float sngImageWidth = 0;
  float sngImageHeight = 0;
  float sngAngleofView = 0;

  // A text of the interface in a column; "" outside the table.
  const std::string& Text(int number, int column) const;
};

// The one module instance of the run.
extern ModCamera modCamera;

// Back to the state of program start: every value empty or 0.
void ResetModCamera();
