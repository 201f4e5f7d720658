// The settings file when the file system says no, and the logo item.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/frmabout.h"
#include "app/logo.h"
#include "app/startup.h"
#include "engine/modcamera.h"
#include "framework/files.h"
#include "framework/headless.h"
#include "framework/window.h"
#include "mainwindow/frmcameramain.h"
#include "tests/support/settings_folder.h"
#include "tests/support/temporary_folder.h"

namespace {
namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { backend_ = std::make_unique<fw::HeadlessBackend>(); }
  void TearDown() override {
    EndProgram();
    backend_.reset();
  }
  frmAbout& Start() {
    InitProgram();
    RegisterMainWindow();
    StartProgram();
    return dynamic_cast<frmAbout&>(*fw::Windows::Existing("frmAbout"));
  }
  fs::path File() const { return root_ / "VelmoraSoftware" / "QuendrixINI.txt"; }

  const PrivateSettingsFolder settings_;
  const fs::path root_ = settings_.Path();
  std::unique_ptr<fw::HeadlessBackend> backend_;
};

TEST_F(SettingsTest, ADirectoryInTheFilesPlaceIsReportedOnceAndTheDefaultsHold) {
  fs::create_directories(File());
  frmAbout& about = Start();
  auto boxes = backend_->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(File().string()), std::string::npos);
  EXPECT_NE(boxes[0].find("could not be read"), std::string::npos);
  EXPECT_NE(boxes[0].find("Is a directory"), std::string::npos);
  EXPECT_EQ(modCamera.camINI[1], "metres");
  EXPECT_EQ(modCamera.camINI[4], "4");
  EXPECT_EQ(about.cboDefFilmFormat->Text(), "35mm");

  about.cboDefUnits->UserSelect(1);
  about.cmdOK->Press();
  boxes = backend_->MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[1].find("could not be written"), std::string::npos);
  // The choice is kept in memory and the main window still opens.
  EXPECT_EQ(modCamera.camINI[1], "feet");
  EXPECT_FALSE(about.IsShown());
  ASSERT_NE(fw::Windows::Existing("frmCameraMain"), nullptr);
  EXPECT_TRUE(fw::Windows::Existing("frmCameraMain")->IsShown());
}

TEST_F(SettingsTest, AFolderThatCannotBeCreatedIsReportedAndTheDefaultsHold) {
  // The preferences "folder" is a plain file, so nothing can be made inside it.
  fs::path blocker = root_ / "not-a-folder";
  std::ofstream(blocker) << "x";
  ::setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);
  frmAbout& about = Start();
  auto boxes = backend_->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("could not be created"), std::string::npos);
  // The system's reason, at the place that stood in the way.
  EXPECT_NE(boxes[0].find(blocker.string() + ": Not a directory"), std::string::npos) << boxes[0];
  EXPECT_EQ(about.cboDefLang->Text(), "English");
  EXPECT_EQ(modCamera.camINI[2], "35mm");

  // Every later rewrite fails for that same reason, and says so.
  about.cmdOK->Press();
  about.cmdQuit->Press();
  boxes = backend_->MessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  for (size_t i : {1u, 2u}) {
    EXPECT_NE(boxes[i].find("could not be written.\n" + blocker.string() + ": Not a directory\n"), std::string::npos)
        << boxes[i];
  }
}

TEST_F(SettingsTest, AFolderRemovedWhileRunningFailsTheWriteWithoutRecreatingIt) {
  frmAbout& about = Start();
  EXPECT_TRUE(backend_->MessageBoxes().empty());
  fs::remove_all(root_ / "VelmoraSoftware");
  about.cmdOK->Press();
  const auto boxes = backend_->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  // The missing folder is the cause, not a file name of the rewrite's own.
  EXPECT_NE(boxes[0].find("\n" + (root_ / "VelmoraSoftware").string() + ": No such file or directory\n"),
            std::string::npos)
      << boxes[0];
  EXPECT_FALSE(fs::exists(root_ / "VelmoraSoftware"));
  EXPECT_TRUE(fw::Windows::Existing("frmCameraMain")->IsShown());
}

TEST_F(SettingsTest, QuitStillEndsWhenTheFileCannotBeWritten) {
  frmAbout& about = Start();
  fs::remove_all(root_ / "VelmoraSoftware");
  about.cmdQuit->Press();
  EXPECT_EQ(backend_->MessageBoxes().size(), 1u);
  EXPECT_TRUE(backend_->QuitCalled());
}

