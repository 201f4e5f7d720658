// Text files: line ends, reading past the end and within bounds, replacing a
// file whole and only where it may be replaced, folders made in a chain.
#include "framework/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/headless.h"
#include "tests/support/child.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/settings_folder.h"
#include "tests/support/temporary_folder.h"

namespace fw {
namespace {
namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void WriteRaw(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  std::string ReadRaw(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The names in the test folder: a rewrite leaves no file of its own behind.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  void Rewrite(const fs::path& p, const std::string& line) {
    auto out = TextOutputStream::Create(std::make_shared<FolderItem>(p));
    out->WriteLine(line);
    out->Close();
  }
  const TemporaryFolder folder_{"qx-files-"};
  const fs::path dir_ = folder_.Path();
};

TEST_F(FilesTest, ReadsEveryLineEndAndEmptyPastTheEnd) {
  auto item = std::make_shared<FolderItem>(dir_ / "t.txt");
  WriteRaw(item->Path(), "one\r\ntwo\rthree\nfour");
  auto in = TextInputStream::Open(item);
  EXPECT_EQ(in->ReadLine(), "one");
  EXPECT_EQ(in->ReadLine(), "two");
  EXPECT_EQ(in->ReadLine(), "three");
  EXPECT_EQ(in->ReadLine(), "four");
  EXPECT_EQ(in->ReadLine(), "");
  EXPECT_EQ(in->ReadLine(), "");
}

TEST_F(FilesTest, ReadsWithinItsBounds) {
  auto item = std::make_shared<FolderItem>(dir_ / "t.txt");
  // A line cut at 4 bytes, the rest of it skipped; the bound of 20 bytes ends
  // the file inside "fifth".
  WriteRaw(item->Path(), "abcdefgh\r\nij\r\nkl\nfifth\n");
  auto in = TextInputStream::Open(item, ReadBounds{.file_bytes = 20, .line_bytes = 4});
  EXPECT_EQ(in->ReadLine(), "abcd");
  EXPECT_EQ(in->ReadLine(), "ij");
  EXPECT_EQ(in->ReadLine(), "kl");
  EXPECT_EQ(in->ReadLine(), "fif");
  EXPECT_EQ(in->ReadLine(), "");

  // A huge file without a line end (sparse: no disk is used) is over at once.
  ASSERT_EQ(::truncate(item->Path().c_str(), 0), 0);
  ASSERT_EQ(::truncate(item->Path().c_str(), off_t{1} << 32), 0);
  const auto start = std::chrono::steady_clock::now();
  in = TextInputStream::Open(item, ReadBounds{.file_bytes = 16 * 1024, .line_bytes = 4 * 1024});
  EXPECT_EQ(in->ReadLine(), std::string(4 * 1024, '\0'));
  EXPECT_EQ(in->ReadLine(), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(FilesTest, WritesUtf8WithLineFeedsAndReplacesOnClose) {
  auto item = std::make_shared<FolderItem>(dir_ / "t.txt");
  WriteRaw(item->Path(), "old\n");
  {
    auto out = TextOutputStream::Create(item);
    out->WriteLine("Français");
    // Until Close the old file stands.
    EXPECT_EQ(ReadRaw(item->Path()), "old\n");
    out->Close();
    EXPECT_THROW(out->WriteLine("late"), IOException);
  }
  EXPECT_EQ(ReadRaw(item->Path()), "Français\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"t.txt"});
}

TEST_F(FilesTest, AnAbandonedRewriteKeepsTheOldFile) {
  auto item = std::make_shared<FolderItem>(dir_ / "t.txt");
  WriteRaw(item->Path(), "old\n");
  {
    auto out = TextOutputStream::Create(item);
    out->WriteLine("half");
  }  // destroyed without Close, as when an exception passes
  EXPECT_EQ(ReadRaw(item->Path()), "old\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"t.txt"});
}

// The write itself fails (a file size limit holds for root too): the old file
// stays whole, the temporary file goes, and the failure names it.
TEST_F(FilesTest, AFailedWriteNamesTheTemporaryFileAndKeepsTheOldOne) {
  auto item = std::make_shared<FolderItem>(dir_ / "t.txt");
  WriteRaw(item->Path(), "old\n");
  try {
    auto out = TextOutputStream::Create(item);
    FileSizeLimit limit(0);
    out->WriteLine("new");
    out->Close();
    FAIL() << "no exception";
  } catch (const IOException& e) {
    EXPECT_EQ(e.ErrorNumber(), EFBIG);
    const std::string what = e.what();
    EXPECT_EQ(what.rfind((dir_ / "t.txt.new-").string(), 0), 0u) << what;
    // Eight letters or digits: the name that a later rewrite knows as a
    // leftover of its own.
    const std::string suffix = what.substr((dir_ / "t.txt.new-").string().size(), 9);
    EXPECT_EQ(suffix.size(), 9u);
    EXPECT_EQ(suffix.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"), 8u) << what;
    EXPECT_NE(what.find("File too large"), std::string::npos) << what;
  }
  EXPECT_EQ(ReadRaw(item->Path()), "old\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"t.txt"});
}

TEST_F(FilesTest, FailuresRaiseTheFrameworkExceptions) {
  EXPECT_THROW(TextInputStream::Open(nullptr), NilObjectException);
  EXPECT_THROW(TextOutputStream::Create(nullptr), NilObjectException);
  auto missing = std::make_shared<FolderItem>(dir_ / "missing.txt");
  try {
    TextInputStream::Open(missing);
    FAIL() << "no exception";
  } catch (const IOException& e) {
    EXPECT_EQ(e.ErrorNumber(), ENOENT);
  }
  if (::geteuid() != 0) {  // root writes anywhere
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(TextOutputStream::Create(std::make_shared<FolderItem>(dir_ / "x.txt")), IOException);
  }
}

// What is not a regular file is neither read nor replaced, and nothing blocks
// on it: a FIFO without a writer, a link to a device, a folder.
TEST_F(FilesTest, OnlyRegularFilesAreReadOrReplaced) {
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir_ / "zero");
  fs::create_directory(dir_ / "folder");
  struct Case {
    const char* name;
    std::string reason;
    fs::path rewritten;  // a rewrite is refused at the end of the links
  } cases[] = {{"fifo", "Not a regular file", dir_ / "fifo"},
               {"zero", "Not a regular file", "/dev/zero"},
               {"folder", "Is a directory", dir_ / "folder"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = std::make_shared<FolderItem>(dir_ / c.name);
    try {
      TextInputStream::Open(item);
      ADD_FAILURE() << "no exception";
    } catch (const IOException& e) {
      EXPECT_EQ(std::string(e.what()), item->Path().string() + ": " + c.reason);
    }
    try {
      TextOutputStream::Create(item);
      ADD_FAILURE() << "no exception";
    } catch (const IOException& e) {
      EXPECT_EQ(std::string(e.what()), c.rewritten.string() + ": " + c.reason);
    }
    EXPECT_FALSE(item->IsRegularFile());
    EXPECT_EQ(item->OpenAsPicture(), nullptr);
  }
  EXPECT_EQ(fs::status(dir_ / "fifo").type(), fs::file_type::fifo);
  EXPECT_EQ(fs::read_symlink(dir_ / "zero"), "/dev/zero");
  EXPECT_EQ(Names(), (std::vector<std::string>{"fifo", "folder", "zero"}));
}

// A link is kept and its target rewritten in the target's folder; a link at
// the name a rewrite once used for its temporary file is not followed.
TEST_F(FilesTest, ARewriteFollowsTheFilesLinksButNoOtherLink) {
  fs::create_directory(dir_ / "real");
  WriteRaw(dir_ / "real" / "t.txt", "old\n");
  fs::create_symlink("real/t.txt", dir_ / "link1");
  fs::create_symlink(dir_ / "link1", dir_ / "link2");
  WriteRaw(dir_ / "victim", "victim\n");
  fs::create_symlink(dir_ / "victim", dir_ / "link2.new");

  Rewrite(dir_ / "link2", "new");
  EXPECT_EQ(ReadRaw(dir_ / "real" / "t.txt"), "new\n");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link2"));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link1"));
  EXPECT_EQ(ReadRaw(dir_ / "victim"), "victim\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"link1", "link2", "link2.new", "real", "victim"}));

  // A link to nowhere makes its target; links in a circle are refused.
  fs::create_symlink("real/made.txt", dir_ / "dangling");
  Rewrite(dir_ / "dangling", "made");
  EXPECT_EQ(ReadRaw(dir_ / "real" / "made.txt"), "made\n");
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling"));
  fs::create_symlink("loop2", dir_ / "loop1");
  fs::create_symlink("loop1", dir_ / "loop2");
  try {
    Rewrite(dir_ / "loop1", "x");
    FAIL() << "no exception";
  } catch (const IOException& e) {
    EXPECT_EQ(e.ErrorNumber(), ELOOP);
  }
}

// A folder that took the file's place during a rewrite is no file to write
// into: the rewrite fails, naming the file, and writes nowhere else (not into
// the old file, which is gone).
TEST_F(FilesTest, AFolderThatTookTheFilesPlaceDuringARewriteFailsIt) {
  const fs::path p = dir_ / "t.txt";
  for (bool old_there : {false, true}) {
    SCOPED_TRACE(old_there ? "over an old file" : "a new file");
    if (old_there) WriteRaw(p, "old\n");
    auto out = TextOutputStream::Create(std::make_shared<FolderItem>(p));
    out->WriteLine("new");
    fs::remove(p);
    fs::create_directories(p / "inside");
    try {
      out->Close();
      ADD_FAILURE() << "no exception";
    } catch (const IOException& e) {
      EXPECT_EQ(std::string(e.what()), p.string() + ": Is a directory");
    }
    EXPECT_THROW(out->WriteLine("late"), IOException);
    fs::remove_all(p);
    EXPECT_TRUE(Names().empty());
  }
}

// However a rewrite ends, it leaves no file open: a program that saves again
// and again must not run out of descriptors.
TEST_F(FilesTest, RewritesLeaveNoFileOpen) {
  const auto open_files = [] {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
  };
  const fs::path p = dir_ / "t.txt";
  const auto before = open_files();
  Rewrite(p, "new");  // made by a rename
  Rewrite(p, "again");
  fs::create_hard_link(p, dir_ / "other");
  Rewrite(p, "in place");
  EXPECT_EQ(ReadRaw(dir_ / "other"), "in place\n");
  for (const fs::path& limited : {p, dir_ / "lone.txt"}) {
    if (limited != p) WriteRaw(limited, "old\n");
    auto out = TextOutputStream::Create(std::make_shared<FolderItem>(limited));
    out->WriteLine("too large");
    FileSizeLimit limit(0);
    EXPECT_THROW(out->Close(), IOException);
    EXPECT_THROW(out->WriteLine("late"), IOException);
  }
  // Abandoned, as when an exception passes.
  {
    auto out = TextOutputStream::Create(std::make_shared<FolderItem>(dir_ / "lone.txt"));
    out->WriteLine("half");
  }
  EXPECT_EQ(open_files(), before);
}

// A name that leaves no room for a temporary name's suffix: the file itself
// is made and written; abandoned, the file made for it goes again.
TEST_F(FilesTest, AFileWhoseNameLeavesNoRoomForATemporaryNameIsWrittenInPlace) {
  const fs::path p = dir_ / std::string(250, 'n');
  {
    auto out = TextOutputStream::Create(std::make_shared<FolderItem>(p));
    out->WriteLine("half");
  }
  EXPECT_TRUE(Names().empty());
  auto out = TextOutputStream::Create(std::make_shared<FolderItem>(p));
  out->WriteLine("whole");
  out->Close();
  EXPECT_NO_THROW(out->Close());  // a second Close changes nothing
  EXPECT_EQ(ReadRaw(p), "whole\n");
  EXPECT_EQ(Names(), std::vector<std::string>{p.filename().string()});
}

// Two processes forked from one that had already named a temporary file
// (instances started alike) each pick names of their own.
TEST_F(FilesTest, ForkedProcessesPickTemporaryNamesOfTheirOwn) {
  const auto temporary_name = [this] {
    auto out = TextOutputStream::Create(std::make_shared<FolderItem>(dir_ / "t.txt"));
    out->WriteLine("x");
    FileSizeLimit limit(0);
    try {
      out->Close();
    } catch (const IOException& e) {
      return std::string(e.what());
    }
    return std::string("no failure");
  };
  const std::string parents = temporary_name();
  const ChildOutcome first = RunInChild(temporary_name);
  const ChildOutcome second = RunInChild(temporary_name);
  EXPECT_EQ(first.said.rfind((dir_ / "t.txt.new-").string(), 0), 0u) << first.said;
  EXPECT_NE(first.said, second.said);
  EXPECT_NE(first.said, parents);
}

TEST_F(FilesTest, ARewriteKeepsTheFilesMode) {
  for (fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
    WriteRaw(dir_ / "t.txt", "old\n");
    fs::permissions(dir_ / "t.txt", mode);
    Rewrite(dir_ / "t.txt", "new");
    EXPECT_EQ(ReadRaw(dir_ / "t.txt"), "new\n");
    EXPECT_EQ(fs::status(dir_ / "t.txt").permissions(), mode);
  }
  // A new file gets the usual mode of new files.
  const mode_t mask = ::umask(022);
  Rewrite(dir_ / "fresh.txt", "new");
  ::umask(mask);
  EXPECT_EQ(fs::status(dir_ / "fresh.txt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// No temporary file can be made for a cause that writing in place would not
// mend (here no descriptor is left, a limit that holds for root too): the
// rewrite fails and the old file stays as it was.
TEST_F(FilesTest, ARewriteThatCannotMakeItsTemporaryFileFails) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "sanitizer build: with no descriptor left, the sanitizer's own type check of any exception "
                  "reports a false error; the normal build runs this test";
#endif
  const fs::path p = dir_ / "t.txt";
  WriteRaw(p, "old\n");
  auto item = std::make_shared<FolderItem>(p);
  // The lowest free descriptor is the last one the limit leaves: the old
  // file takes it, and the temporary file finds none.
  const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(lowest, 0);
  ::close(lowest);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit limited = saved;
  limited.rlim_cur = static_cast<rlim_t>(lowest) + 1;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limited), 0);
  std::string failure;
  try {
    TextOutputStream::Create(item);
  } catch (const IOException& e) {
    failure = e.what();
  }
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
  EXPECT_EQ(failure, p.string() + ": Too many open files");
  EXPECT_EQ(ReadRaw(p), "old\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"t.txt"});
}

// A file that could not have been overwritten in place is not replaced.
TEST_F(FilesTest, AFileThePersonMayNotReadOrWriteIsNotReplaced) {
  if (::geteuid() == 0) {
    GTEST_SKIP() << "run as root: root may read and write a file whatever its mode (ARewriteKeepsTheFilesMode "
                    "and OnlyRegularFilesAreReadOrReplaced cover the refusals root meets)";
  }
  for (fs::perms mode : {fs::perms::none, fs::perms::owner_read, fs::perms::owner_write}) {
    WriteRaw(dir_ / "t.txt", "old\n");
    fs::permissions(dir_ / "t.txt", mode);
    try {
      Rewrite(dir_ / "t.txt", "new");
      ADD_FAILURE() << "replaced a file of mode " << static_cast<int>(mode);
    } catch (const IOException& e) {
      EXPECT_EQ(std::string(e.what()), (dir_ / "t.txt").string() + ": Permission denied");
    }
    fs::permissions(dir_ / "t.txt", fs::perms::owner_read);
    EXPECT_EQ(ReadRaw(dir_ / "t.txt"), "old\n");
    fs::remove(dir_ / "t.txt");
  }
  EXPECT_TRUE(Names().empty());
}

TEST_F(FilesTest, CreateAsFolderMakesTheWholeChainPrivately) {
  const auto open_files = [] {
    return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
  };
  const auto before = open_files();
  auto deep = std::make_shared<FolderItem>(dir_ / "a" / "b" / "c");
  deep->CreateAsFolder();
  EXPECT_EQ(open_files(), before) << "a folder made is left open";
  for (const fs::path& p : {dir_ / "a", dir_ / "a" / "b", dir_ / "a" / "b" / "c"}) {
    EXPECT_EQ(fs::status(p).permissions(), fs::perms::owner_all) << p;
  }
  deep->CreateAsFolder();  // already there: nothing to do

  // A file in the chain is named with the reason.
  WriteRaw(dir_ / "file", "x");
  try {
    std::make_shared<FolderItem>(dir_ / "file" / "b" / "c")->CreateAsFolder();
    FAIL() << "no exception";
  } catch (const IOException& e) {
    EXPECT_EQ(std::string(e.what()), (dir_ / "file").string() + ": Not a directory");
  }
  if (::geteuid() != 0) {  // root makes folders anywhere
    fs::permissions(dir_ / "a", fs::perms::owner_read | fs::perms::owner_exec);
    try {
      std::make_shared<FolderItem>(dir_ / "a" / "x" / "y")->CreateAsFolder();
      FAIL() << "no exception";
    } catch (const IOException& e) {
      EXPECT_EQ(std::string(e.what()), (dir_ / "a" / "x").string() + ": Permission denied");
    }
    fs::permissions(dir_ / "a", fs::perms::owner_all);
  }
}

// Relative places would follow the working folder around: they are ignored.
TEST_F(FilesTest, PreferencesComeFromXdgConfigHomeHomeOrThePasswordDatabase) {
  const PrivateSettingsFolder settings;
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(SpecialFolder::Preferences()->Path(), settings.Path());
  for (const char* ignored : {"", "relative/config", "./config"}) {
    ::setenv("XDG_CONFIG_HOME", ignored, 1);
    EXPECT_EQ(SpecialFolder::Preferences()->Path(), fs::path("/home/someone/.config")) << ignored;
  }
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SpecialFolder::Preferences()->Path(), fs::path("/home/someone/.config"));

  const passwd* me = ::getpwuid(::getuid());
  ASSERT_NE(me, nullptr);
  const fs::path from_database = fs::path(me->pw_dir) / ".config";
  for (const char* home : {static_cast<const char*>(nullptr), "", "relhome", "./home"}) {
    SCOPED_TRACE(home ? std::string("HOME=\"") + home + "\"" : "HOME unset");
    if (home) {
      ::setenv("HOME", home, 1);
    } else {
      ::unsetenv("HOME");
    }
    ASSERT_NE(SpecialFolder::Preferences(), nullptr);
    EXPECT_EQ(SpecialFolder::Preferences()->Path(), from_database);
  }
}

// A byte-order mark (some editors write one) is no text; anything else at
// the start is, also the first bytes of one.
TEST_F(FilesTest, AByteOrderMarkAtTheStartIsNoText) {
  struct Case {
    std::string bytes;
    std::string first;
    std::string second;
  } cases[] = {
      {"\xEF\xBB\xBF"
       "feet\nmetres\n",
       "feet", "metres"},
      {"\xEF\xBB\xBF", "", ""},
      {"\xEF\xBB\xBF\xEF\xBB\xBF"
       "feet\n",
       "\xEF\xBB\xBF"
       "feet",
       ""},
      {"\xEF\xBB"
       "feet\n",
       "\xEF\xBB"
       "feet",
       ""},
      {"\xEF"
       "feet\n",
       "\xEF"
       "feet",
       ""},
      {"f\n\xEF\xBB\xBF"
       "x\n",
       "f",
       "\xEF\xBB\xBF"
       "x"},
  };
  auto item = std::make_shared<FolderItem>(dir_ / "t.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    WriteRaw(item->Path(), c.bytes);
    auto in = TextInputStream::Open(item);
    EXPECT_EQ(in->ReadLine(), c.first);
    EXPECT_EQ(in->ReadLine(), c.second);
  }
}

TEST_F(FilesTest, BareNamesResolveBesideTheProgramThenInResources) {
  HeadlessBackend backend;
  SetExecutableDir(dir_);
  fs::create_directories(dir_ / "resources");
  WriteRaw(dir_ / "resources" / "doc.pdf", "%PDF");
  EXPECT_EQ(GetFolderItem("doc.pdf")->Path(), dir_ / "resources" / "doc.pdf");
  WriteRaw(dir_ / "doc.pdf", "%PDF");
  EXPECT_EQ(GetFolderItem("doc.pdf")->Path(), dir_ / "doc.pdf");
  EXPECT_TRUE(GetFolderItem("doc.pdf")->Launch());
  EXPECT_FALSE(GetFolderItem("none.pdf")->Launch());
  // A FIFO in the document's place is not handed on.
  ASSERT_EQ(::mkfifo((dir_ / "pipe.pdf").c_str(), 0600), 0);
  EXPECT_FALSE(GetFolderItem("pipe.pdf")->Launch());
  EXPECT_EQ(backend.Log(), std::vector<std::string>{"launch " + (dir_ / "doc.pdf").string()});
  SetExecutableDir({});
}

TEST_F(FilesTest, ResourcesLieBesideTheProgramElseInTheShareFolderTheProgramNames) {
  SetExecutableDir(dir_ / "bin");
  EXPECT_EQ(ResourcesFolder()->Path(), dir_ / "bin" / "resources");
  SetProgramInfo({.title = "Probe", .resources_name = "probe"});
  EXPECT_EQ(ResourcesFolder()->Path(), dir_ / "share" / "probe");
  EXPECT_EQ(GetFolderItem("doc.pdf")->Path(), dir_ / "share" / "probe" / "doc.pdf");
  fs::create_directories(dir_ / "bin" / "resources");
  EXPECT_EQ(ResourcesFolder()->Path(), dir_ / "bin" / "resources");
  SetProgramInfo({});
  SetExecutableDir({});
}

}  // namespace
}  // namespace fw
