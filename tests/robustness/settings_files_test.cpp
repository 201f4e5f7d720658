// Settings files in awkward shapes and places: a single line, no line end
// after the last line, a byte-order mark, a pipe, a device or a link in the
// file's place, a settings folder or file the program may not write, a file
// that a rename cannot replace, a write that fails half-way, leftovers of
// killed runs, odd homes, two instances rewriting at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frmabout.h"
#include "app/startup.h"
#include "engine/modcamera.h"
#include "framework/files.h"
#include "framework/headless.h"
#include "framework/window.h"
#include "mainwindow/frmcameramain.h"
#include "tests/support/child.h"
#include "tests/support/file_size_limit.h"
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
      // As some editors write it.
      {"a byte-order mark before the first line",
       "\xEF\xBB\xBF"
       "feet\n6 x 6cm\nItaliano\n5\n",
       "feet\n6 x 6cm\nItaliano\n5\n", 2},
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
                      "cannot happen (the file size limit tests make the same failures as root, and "
                      "WhereARenameCannotReplaceTheFileItIsRewrittenInPlace runs its folder case as nobody)";
    }
  }
  void MakeReadOnly() { fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec); }
};

// The folder takes no new file, but the file itself may be written: it is
// rewritten in place.
TEST_F(ReadOnlyFolderTest, AnExistingFileIsReadAndRewrittenInPlace) {
  WriteFile("feet\n6 x 6cm\nDeutsch\n6\n");
  MakeReadOnly();
  frmAbout& about = Start();
  EXPECT_TRUE(backend_->MessageBoxes().empty());
  EXPECT_EQ(about.cboDefUnits->Text(), "feet");
  EXPECT_EQ(about.cboDefLang->Text(), "Deutsch");

  about.cboDefLang->UserSelect(0);
  about.cmdOK->Press();
  EXPECT_TRUE(backend_->MessageBoxes().empty());
  EXPECT_EQ(ReadFile(), "feet\n6 x 6cm\nEnglish\n6\n");
  EXPECT_TRUE(fw::Windows::Existing("frmCameraMain")->IsShown());
}

TEST_F(ReadOnlyFolderTest, AMissingFileThatCannotBeCreatedLeavesTheDefaults) {
  fs::create_directories(Folder());
  MakeReadOnly();
  frmAbout& about = Start();
  auto boxes = backend_->MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("could not be created.\n" + File().string() + ": Permission denied\n"), std::string::npos)
      << boxes[0];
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

constexpr const char* kOldText = "feet\n6 x 6cm\nItaliano\n6\nan old fifth line\n";
constexpr const char* kNewText = "feet\n6 x 6cm\nDeutsch\n6\n";

