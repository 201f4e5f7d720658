// Both windows as a person first sees them: every control's place, size, tab
// index and whether it shows, against a reviewed table kept beside this test
// (laid_out_windows.txt). A control moved by a pixel fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/frmabout.h"
#include "app/startup.h"
#include "framework/controls.h"
#include "framework/headless.h"
#include "framework/window.h"
#include "mainwindow/frmcameramain.h"
#include "tests/support/settings_folder.h"

namespace {

const char* KindName(fw::ControlKind kind) {
  switch (kind) {
    case fw::ControlKind::Label:
      return "Label";
    case fw::ControlKind::PushButton:
      return "PushButton";
    case fw::ControlKind::TextField:
      return "TextField";
    case fw::ControlKind::PopupMenu:
      return "PopupMenu";
    case fw::ControlKind::Canvas:
      return "Canvas";
  }
  return "?";
}

// One row per control in creation order: window, name, class, left, top,
// width, height, tab index, shown or hidden.
std::vector<std::string> Rows(const fw::Window& w) {
  std::vector<std::string> rows;
  for (const auto& c : w.Controls()) {
    const fw::Box& b = c->GetBox();
    std::ostringstream row;
    row << w.ClassName() << ' ' << c->Name() << ' ' << KindName(c->Kind()) << ' ' << b.left << ' ' << b.top << ' '
        << b.width << ' ' << b.height << ' ' << c->TabIndex() << ' ' << (c->Visible() ? "shown" : "hidden");
    rows.push_back(row.str());
  }
  return rows;
}

std::vector<std::string> Expected() {
  std::ifstream in(QX_LAYOUT_TABLE);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') rows.push_back(line);
  }
  return rows;
}

TEST(Layout, BothWindowsOpenAsTheTableGivesThem) {
  const PrivateSettingsFolder settings;
  fw::HeadlessBackend backend;
  InitProgram();
  RegisterMainWindow();
  StartProgram();
  auto& about = dynamic_cast<frmAbout&>(*fw::Windows::Existing("frmAbout"));
  std::vector<std::string> seen = Rows(about);
  about.cmdOK->Press();
  const fw::Window* main = fw::Windows::Existing("frmCameraMain");
  ASSERT_NE(main, nullptr);
  for (const std::string& row : Rows(*main)) seen.push_back(row);
  EndProgram();

  const std::vector<std::string> expected = Expected();
  ASSERT_EQ(expected.size(), 14u + 43u) << "the table " << QX_LAYOUT_TABLE << " was not read whole";
  std::string all;
  for (const std::string& row : seen) all += row + "\n";
  EXPECT_EQ(seen, expected) << "as built:\n" << all;
}

}  // namespace
