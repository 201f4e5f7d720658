// File items, special folders and text streams on the local file system.
#include "framework/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>
#include <vector>

namespace fw {
namespace fs = std::filesystem;

namespace {

fs::path g_exe_dir;

// The kernel's own limit on links followed in one lookup.
constexpr int kMostLinksFollowed = 40;
// Names tried for a temporary file before giving up: a clash is already rare.
constexpr int kTemporaryNameTries = 100;
// There is no error number for "a pipe, device or socket where a file
// should be"; the text says it and the number is the nearest.
constexpr int kNotARegularFile = EINVAL;

std::string Reason(int error_number) {
  if (error_number == kNotARegularFile) return "Not a regular file";
  return std::strerror(error_number);
}

[[noreturn]] void Fail(const fs::path& path, int error_number) {
  throw IOException(path.string() + ": " + Reason(error_number), error_number);
}

// The error number that keeps `st` from being read or replaced as a text
// file, 0 for a regular file.
int RegularFileError(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return 0;
  return S_ISDIR(st.st_mode) ? EISDIR : kNotARegularFile;
}

// The regular file at `path` (links followed), opened without blocking: a
// pipe or a device is refused before it is opened, and once more after, in
// case it took the file's place in between.
int OpenRegular(const fs::path& path, int flags, struct stat* st) {
  if (::stat(path.c_str(), st) != 0) Fail(path, errno);
  if (int e = RegularFileError(*st)) Fail(path, e);
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) Fail(path, errno);
  int e = ::fstat(fd, st) != 0 ? errno : RegularFileError(*st);
  if (e != 0) {
    ::close(fd);
    Fail(path, e);
  }
  return fd;
}

// Where a rewrite of `path` must go: the file at the end of the links at it,
// so that the links stay. A path without a link is its own answer.
fs::path FollowLinks(fs::path path) {
  for (int hops = 0; hops < kMostLinksFollowed; ++hops) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::error_code ec;
    fs::path to = fs::read_symlink(path, ec);
    if (ec) Fail(path, ec.value());
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  Fail(path, ELOOP);
}

std::string RandomSuffix() {
  static std::mt19937_64 generator{std::random_device{}()};
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  for (int i = 0; i < 8; ++i) suffix += kLetters[generator() % (sizeof kLetters - 1)];
  return suffix;
}

// A new file of its own beside `target`, made exclusively and without
// following a link that may already stand at its name. Its mode is the
// usual one for a new file (0666 less the umask).
int CreateTemporary(const fs::path& target, fs::path* temp) {
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    *temp = target;
    *temp += ".new-" + RandomSuffix();
    int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) return fd;
    if (errno != EEXIST) Fail(*temp, errno);
  }
  Fail(*temp, EEXIST);
}

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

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

bool FolderItem::IsRegularFile() const {
  std::error_code ec;
  return fs::is_regular_file(path_, ec);
}

std::shared_ptr<FolderItem> FolderItem::Child(const std::string& name) const {
  return std::make_shared<FolderItem>(path_ / name);
}

std::shared_ptr<FolderItem> FolderItem::Parent() const { return std::make_shared<FolderItem>(path_.parent_path()); }

void FolderItem::CreateAsFolder() {
  // Up from this folder to the first one that is there, then down again
  // making each missing one.
  std::vector<fs::path> missing;
  for (fs::path p = path_; !p.empty(); p = p.parent_path()) {
    struct stat st;
    if (::stat(p.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) Fail(p, ENOTDIR);
      break;
    }
    // A file in the chain shows first as ENOTDIR below it; it is named
    // where it stands.
    if (errno != ENOENT && errno != ENOTDIR) Fail(p, errno);
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0700) == 0) continue;
    int e = errno;
    struct stat st;
    if (e == EEXIST && ::stat(it->c_str(), &st) == 0) {
      // Made meanwhile by someone else: as good, if it is a folder.
      if (S_ISDIR(st.st_mode)) continue;
      e = ENOTDIR;
    }
    Fail(*it, e);
  }
}

bool FolderItem::Launch() const {
  if (!IsRegularFile()) return false;
  return CurrentBackend().Launch(path_.string());
}

std::shared_ptr<const Picture> FolderItem::OpenAsPicture() const {
  if (!IsRegularFile()) return nullptr;
  return CurrentBackend().OpenPicture(path_.string());
}