// Where a rename cannot put a new file in the old one's place, the file is
// rewritten in place: the same file, with its mode and its other names, cut
// to its new length. Only when that fails too is the failure reported, naming
// the file and the system's reason.
TEST_F(SettingsFileTest, WhereARenameCannotReplaceTheFileItIsRewrittenInPlace) {
  const fs::path other_name = root_ / "other-name";
  // So deep that the file's path has as many characters as a path may have
  // (PATH_MAX less its NUL): a temporary name beside it does not fit.
  const std::string tail = "/VelmoraSoftware/QuendrixINI.txt";
  std::string deep = root_.string();
  for (size_t room; (room = PATH_MAX - 1 - tail.size() - deep.size()) > 0;) {
    size_t n = std::min<size_t>(200, room - 1);
    if (room - 1 - n == 1) --n;
    deep += "/" + std::string(n, 'd');
  }
  ASSERT_EQ((deep + tail).size(), size_t{PATH_MAX - 1});
  const std::optional<User> nobody = Nobody();
  struct Case {
    const char* what;
    fs::path settings_root;
    bool file_there;
    // The folder takes no new file (as nobody, when the test runs as root).
    bool folder_refuses;
    bool other_link;
    bool size_limit;
    std::string box;  // a part of the one message box, "" for none
    std::string left;
  } cases[] = {
      {"another hard link", root_, true, false, true, false, "", kNewText},
      {"another hard link, and the write fails", root_, true, false, true, true, File().string() + ": File too large",
       kOldText},
      {"a path at the system's limit, on the first run", deep, false, false, false, false, "",
       "metres\n35mm\nDeutsch\n4\n"},
      {"a path at the system's limit", deep, true, false, false, false, "", kNewText},
      {"a folder that takes no new file", root_, true, true, false, false, "", kNewText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(root_);
    const fs::path folder = c.settings_root / "VelmoraSoftware";
    const fs::path file = folder / "QuendrixINI.txt";
    fs::create_directories(folder);
    ::setenv("XDG_CONFIG_HOME", c.settings_root.c_str(), 1);
    struct stat before {};
    if (c.file_there) {
      std::ofstream(file) << kOldText;
      fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
      if (c.other_link) fs::create_hard_link(file, other_name);
      ASSERT_EQ(::stat(file.c_str(), &before), 0);
    }
    const bool drop = c.folder_refuses && ::geteuid() == 0;
    if (drop) {
      ASSERT_TRUE(nobody) << "no user nobody to run as";
      fs::permissions(root_, fs::perms::owner_all | fs::perms::others_exec);
      ASSERT_EQ(::chown(folder.c_str(), nobody->uid, nobody->gid), 0);
      ASSERT_EQ(::chown(file.c_str(), nobody->uid, nobody->gid), 0);
      ASSERT_EQ(::stat(file.c_str(), &before), 0);
    }
    if (c.folder_refuses) fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

    const ChildOutcome run = RunInChild([&]() -> std::string {
      if (drop && !BecomeUser(nobody->uid, nobody->gid)) return "cannot become nobody";
      frmAbout& about = Start();
      about.cboDefLang->UserSelect(3);
      {
        std::unique_ptr<FileSizeLimit> limit;
        if (c.size_limit) limit = std::make_unique<FileSizeLimit>(0);
        about.cmdOK->Press();
      }
      std::string said;
      for (const std::string& box : backend_->MessageBoxes()) said += box + "\n";
      return said;
    });
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_TRUE(run.EndedWell()) << run.status;
    if (c.box.empty()) {
      EXPECT_EQ(run.said, "");
    } else {
      EXPECT_NE(run.said.find("could not be written.\n" + c.box + "\n"), std::string::npos) << run.said;
    }
    EXPECT_EQ(ReadFrom(file), c.left);
    struct stat after {};
    if (::stat(file.c_str(), &after) != 0) {
      ADD_FAILURE() << "no file";
      continue;
    }
    if (c.file_there) {
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_uid, before.st_uid);
      EXPECT_EQ(after.st_mode, before.st_mode);
    } else {
      // Made with the usual mode of a new file.
      const mode_t mask = ::umask(0);
      ::umask(mask);
      EXPECT_EQ(after.st_mode & 07777, 0666 & ~mask);
    }
    if (c.other_link) {
      EXPECT_EQ(after.st_nlink, 2u);
      EXPECT_EQ(ReadFrom(other_name), c.left);
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"QuendrixINI.txt"});
  }
}

