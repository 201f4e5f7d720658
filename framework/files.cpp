// File items, special folders and text streams on the local file system.
#include "framework/files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace fw {
namespace fs = std::filesystem;

namespace {

fs::path g_exe_dir;

std::string Reason(int error_number) { return std::strerror(error_number); }

}  // namespace

FolderItem::FolderItem(fs::path path) : path_(std::move(path)) {}

std::string FolderItem::Name() const { return path_.filename().string(); }

bool FolderItem::Exists() const {
  std::error_code ec;
  return fs::exists(path_, ec);
}

bool FolderItem::IsFolder() const {
  std::error_code ec;
  return fs::is_directory(path_, ec);
}

std::shared_ptr<FolderItem> FolderItem::Child(const std::string& name) const {
  return std::make_shared<FolderItem>(path_ / name);
}

std::shared_ptr<FolderItem> FolderItem::Parent() const {
  return std::make_shared<FolderItem>(path_.parent_path());
}

void FolderItem::CreateAsFolder() {
  std::error_code ec;
  fs::create_directory(path_, ec);
  last_error_ = ec ? ec.value() : 0;
}

bool FolderItem::Launch() const {
  if (!Exists()) {
    last_error_ = ENOENT;
    return false;
  }
  return CurrentBackend().Launch(path_.string());
}

std::shared_ptr<const Picture> FolderItem::OpenAsPicture() const {
  if (!Exists() || IsFolder()) return nullptr;
  return CurrentBackend().OpenPicture(path_.string());
}

FolderItemPtr SpecialFolder::Preferences() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg) return std::make_shared<FolderItem>(xdg);
  const char* home = std::getenv("HOME");
  if (home && *home) return std::make_shared<FolderItem>(fs::path(home) / ".config");
  return nullptr;
}

void SetExecutableDir(const fs::path& dir) { g_exe_dir = dir; }

fs::path ExecutableDir() {
  if (g_exe_dir.empty()) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    g_exe_dir = ec ? fs::current_path(ec) : exe.parent_path();
  }
  return g_exe_dir;
}

FolderItemPtr ResourcesFolder() {
  std::error_code ec;
  fs::path beside = ExecutableDir() / "resources";
  if (fs::is_directory(beside, ec)) return std::make_shared<FolderItem>(beside);
  return std::make_shared<FolderItem>(ExecutableDir().parent_path() / "share" / "quendrix");
}

FolderItemPtr GetFolderItem(const std::string& name) {
  auto here = std::make_shared<FolderItem>(ExecutableDir() / name);
  if (here->Exists()) return here;
  return ResourcesFolder()->Child(name);
}

// --- Text input ---------------------------------------------------------------

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItemPtr& item) {
  if (!item) throw NilObjectException("the file item is missing");
  if (item->IsFolder()) {
    item->SetLastErrorCode(EISDIR);
    throw IOException(item->Path().string() + ": " + Reason(EISDIR), EISDIR);
  }
  std::FILE* f = std::fopen(item->Path().c_str(), "rb");
  if (!f) {
    int e = errno;
    item->SetLastErrorCode(e);
    throw IOException(item->Path().string() + ": " + Reason(e), e);
  }
  return std::unique_ptr<TextInputStream>(new TextInputStream(f));
}

TextInputStream::~TextInputStream() { Close(); }

std::string TextInputStream::ReadLine() {
  std::string line;
  if (!file_) return line;
  for (;;) {
    int c = std::fgetc(file_);
    if (c == EOF) {
      if (std::ferror(file_)) {
        int e = errno;
        throw IOException(std::string("reading failed: ") + Reason(e), e);
      }
      eof_ = true;
      return line;
    }
    if (c == '\n') return line;
    if (c == '\r') {
      int next = std::fgetc(file_);
      if (next != '\n' && next != EOF) std::ungetc(next, file_);
      if (next == EOF) eof_ = true;
      return line;
    }
    line += static_cast<char>(c);
  }
}

bool TextInputStream::EOFReached() const { return eof_; }

void TextInputStream::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

// --- Text output --------------------------------------------------------------

TextOutputStream::TextOutputStream(std::FILE* file, fs::path target, fs::path temp)
    : file_(file), target_(std::move(target)), temp_(std::move(temp)) {}

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItemPtr& item) {
  if (!item) throw NilObjectException("the file item is missing");
  if (item->IsFolder()) {
    item->SetLastErrorCode(EISDIR);
    throw IOException(item->Path().string() + ": " + Reason(EISDIR), EISDIR);
  }
  fs::path target = item->Path();
  fs::path temp = target;
  temp += ".new";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    int e = errno;
    item->SetLastErrorCode(e);
    throw IOException(target.string() + ": " + Reason(e), e);
  }
  return std::unique_ptr<TextOutputStream>(new TextOutputStream(f, target, temp));
}

TextOutputStream::~TextOutputStream() {
  if (file_) {
    std::fclose(file_);
    std::error_code ec;
    fs::remove(temp_, ec);
  }
}

void TextOutputStream::WriteLine(const std::string& line) {
  if (!file_) throw IOException(target_.string() + ": the file is closed", EBADF);
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fputc('\n', file_) == EOF) {
    int e = errno;
    throw IOException(target_.string() + ": " + Reason(e), e);
  }
}

void TextOutputStream::Close() {
  if (!file_) return;
  std::FILE* f = file_;
  file_ = nullptr;
  int e = 0;
  if (std::fflush(f) != 0 || fsync(fileno(f)) != 0) e = errno;
  if (std::fclose(f) != 0 && e == 0) e = errno;
  std::error_code ec;
  if (e == 0) {
    fs::rename(temp_, target_, ec);
    if (ec) e = ec.value();
  }
  if (e != 0) {
    fs::remove(temp_, ec);
    throw IOException(target_.string() + ": " + Reason(e), e);
  }
}

}  // namespace fw
