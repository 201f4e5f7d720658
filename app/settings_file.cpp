// The settings file: QuendrixINI.txt in the folder VelmoraSoftware of the
// preferences folder, four lines (units, film format, language, resolution).
//
// A file that cannot be read or written never ends the program: the person is
// told once which file and why, and the settings in memory stay in effect
// (the defaults when nothing could be read).
#include <optional>
#include <string>

#include "app/frmabout.h"
#include "engine/engine.h"
#include "engine/modcamera.h"
#include "framework/app.h"
#include "framework/files.h"

namespace {

constexpr const char* kFolderName = "VelmoraSoftware";
constexpr const char* kFileName = "QuendrixINI.txt";
const std::string kDefaults[ModCamera::kSettingCount] = {
    engine::kUnitsMetres, "35mm", std::string(engine::kLanguageNames[0]), std::to_string(engine::kStandardLinesPerMm)};
// Four short lines: anything past these is no settings file of ours, and is
// left unread rather than held in memory.
constexpr fw::ReadBounds kReadBounds{.file_bytes = 16 * 1024, .line_bytes = 4 * 1024};

// Why the settings folder could not be made at the start, for as long as it
// stays missing: a rewrite, which never makes it, fails for that reason.
std::optional<fw::IOException> g_folder_failure;

fw::FolderItemPtr SettingsFolderItem() {
  fw::FolderItemPtr prefs = fw::SpecialFolder::Preferences();
  if (!prefs) {
    throw fw::NilObjectException(
        "the preferences folder is unknown (neither XDG_CONFIG_HOME nor HOME is an absolute path, and the "
        "password database gives no home folder)");
  }
  return prefs->Child(kFolderName);
}

fw::FolderItemPtr SettingsFileItem() { return SettingsFolderItem()->Child(kFileName); }

std::string FilePathForMessage() {
  fw::FolderItemPtr prefs = fw::SpecialFolder::Preferences();
  if (!prefs) return std::string(kFolderName) + "/" + kFileName;
  return (prefs->Path() / kFolderName / kFileName).string();
}

void Report(const std::string& action, const fw::RuntimeException& e) {
  fw::MsgBox("The settings file " + FilePathForMessage() + " could not be " + action + ".\n" + e.what() +
             "\nThe settings stay in effect until the program ends.");
}

}  // namespace

void frmAbout::ReadINI() {
  g_folder_failure.reset();
  int read = 0;
  const char* action = "read";
  try {
    fw::FolderItemPtr file = SettingsFileItem();
    if (!file || !file->Exists()) {
      action = "created";
      CreateINIDefaults();
      action = "read";
      file = SettingsFileItem();
    }
    auto in = fw::TextInputStream::Open(file, kReadBounds);
    for (int entry = 1; entry <= ModCamera::kSettingCount; ++entry) {
      modCamera.camINI[entry] = in->ReadLine();
      ++read;
    }
    in->Close();
  } catch (const fw::RuntimeException& e) {
    for (int entry = read + 1; entry <= ModCamera::kSettingCount; ++entry)
      modCamera.camINI[entry] = kDefaults[entry - 1];
    Report(action, e);
  }
}

void frmAbout::CreateINIDefaults() {
  fw::FolderItemPtr folder = SettingsFolderItem();
  if (!folder->Exists()) {
    try {
      folder->CreateAsFolder();
    } catch (const fw::IOException& e) {
      g_folder_failure = e;
      throw;
    }
  }
  auto out = fw::TextOutputStream::Create(SettingsFileItem());
  for (const std::string& line : kDefaults) out->WriteLine(line);
  out->Close();
}

void frmAbout::WriteINI() {
  try {
    if (g_folder_failure && !SettingsFolderItem()->Exists()) throw *g_folder_failure;
    auto out = fw::TextOutputStream::Create(SettingsFileItem());
    for (int entry = 1; entry <= ModCamera::kSettingCount; ++entry) out->WriteLine(modCamera.camINI[entry]);
    out->Close();
  } catch (const fw::RuntimeException& e) {
    Report("written", e);
  }
}