// Mounts as containers and sandboxes give them, where no rename can replace
// the settings file but the file itself may be written: it is rewritten in
// place, in the file mounted there.
TEST_F(SettingsFileTest, ASettingsFileMountedInPlaceIsRewrittenInPlace) {
  struct Case {
    const char* name;
    bool read_only_folder;  // the folder refuses a new file (EROFS); else
                            // the file is a mount point of its own (EBUSY)
  };
  for (const Case& c : {Case{"a mount point of its own", false}, Case{"in a read-only folder", true}}) {
    SCOPED_TRACE(c.name);
    const fs::path mounted = root_ / "mounted";
    std::ofstream(mounted) << kOldText;
    WriteFile("under the mount\n");
    const fs::path folder = File().parent_path();
    const ChildOutcome run = RunInChild([&]() -> std::string {
      if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          (c.read_only_folder &&
           (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)) ||
          ::mount(mounted.c_str(), File().c_str(), nullptr, MS_BIND, nullptr) != 0) {
        return std::string("skip: ") + std::strerror(errno);
      }
      frmAbout& about = Start();
      about.cboDefLang->UserSelect(3);
      about.cmdOK->Press();
      std::string said;
      for (const std::string& box : backend_->MessageBoxes()) said += box + "\n";
      return said;
    });
    if (run.said.rfind("skip: ", 0) == 0) {
      GTEST_SKIP() << "nothing can be mounted here (" << run.said.substr(6)
                   << "): WhereARenameCannotReplaceTheFileItIsRewrittenInPlace covers the rewrite in place";
    }
    EXPECT_TRUE(run.EndedWell()) << run.status;
    EXPECT_EQ(run.said, "");
    EXPECT_EQ(ReadFrom(mounted), kNewText);
    // The mounts went with the child's namespace.
    EXPECT_EQ(ReadFile(), "under the mount\n");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"QuendrixINI.txt"});
  }
}

// With a file-size limit of 0 (ulimit -f 0) the signal's default would end
// the program at its first write; the write fails instead and is reported.
TEST_F(SettingsFileTest, AFileSizeLimitIsReportedLikeAnyFailure) {
  const ChildOutcome run = RunInChild([&] {
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit none{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &none);
    Start();
    std::string said;
    for (const std::string& box : backend_->MessageBoxes()) said += box + "\n";
    return said;
  });
  EXPECT_TRUE(run.EndedWell()) << (WIFSIGNALED(run.status) ? "killed by signal " : "status ")
                               << (WIFSIGNALED(run.status) ? WTERMSIG(run.status) : run.status);
  EXPECT_NE(run.said.find("could not be created"), std::string::npos) << run.said;
  EXPECT_NE(run.said.find("File too large"), std::string::npos) << run.said;
  EXPECT_TRUE(FolderNames().empty());
}

// What a run killed during a save left: a save removes such files of ours
// once they are older than a minute; a younger one may be another instance's
// at work, and what is not ours by name or kind stays.
TEST_F(SettingsFileTest, ASaveRemovesOnlyOldLeftoversOfItsOwn) {
  WriteFile(kOldText);
  const auto aged = [&](const std::string& name, int seconds, bool folder = false) {
    const fs::path p = Folder() / name;
    if (folder) {
      fs::create_directory(p);
    } else {
      std::ofstream(p) << "half";
    }
    const timespec times[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
  };
  aged("QuendrixINI.txt.new-Ab3dEf7h", 65);
  aged("QuendrixINI.txt.new-Zz9yXx8w", 3600);
  aged("QuendrixINI.txt.new-Fresh123", 45);
  aged("QuendrixINI.txt.new-Short12", 3600);
  aged("QuendrixINI.txt.new-Wrong_12", 3600);
  aged("QuendrixINI.txt.new-Folder12", 3600, true);
  aged("Other.txt.new-Ab3dEf7h", 3600);
  aged("QuendrixINI.bak.new-Ab3dEf7h", 3600);
  fs::create_symlink("QuendrixINI.txt", Folder() / "QuendrixINI.txt.new-Linked12");
  const timespec old_times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (Folder() / "QuendrixINI.txt.new-Linked12").c_str(), old_times, AT_SYMLINK_NOFOLLOW),
            0);
  frmAbout& about = Start();
  about.cmdOK->Press();
  EXPECT_TRUE(backend_->MessageBoxes().empty());
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Other.txt.new-Ab3dEf7h", "QuendrixINI.bak.new-Ab3dEf7h",
                                                     "QuendrixINI.txt", "QuendrixINI.txt.new-Folder12",
                                                     "QuendrixINI.txt.new-Fresh123", "QuendrixINI.txt.new-Linked12",
                                                     "QuendrixINI.txt.new-Short12", "QuendrixINI.txt.new-Wrong_12"}));
}