TEST_F(SettingsTest, ARewriteLeavesOnlyTheWholeNewFile) {
  frmAbout& about = Start();
  about.cboDefLang->UserSelect(3);
  about.cmdOK->Press();
  std::ifstream in(File(), std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(all, "metres\n35mm\nDeutsch\n4\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(File().parent_path()), fs::directory_iterator()), 1);
}

// A settings file is four short lines: a longer line keeps its first 4 KiB,
// and nothing past the first 16 KiB is read.
TEST_F(SettingsTest, OverlongLinesAndFilesAreReadOnlyInPart) {
  fs::create_directories(File().parent_path());
  std::ofstream(File(), std::ios::binary) << "feet\n" << std::string(10 * 1024, 'x') << "\nDeutsch\n6\n";
  frmAbout& about = Start();
  EXPECT_TRUE(backend_->MessageBoxes().empty());
  EXPECT_EQ(modCamera.camINI[2], std::string(4 * 1024, 'x'));
  EXPECT_EQ(about.cboDefUnits->Text(), "feet");
  EXPECT_EQ(about.cboDefFilmFormat->Text(), "1/3.6in");  // no row matched
  EXPECT_EQ(about.cboDefRes->Text(), "6 linien / mm");
  EndProgram();

  std::ofstream(File(), std::ios::binary) << "feet\n" << std::string(10 * 1024 * 1024, 'x') << "\nDeutsch\n6\n";
  Start();
  EXPECT_TRUE(backend_->MessageBoxes().empty());
  EXPECT_EQ(modCamera.camINI[1], "feet");
  EXPECT_EQ(modCamera.camINI[2], std::string(4 * 1024, 'x'));
  EXPECT_EQ(modCamera.camINI[3], "");
  EXPECT_EQ(modCamera.camINI[4], "");
}

// The resolution setting is read as a whole number: whatever reads as 3 to 6
// selects its row (and OK stores that row's digit), any other number the row
// for 4 lines per mm; a change of language, which rebuilds the rows, keeps it.
TEST_F(SettingsTest, TheResolutionSettingIsReadAsAWholeNumber) {
  struct Case {
    const char* saved;
    int row;
  } cases[] = {{"3", 0}, {"6", 3}, {"05", 2}, {" 5", 2}, {"5 ", 2}, {"5.0", 2}, {"5.9", 2},        {"6 lines", 3},
               {"2", 1}, {"7", 1}, {"9", 1},  {"-3", 1}, {"", 1},   {"x5", 1},  {"99999999999", 1}};
  fs::create_directories(File().parent_path());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.saved + "\"");
    std::ofstream(File(), std::ios::binary) << "metres\n35mm\nEnglish\n" << c.saved << "\n";
    frmAbout& about = Start();
    EXPECT_EQ(about.cboDefRes->ListIndex(), c.row);
    about.cboDefLang->UserSelect(3);
    EXPECT_EQ(about.cboDefRes->ListIndex(), c.row);
    about.cmdOK->Press();
    EXPECT_EQ(modCamera.camINI[4], std::to_string(c.row + 3));
    EndProgram();
  }
}

// A new account, a container or a minimal desktop may have no ~/.config: the
// whole chain is made, private to the person.
TEST_F(SettingsTest, AFreshAccountGetsEveryMissingFolder) {
  const fs::path saved_cwd = fs::current_path();
  const fs::path new_home = root_ / "home" / "newcomer";
  fs::create_directories(new_home);
  ::setenv("HOME", new_home.c_str(), 1);
  // Relative places are ignored, as the base-directory rules say: they would
  // follow the folder the program was started from.
  fs::current_path(root_);
  for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative"}) {
    SCOPED_TRACE(xdg ? std::string("XDG_CONFIG_HOME=\"") + xdg + "\"" : "XDG_CONFIG_HOME unset");
    if (xdg) {
      ::setenv("XDG_CONFIG_HOME", xdg, 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
    fs::remove_all(new_home / ".config");
    backend_->ClearLog();
    frmAbout& about = Start();
    EXPECT_TRUE(backend_->MessageBoxes().empty());
    about.cboDefLang->UserSelect(2);
    about.cmdOK->Press();
    EXPECT_TRUE(backend_->MessageBoxes().empty());
    std::ifstream in(new_home / ".config" / "VelmoraSoftware" / "QuendrixINI.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "metres\n35mm\nItaliano\n4\n");
    for (const fs::path& folder : {new_home / ".config", new_home / ".config" / "VelmoraSoftware"}) {
      EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
    }
    EXPECT_FALSE(fs::exists(root_ / "relative"));
    EndProgram();
  }
  fs::current_path(saved_cwd);

  if (::geteuid() != 0) {  // root makes folders anywhere
    fs::remove_all(new_home / ".config");
    fs::permissions(new_home, fs::perms::owner_read | fs::perms::owner_exec);
    backend_->ClearLog();
    Start();
    auto boxes = backend_->MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find((new_home / ".config").string() + ": Permission denied"), std::string::npos) << boxes[0];
    EXPECT_EQ(modCamera.camINI[2], "35mm");
    fs::permissions(new_home, fs::perms::owner_all);
  }
}

class LogoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "resources");
    fw::SetExecutableDir(dir_);
    ResetLogoCache();
  }
  void TearDown() override {
    fw::SetExecutableDir({});
    ResetLogoCache();
  }
  void PutLogo() {
    // A PNG signature and header of a 222 x 50 picture is enough for the
    // headless backend.
    const unsigned char png[24] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                                   'I',  'H', 'D', 'R', 0,    0,    0,    222,  0, 0, 0, 50};
    std::ofstream(dir_ / "resources" / "Velmora_Software_165X501.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png), sizeof png);
  }
  fw::HeadlessBackend backend_;
  const TemporaryFolder folder_{"qx-logo-"};
  const fs::path dir_ = folder_.Path();
};

TEST_F(LogoTest, AMissingLogoGivesNoPictureAndIsTriedAgain) {
  EXPECT_EQ(Velmora_Software_165X50(), nullptr);
  PutLogo();
  auto first = Velmora_Software_165X50();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width, 222);
  // Read once: later requests share the cached picture even if the file goes.
  fs::remove(dir_ / "resources" / "Velmora_Software_165X501.png");
  EXPECT_EQ(Velmora_Software_165X50(), first);
}

TEST_F(LogoTest, NotAPictureIsNoPicture) {
  const fs::path logo = dir_ / "resources" / "Velmora_Software_165X501.png";
  for (const char* text : {"not a png", "not a png, though long enough for a picture's header"}) {
    std::ofstream(logo) << text;
    EXPECT_EQ(Velmora_Software_165X50(), nullptr) << text;
  }
  // A FIFO that nothing writes to is not opened: the start would wait for ever.
  fs::remove(logo);
  ASSERT_EQ(::mkfifo(logo.c_str(), 0600), 0);
  EXPECT_EQ(Velmora_Software_165X50(), nullptr);
}

}  // namespace
