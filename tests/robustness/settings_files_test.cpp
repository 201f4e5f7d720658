// Settings files in awkward shapes and places: a single line, no line end
// after the last line, a pipe, a device or a link in the file's place, a
// settings folder or file the program may not write, a write that fails
// half-way, two instances rewriting at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/frmabout.h"
#include "app/startup.h"
#include "engine/modcamera.h"
#include "framework/files.h"
#include "framework/headless.h"
#include "framework/window.h"
#include "mainwindow/frmcameramain.h"
#include "tests/framework/file_size_limit.h"
#include "tests/support/settings_folder.h"

namespace {
namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EndProgram();
    backend_.reset();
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
  std::string ReadFile() const { return ReadFrom(File()); }
  static std::string ReadFrom(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // What the settings folder holds: a rewrite leaves no file of its own.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  const PrivateSettingsFolder settings_;
  const fs::path root_ = settings_.Path();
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
                      "cannot happen (the file size limit tests make the same failures as root)";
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

// The same refusals where root cannot override them: a file size limit fails
// the write itself, for root as for anyone.
TEST_F(SettingsFileTest, AFailedRewriteKeepsTheOldFileWholeAndNamesTheTemporaryFile) {
  WriteFile("feet\n6 x 6cm\nDeutsch\n6\n");
  frmAbout& about = Start();
  about.cboDefLang->UserSelect(0);
  {
    FileSizeLimit limit(0);
    about.cmdOK->Press();
  }
  auto boxes = backend_->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("could not be written"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find(File().string() + ".new-"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("File too large"), std::string::npos) << boxes[0];
  EXPECT_EQ(ReadFile(), "feet\n6 x 6cm\nDeutsch\n6\n");
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"QuendrixINI.txt"});
  EXPECT_EQ(modCamera.camINI[3], "English");
  EXPECT_TRUE(fw::Windows::Existing("frmCameraMain")->IsShown());
}

TEST_F(SettingsFileTest, DefaultsThatCannotBeWrittenLeaveNoFileAndHoldInMemory) {
  std::unique_ptr<FileSizeLimit> limit = std::make_unique<FileSizeLimit>(0);
  frmAbout& about = Start();
  limit.reset();
  auto boxes = backend_->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("could not be created"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("File too large"), std::string::npos) << boxes[0];
  EXPECT_EQ(about.cboDefUnits->Text(), "metres");
  EXPECT_EQ(about.cboDefFilmFormat->Text(), "35mm");
  EXPECT_EQ(modCamera.camINI[4], "4");
  EXPECT_TRUE(FolderNames().empty());
}

// What may stand in the file's place. Anything but a regular file is reported
// as unreadable without a wait, the defaults hold, and OK leaves it as it is;
// a link (as dotfile managers make) is read and written through and kept.
TEST_F(SettingsFileTest, WhatStandsInTheFilesPlace) {
  const fs::path elsewhere = root_ / "dotfiles" / "QuendrixINI.txt";
  const fs::path victim = root_ / "victim";
  struct Case {
    const char* what;
    std::function<void()> plant;
    // A part of the message box at the start ("" for none), and the units
    // setting read.
    std::string read_box;
    std::string units;
    // A part of the message box of OK ("" for none), and what OK left.
    std::string write_box;
    std::function<void()> check;
  } cases[] = {
      {"a FIFO that nothing writes to", [&] { ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0); },
       File().string() + ": Not a regular file", "metres", File().string() + ": Not a regular file",
       [&] { EXPECT_EQ(fs::status(File()).type(), fs::file_type::fifo); }},
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", File()); },
       File().string() + ": Not a regular file", "metres", "/dev/zero: Not a regular file",
       [&] { EXPECT_EQ(fs::read_symlink(File()), "/dev/zero"); }},
      {"a folder", [&] { fs::create_directory(File()); }, File().string() + ": Is a directory", "metres",
       File().string() + ": Is a directory", [&] { EXPECT_TRUE(fs::is_directory(File())); }},
      {"a link to a private file elsewhere",
       [&] {
         fs::create_directories(elsewhere.parent_path());
         std::ofstream(elsewhere) << "feet\n6 x 6cm\nDeutsch\n6\n";
         fs::permissions(elsewhere, fs::perms::owner_read | fs::perms::owner_write);
         fs::create_symlink(elsewhere, File());
       },
       "", "feet", "",
       [&] {
         EXPECT_EQ(fs::read_symlink(File()), elsewhere);
         EXPECT_EQ(ReadFrom(elsewhere), "feet\n6 x 6cm\nEnglish\n6\n");
         EXPECT_EQ(fs::status(elsewhere).permissions(), fs::perms::owner_read | fs::perms::owner_write);
       }},
      {"a link to a file not made yet",
       [&] {
         fs::create_directories(elsewhere.parent_path());
         fs::create_symlink(elsewhere, File());
       },
       "", "metres", "",
       [&] {
         EXPECT_TRUE(fs::is_symlink(File()));
         EXPECT_EQ(ReadFrom(elsewhere), "metres\n35mm\nEnglish\n4\n");
       }},
      {"a link planted at the name rewrites once used",
       [&] {
         std::ofstream(File()) << "feet\n6 x 6cm\nDeutsch\n6\n";
         std::ofstream(victim) << "not yours\n";
         fs::create_symlink(victim, File().string() + ".new");
       },
       "", "feet", "",
       [&] {
         EXPECT_EQ(ReadFile(), "feet\n6 x 6cm\nEnglish\n6\n");
         EXPECT_EQ(ReadFrom(victim), "not yours\n");
       }},
      {"a huge file without line ends",
       [&] {
         std::ofstream(File()) << "";
         ASSERT_EQ(::truncate(File().c_str(), off_t{1} << 32), 0);  // sparse: no disk is used
       },
       "", std::string(4 * 1024, '\0'), "", [&] { EXPECT_EQ(ReadFile(), "metres\n1/3.6in\nEnglish\n4\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root_);
    fs::create_directories(Folder());
    c.plant();
    const auto start = std::chrono::steady_clock::now();
    frmAbout& about = Start();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    auto boxes = backend_->MessageBoxes();
    if (c.read_box.empty()) {
      EXPECT_TRUE(boxes.empty()) << boxes[0];
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].find("could not be read"), std::string::npos) << boxes[0];
      EXPECT_NE(boxes[0].find(c.read_box), std::string::npos) << boxes[0];
    }
    EXPECT_EQ(modCamera.camINI[1], c.units);
    backend_->ClearLog();
    about.cboDefLang->UserSelect(0);
    about.cmdOK->Press();
    boxes = backend_->MessageBoxes();
    if (c.write_box.empty()) {
      EXPECT_TRUE(boxes.empty()) << boxes[0];
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].find("could not be written"), std::string::npos) << boxes[0];
      EXPECT_NE(boxes[0].find(c.write_box), std::string::npos) << boxes[0];
    }
    c.check();
    EXPECT_TRUE(fw::Windows::Existing("frmCameraMain")->IsShown());
    EndRun();
  }
}

