// Text files: line ends, reading past the end, replacing a file whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "framework/files.h"
#include "framework/headless.h"

namespace fw {
namespace {
namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qx-files-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }
  void WriteRaw(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  fs::path dir_;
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

TEST_F(FilesTest, WritesUtf8WithLineFeedsAndReplacesOnClose) {
  auto item = std::make_shared<FolderItem>(dir_ / "t.txt");
  WriteRaw(item->Path(), "old\n");
  {
    auto out = TextOutputStream::Create(item);
    out->WriteLine("Français");
    // Until Close the old file stands.
    std::ifstream check(item->Path());
    std::string first;
    std::getline(check, first);
    EXPECT_EQ(first, "old");
    out->Close();
  }
  std::ifstream in(item->Path(), std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(all, "Français\n");
  EXPECT_FALSE(fs::exists(dir_ / "t.txt.new"));
}

TEST_F(FilesTest, AnAbandonedRewriteKeepsTheOldFile) {
  auto item = std::make_shared<FolderItem>(dir_ / "t.txt");
  WriteRaw(item->Path(), "old\n");
  {
    auto out = TextOutputStream::Create(item);
    out->WriteLine("half");
  }  // destroyed without Close, as when an exception passes
  std::ifstream in(item->Path());
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "old");
  EXPECT_FALSE(fs::exists(dir_ / "t.txt.new"));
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
    EXPECT_EQ(missing->LastErrorCode(), ENOENT);
  }
  auto folder = std::make_shared<FolderItem>(dir_ / "folder");
  folder->CreateAsFolder();
  EXPECT_TRUE(folder->IsFolder());
  EXPECT_THROW(TextInputStream::Open(folder), IOException);
  EXPECT_THROW(TextOutputStream::Create(folder), IOException);
  if (::geteuid() != 0) {  // root writes anywhere
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(TextOutputStream::Create(std::make_shared<FolderItem>(dir_ / "x.txt")), IOException);
  }
}

TEST_F(FilesTest, PreferencesFollowXdgConfigHome) {
  const char* old = std::getenv("XDG_CONFIG_HOME");
  std::string saved = old ? old : "";
  ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  EXPECT_EQ(SpecialFolder::Preferences()->Path(), dir_);
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(SpecialFolder::Preferences()->Path(), fs::path("/home/someone/.config"));
  if (old) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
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
  EXPECT_EQ(backend.Log().size(), 1u);
  SetExecutableDir({});
}

}  // namespace
}  // namespace fw