// Without an absolute XDG_CONFIG_HOME or HOME the home folder comes from the
// password database; a relative HOME would follow the working folder and is
// ignored. Run as other users, so that no test writes into root's home.
TEST_F(SettingsFileTest, WithoutAnAbsoluteHomeThePasswordDatabaseGivesIt) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "needs root to run as users whose home it may not write: as any user, "
                    "FilesTest.PreferencesComeFromXdgConfigHomeHomeOrThePasswordDatabase covers the lookup";
  }
  const std::optional<User> nobody = Nobody();
  ASSERT_TRUE(nobody);
  if (nobody->home.empty() || fs::exists(nobody->home)) {
    GTEST_SKIP() << "nobody's home " << nobody->home << " exists: the program could write into it";
  }
  // No user has this number in the password database.
  const uid_t unknown = 4'000'123;
  ASSERT_EQ(::getpwuid(unknown), nullptr);
  fs::permissions(root_, fs::perms::all);
  struct Case {
    const char* home;  // nullptr: unset
    uid_t uid;
    std::string box;
  } cases[] = {
      {nullptr, nobody->uid, nobody->home + "/.config/VelmoraSoftware/QuendrixINI.txt could not be created"},
      {"relhome", nobody->uid, nobody->home + "/.config/VelmoraSoftware/QuendrixINI.txt could not be created"},
      {"", nobody->uid, nobody->home + "/.config/VelmoraSoftware/QuendrixINI.txt could not be created"},
      {nullptr, unknown, "the preferences folder is unknown"},
      {"relhome", unknown, "the preferences folder is unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home ? std::string("HOME=\"") + c.home + "\"" : "HOME unset");
    const ChildOutcome run = RunInChild([&]() -> std::string {
      if (::chdir(root_.c_str()) != 0 || !BecomeUser(c.uid, nobody->gid)) return "cannot become the user";
      ::unsetenv("XDG_CONFIG_HOME");
      if (c.home) {
        ::setenv("HOME", c.home, 1);
      } else {
        ::unsetenv("HOME");
      }
      Start();
      std::string said;
      for (const std::string& box : backend_->MessageBoxes()) said += box + "\n";
      return said;
    });
    EXPECT_TRUE(run.EndedWell());
    EXPECT_NE(run.said.find(c.box), std::string::npos) << run.said;
    EXPECT_FALSE(fs::exists(root_ / "relhome"));
  }
}

// Run as root with a user's HOME (a sudo that keeps it): what the program
// makes belongs to the owner of the folder it is made in, so the user's own
// programs are not locked out of ~/.config.
TEST_F(SettingsFileTest, WhatTheProgramMakesBelongsToTheOwnerOfItsFolder) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "only root may give a file away; an ordinary user's files are that user's own anyway";
  }
  const std::optional<User> nobody = Nobody();
  ASSERT_TRUE(nobody);
  // Owner and group each on their own: either one differing is given.
  const struct {
    uid_t uid;
    gid_t gid;
  } owners[] = {{nobody->uid, 0}, {0, nobody->gid}};
  for (const auto& owner : owners) {
    SCOPED_TRACE(std::to_string(owner.uid) + ":" + std::to_string(owner.gid));
    const fs::path home = root_ / "home";
    fs::remove_all(home);
    fs::create_directories(home);
    ASSERT_EQ(::chown(home.c_str(), owner.uid, owner.gid), 0);
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", home.c_str(), 1);
    frmAbout& about = Start();
    about.cmdOK->Press();
    EXPECT_TRUE(backend_->MessageBoxes().empty());
    const fs::path config = home / ".config";
    for (const fs::path& p : {config, config / "VelmoraSoftware", config / "VelmoraSoftware" / "QuendrixINI.txt"}) {
      struct stat st {};
      ASSERT_EQ(::stat(p.c_str(), &st), 0) << p;
      EXPECT_EQ(st.st_uid, owner.uid) << p;
      EXPECT_EQ(st.st_gid, owner.gid) << p;
    }
    EXPECT_EQ(fs::status(config).permissions(), fs::perms::owner_all);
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