// Files the person has kept from themselves: only a user other than root
// meets these refusals (root reads and writes whatever the mode).
TEST_F(SettingsFileTest, AFileThePersonMayNotReadOrWriteIsKept) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "run as root: root reads and writes a file of mode 000 or 0444, so the refusal cannot happen "
                    "(WhatStandsInTheFilesPlace and the file size limit tests cover the refusals root meets)";
  }
  struct Case {
    fs::perms mode;
    const char* read_box;  // "" when the file is read
  } cases[] = {{fs::perms::none, "could not be read"}, {fs::perms::owner_read, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    WriteFile("feet\n6 x 6cm\nDeutsch\n6\n");
    fs::permissions(File(), c.mode);
    frmAbout& about = Start();
    auto boxes = backend_->MessageBoxes();
    if (*c.read_box) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].find(c.read_box), std::string::npos) << boxes[0];
    } else {
      EXPECT_TRUE(boxes.empty()) << boxes[0];
    }
    backend_->ClearLog();
    about.cmdOK->Press();
    boxes = backend_->MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("could not be written"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find(File().string() + ": Permission denied"), std::string::npos) << boxes[0];
    EXPECT_EQ(fs::status(File()).permissions(), c.mode);
    fs::permissions(File(), fs::perms::owner_read);
    EXPECT_EQ(ReadFile(), "feet\n6 x 6cm\nDeutsch\n6\n");
    fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    EndRun();
  }
}

// Two instances rewrite the file in a loop while a third reads it: every read
// sees four whole lines of one writer, and no write reports a failure.
TEST_F(SettingsFileTest, TwoInstancesRewritingAtOnceNeverMixOrFail) {
  const std::vector<std::string> sets[] = {{"metres", "35mm", "English", "4"}, {"feet", "6 x 6cm", "Deutsch", "6"}};
  WriteFile("metres\n35mm\nEnglish\n4\n");
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
  struct Writer {
    pid_t pid;
    int report;  // the read end of the pipe that carries its counts
  } writers[2];
  for (int w = 0; w < 2; ++w) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      frmAbout& about = Start();
      for (int entry = 1; entry <= 4; ++entry) modCamera.camINI[entry] = sets[w][entry - 1];
      long counts[2] = {0, 0};  // writes, message boxes
      while (std::chrono::steady_clock::now() < until) {
        about.WriteINI();
        ++counts[0];
      }
      counts[1] = static_cast<long>(backend_->MessageBoxes().size());
      (void)!::write(fds[1], counts, sizeof counts);
      ::_exit(0);
    }
    ::close(fds[1]);
    writers[w] = {pid, fds[0]};
  }

  // The reader stops at the first bad read, but the writers are waited for.
  long reads = 0;
  std::string bad_read;
  while (bad_read.empty() && std::chrono::steady_clock::now() < until) {
    auto in = fw::TextInputStream::Open(std::make_shared<fw::FolderItem>(File()));
    std::vector<std::string> lines;
    for (int i = 0; i < 5; ++i) lines.push_back(in->ReadLine());
    const bool four = in->EOFReached() && lines.back().empty();
    lines.pop_back();
    if (!four || (lines != sets[0] && lines != sets[1])) {
      for (const std::string& line : lines) bad_read += line + "|";
      if (!four) bad_read += "...";
    }
    ++reads;
  }
  EXPECT_EQ(bad_read, "") << "after " << reads << " good reads";
  EXPECT_GT(reads, 0);
  for (const Writer& writer : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(writer.pid, &status, 0), writer.pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    long counts[2] = {0, -1};
    ASSERT_EQ(::read(writer.report, counts, sizeof counts), static_cast<ssize_t>(sizeof counts));
    ::close(writer.report);
    EXPECT_GT(counts[0], 0);
    EXPECT_EQ(counts[1], 0) << "of " << counts[0] << " writes";
  }
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"QuendrixINI.txt"});
}

}  // namespace
