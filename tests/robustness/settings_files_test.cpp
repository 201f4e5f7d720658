// Settings files in awkward shapes and places: a single line, no line end
// after the last line, a settings folder the program may not write into.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/frmabout.h"
#include "app/startup.h"
#include "engine/modcamera.h"
#include "framework/headless.h"
#include "framework/window.h"
#include "mainwindow/frmcameramain.h"

namespace {
namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("qx-robust-settings-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    had_xdg_ = xdg != nullptr;
    saved_xdg_ = xdg ? xdg : "";
    ::setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
  }
  void TearDown() override {
    EndProgram();
    backend_.reset();
    if (fs::exists(Folder())) fs::permissions(Folder(), fs::perms::owner_all);
    fs::remove_all(root_);
    if (had_xdg_) {
      ::setenv("XDG_CONFIG_HOME", saved_xdg_.c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
  }

  frmAbout& Start() {
    backend_ = std::make_unique<fw::HeadlessBackend>();
    InitProgram();
    RegisterMainWindow();
    StartProgram();
    return dynamic_cast<frmAbout&>(*fw::Windows::Existing("frmAbout"));
  }
  void EndRun() {
    EndProgram();
    backend_.reset();
  }

  fs::path Folder() const { return root_ / "VelmoraSoftware"; }
  fs::path File() const { return Folder() / "QuendrixINI.txt"; }
  void WriteFile(const std::string& bytes) {
    fs::create_directories(Folder());
    std::ofstream(File(), std::ios::binary) << bytes;
  }
  std::string ReadFile() const {
    std::ifstream in(File(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path root_;
  std::string saved_xdg_;
  bool had_xdg_ = false;
  std::unique_ptr<fw::HeadlessBackend> backend_;
};

// What is there is read line by line; what is missing matches no row, so the
// list keeps its first row (the resolution its standard 4 lines per mm); OK
// then writes a whole file of four lines.
TEST_F(SettingsFileTest, ShortAndUnendedFilesAreReadAsFarAsTheyGo) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string rewritten;  // by OK, from what the lists show
    int resolution_row;
  } cases[] = {
      {"one line", "feet\n", "feet\n1/3.6in\nEnglish\n4\n", 1},
      {"one line without its end", "feet", "feet\n1/3.6in\nEnglish\n4\n", 1},
      {"no end after the last line", "metres\n6 x 6cm\nDeutsch\n6", "metres\n6 x 6cm\nDeutsch\n6\n", 3},
      {"CR LF, no end after the last line", "feet\r\n6 x 6cm\r\nItaliano\r\n5", "feet\n6 x 6cm\nItaliano\n5\n", 2},
      {"three lines, the last unended", "feet\n6 x 6cm\nEspañol", "feet\n6 x 6cm\nEspañol\n4\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(c.bytes);
    frmAbout& about = Start();
    EXPECT_TRUE(backend_->MessageBoxes().empty());
    EXPECT_EQ(about.cboDefRes->ListIndex(), c.resolution_row);
    about.cmdOK->Press();
    EXPECT_TRUE(backend_->MessageBoxes().empty());
    EXPECT_EQ(ReadFile(), c.rewritten);
    ASSERT_NE(fw::Windows::Existing("frmCameraMain"), nullptr);
    EXPECT_TRUE(fw::Windows::Existing("frmCameraMain")->IsShown());
    EndRun();
  }
}

class ReadOnlyFolderTest : public SettingsFileTest {
 protected:
  void SetUp() override {
    SettingsFileTest::SetUp();
    if (::geteuid() == 0) {
      GTEST_SKIP() << "run as root: root writes into a folder without write permission, so the refusal "
                      "cannot happen";
    }
  }
  void MakeReadOnly() { fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec); }
};

TEST_F(ReadOnlyFolderTest, AnExistingFileIsReadAndAFailedRewriteKeepsItWhole) {
  WriteFile("feet\n6 x 6cm\nDeutsch\n6\n");
  MakeReadOnly();
  frmAbout& about = Start();
  EXPECT_TRUE(backend_->MessageBoxes().empty());
  EXPECT_EQ(about.cboDefUnits->Text(), "feet");
  EXPECT_EQ(about.cboDefLang->Text(), "Deutsch");

  about.cboDefLang->UserSelect(0);
  about.cmdOK->Press();
  auto boxes = backend_->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("could not be written"), std::string::npos) << boxes[0];
  EXPECT_EQ(ReadFile(), "feet\n6 x 6cm\nDeutsch\n6\n");
  // The choice holds in memory and the main window opens on it.
  EXPECT_EQ(modCamera.camINI[3], "English");
  EXPECT_TRUE(fw::Windows::Existing("frmCameraMain")->IsShown());
}

TEST_F(ReadOnlyFolderTest, AMissingFileThatCannotBeCreatedLeavesTheDefaults) {
  fs::create_directories(Folder());
  MakeReadOnly();
  frmAbout& about = Start();
  auto boxes = backend_->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("could not be created"), std::string::npos) << boxes[0];
  EXPECT_EQ(about.cboDefUnits->Text(), "metres");
  EXPECT_EQ(about.cboDefFilmFormat->Text(), "35mm");
  EXPECT_EQ(modCamera.camINI[4], "4");
  EXPECT_FALSE(fs::exists(File()));
}

}  // namespace