FolderItemPtr SpecialFolder::Preferences() {
  // A relative XDG_CONFIG_HOME would follow the working folder around; the
  // base-directory rules say to ignore it.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg == '/') return std::make_shared<FolderItem>(xdg);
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
  const std::string& installed = CurrentProgramInfo().resources_name;
  if (installed.empty() || fs::is_directory(beside, ec)) return std::make_shared<FolderItem>(beside);
  return std::make_shared<FolderItem>(ExecutableDir().parent_path() / "share" / installed);
}

FolderItemPtr GetFolderItem(const std::string& name) {
  auto here = std::make_shared<FolderItem>(ExecutableDir() / name);
  if (here->Exists()) return here;
  return ResourcesFolder()->Child(name);
}

// --- Text input ---------------------------------------------------------------

TextInputStream::TextInputStream(std::FILE* file, fs::path path, ReadBounds bounds)
    : file_(file), path_(std::move(path)), bounds_(bounds) {}

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItemPtr& item, ReadBounds bounds) {
  if (!item) throw NilObjectException("the file item is missing");
  struct stat st;
  int fd = OpenRegular(item->Path(), O_RDONLY, &st);
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    int e = errno;
    ::close(fd);
    Fail(item->Path(), e);
  }
  return std::unique_ptr<TextInputStream>(new TextInputStream(f, item->Path(), bounds));
}

TextInputStream::~TextInputStream() { Close(); }

int TextInputStream::NextByte() {
  if (consumed_ >= bounds_.file_bytes) return EOF;
  int c = std::fgetc(file_);
  if (c == EOF) {
    if (std::ferror(file_)) Fail(path_, errno);
    return EOF;
  }
  ++consumed_;
  return c;
}

std::string TextInputStream::ReadLine() {
  std::string line;
  if (!file_) return line;
  for (;;) {
    int c = NextByte();
    if (c == EOF) {
      eof_ = true;
      return line;
    }
    if (c == '\n') return line;
    if (c == '\r') {
      int next = NextByte();
      if (next == EOF) {
        eof_ = true;
      } else if (next != '\n') {
        std::ungetc(next, file_);
        --consumed_;
      }
      return line;
    }
    if (line.size() < bounds_.line_bytes) line += static_cast<char>(c);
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
  const fs::path target = FollowLinks(item->Path());

  // An old file is replaced only where it could have been overwritten in
  // place: a regular file that the process may read and write.
  struct stat old;
  bool had_old = false;
  if (::stat(target.c_str(), &old) == 0) {
    ::close(OpenRegular(target, O_RDWR, &old));
    had_old = true;
  } else if (errno != ENOENT) {
    Fail(target, errno);
  }

  fs::path temp;
  int fd = CreateTemporary(target, &temp);
  int e = 0;
  if (had_old) {
    struct stat mine;
    // The owner is kept where the process may give it away (as root); the
    // mode always.
    if (::fstat(fd, &mine) == 0 && (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid)) {
      (void)::fchown(fd, old.st_uid, old.st_gid);
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) e = errno;
  }
  std::FILE* f = e == 0 ? ::fdopen(fd, "wb") : nullptr;
  if (!f) {
    if (e == 0) e = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    Fail(temp, e);
  }
  return std::unique_ptr<TextOutputStream>(new TextOutputStream(f, target, temp));
}

TextOutputStream::~TextOutputStream() {
  if (file_) {
    std::fclose(file_);
    ::unlink(temp_.c_str());
  }
}

void TextOutputStream::WriteLine(const std::string& line) {
  if (!file_) throw IOException(target_.string() + ": the file is closed", EBADF);
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fputc('\n', file_) == EOF) {
    Fail(temp_, errno);
  }
}

void TextOutputStream::Close() {
  if (!file_) return;
  std::FILE* f = file_;
  file_ = nullptr;
  int e = 0;
  if (std::fflush(f) != 0 || ::fsync(::fileno(f)) != 0) e = errno;
  if (std::fclose(f) != 0 && e == 0) e = errno;
  if (e != 0) {
    ::unlink(temp_.c_str());
    Fail(temp_, e);
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    e = errno;
    ::unlink(temp_.c_str());
    Fail(target_, e);
  }
  SyncFolder(target_.parent_path());
}

}  // namespace fw
