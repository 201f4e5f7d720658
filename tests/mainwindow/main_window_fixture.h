// A main window opened on the headless backend from given settings, with
// helpers that act as a person would: pick a list row, type into a field,
// press a button.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/modcamera.h"
#include "framework/headless.h"
#include "framework/window.h"
#include "mainwindow/frmcameramain.h"

struct Settings {
  std::string units = "metres";
  std::string format = "35mm";
  std::string language = "English";
  std::string resolution = "4";
};

// A test name made of a case's texts: letters and digits kept, the rest "_".
inline std::string CaseName(std::string text) {
  for (char& ch : text) {
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))) ch = '_';
  }
  return text;
}

// The six result values, top to bottom: angle of view, near limit, far
// limit, total depth, field width, field height.
using Results = std::vector<std::string>;

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetModCamera();
    engine::SetffData(modCamera);
    engine::SetLanguages(modCamera);
    RegisterMainWindow();
  }
  void TearDown() override { fw::Windows::Reset(); }

  frmCameraMain& Open(const Settings& s = {}) {
    modCamera.camINI[1] = s.units;
    modCamera.camINI[2] = s.format;
    modCamera.camINI[3] = s.language;
    modCamera.camINI[4] = s.resolution;
    return fw::Windows::Instance<frmCameraMain>("frmCameraMain");
  }

  static Results Shown(const frmCameraMain& w) {
    return {w.lblAOV->Text(),   w.lblNearFoc->Text(), w.lblFarFoc->Text(),
            w.lblDepth->Text(), w.lblWidth->Text(),   w.lblHeight->Text()};
  }

  // A person's pick of the row with this text (the last such row).
  static void Pick(fw::PopupMenu* list, const std::string& row) {
    int32_t found = -1;
    for (int32_t i = 0; i < list->ListCount(); ++i) {
      if (list->List(i) == row) found = i;
    }
    ASSERT_GE(found, 0) << "no row " << row << " in " << list->Name();
    list->UserSelect(found);
  }

  // A person's typing that ends with the text in the field and a key release.
  static void TypeFocalLength(frmCameraMain& w, const std::string& text) {
    w.txtFocLen->SetFocus();
    w.txtFocLen->UserEdit(text);
    w.txtFocLen->UserKeyUp(text.empty() ? "" : text.substr(text.size() - 1));
  }

  std::vector<std::string> Messages() const { return backend.MessageBoxes(); }

  fw::HeadlessBackend backend;
};
