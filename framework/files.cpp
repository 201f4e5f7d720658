// File items, special folders and text streams on the local file system.
#include "framework/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>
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
// A temporary file's name: the file's own name, this, and eight letters or
// digits.
constexpr std::string_view kTemporaryMark = ".new-";
constexpr std::size_t kSuffixLength = 8;
// A temporary file older than this belongs to a run that ended during its
// rewrite; a younger one may be another instance's at work.
constexpr time_t kLeftoverAgeSeconds = 60;
// A picture file larger than this is not read.
constexpr std::size_t kMostPictureBytes = 16 * 1024 * 1024;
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

constexpr char kSuffixLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string RandomSuffix() {
  static std::mt19937_64 generator;
  // Seeded afresh in each process: a forked child that went on with its
  // parent's sequence would pick the same names as its twin, and two twins
  // saving at once would keep taking each other's names.
  static pid_t seeded_in = 0;
  if (seeded_in != ::getpid()) {
    seeded_in = ::getpid();
    generator.seed(std::random_device{}() ^ static_cast<std::uint64_t>(seeded_in));
  }
  std::string suffix;
  for (std::size_t i = 0; i < kSuffixLength; ++i) suffix += kSuffixLetters[generator() % (sizeof kSuffixLetters - 1)];
  return suffix;
}

// A new file of its own beside `target`, made exclusively and without
// following a link that may already stand at its name. Its mode is the
// usual one for a new file (0666 less the umask). -1 with `*error` set when
// none can be made.
int CreateTemporary(const fs::path& target, fs::path* temp, int* error) {
  for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
    *temp = target;
    *temp += std::string(kTemporaryMark) + RandomSuffix();
    int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd >= 0) return fd;
    *error = errno;
    if (*error != EEXIST) return -1;
  }
  return -1;
}

// Whether `name` is that of a temporary file of a rewrite of `file_name`.
bool IsTemporaryName(std::string_view name, std::string_view file_name) {
  if (name.size() != file_name.size() + kTemporaryMark.size() + kSuffixLength) return false;
  if (name.substr(0, file_name.size()) != file_name) return false;
  name.remove_prefix(file_name.size());
  if (name.substr(0, kTemporaryMark.size()) != kTemporaryMark) return false;
  name.remove_prefix(kTemporaryMark.size());
  return name.find_first_not_of(kSuffixLetters) == std::string_view::npos;
}

// Removes what rewrites of `target` that never ended left beside it: regular
// files of the temporary files' names, untouched for longer than a rewrite
// takes. Whatever cannot be removed stays; it harms nothing.
void RemoveLeftovers(const fs::path& target) {
  const fs::path folder = target.parent_path();
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const std::string file_name = target.filename().string();
  timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name, file_name)) continue;
    struct stat st;
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (now.tv_sec - st.st_mtim.tv_sec > kLeftoverAgeSeconds) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// Errors of making a new file, or of renaming it over the old one, that say
// the folder will not take it while the old file itself may still be
// written: a mount point, a folder without write permission or on a
// read-only mount, a name past the system's limit.
bool RenameCannotWork(int error_number) {
  return error_number == EBUSY || error_number == EACCES || error_number == EPERM || error_number == EROFS ||
         error_number == ENAMETOOLONG;
}

// Gives what the process made the owner and group of `folder`, where the
// process may (as root, with a user's folders); elsewhere it stays its own.
void TakeFolderOwner(int fd, const fs::path& folder) {
  struct stat mine;
  struct stat theirs;
  if (::fstat(fd, &mine) != 0 || ::stat(folder.empty() ? "." : folder.c_str(), &theirs) != 0) return;
  if (mine.st_uid != theirs.st_uid || mine.st_gid != theirs.st_gid) (void)::fchown(fd, theirs.st_uid, theirs.st_gid);
}

// Writes all of `text` at the start of the file, then cuts the file to its
// length; 0 or the error number.
int WriteWhole(int fd, std::string_view text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    done += static_cast<std::size_t>(n);
  }
  if (::ftruncate(fd, static_cast<off_t>(text.size())) != 0) return errno;
  return ::fsync(fd) != 0 ? errno : 0;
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
    if (::mkdir(it->c_str(), 0700) == 0) {
      // Opened, not named again: whatever took its place meanwhile is not
      // given away.
      int fd = ::open(it->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (fd >= 0) {
        TakeFolderOwner(fd, it->parent_path());
        ::close(fd);
      }
      continue;
    }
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
  std::string data;
  try {
    struct stat st;
    const int fd = OpenRegular(path_, O_RDONLY, &st);
    if (static_cast<std::size_t>(st.st_size) <= kMostPictureBytes) {
      data.resize(static_cast<std::size_t>(st.st_size));
      std::size_t got = 0;
      while (got < data.size()) {
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
      }
      data.resize(got);
    }
    ::close(fd);
  } catch (const IOException&) {
    return nullptr;
  }
  if (data.empty()) return nullptr;
  return CurrentBackend().DecodePicture(data);
}

FolderItemPtr SpecialFolder::Preferences() {
  // A relative XDG_CONFIG_HOME or HOME would follow the working folder
  // around; the base-directory rules say to ignore the one, and the other
  // is no better.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg == '/') return std::make_shared<FolderItem>(xdg);
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::make_shared<FolderItem>(fs::path(home) / ".config");
  std::vector<char> buffer(16 * 1024);
  passwd entry;
  passwd* found = nullptr;
  int e;
  while ((e = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < 1024 * 1024) {
    buffer.resize(buffer.size() * 2);
  }
  if (e == 0 && found && found->pw_dir && found->pw_dir[0] == '/') {
    return std::make_shared<FolderItem>(fs::path(found->pw_dir) / ".config");
  }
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
  std::unique_ptr<TextInputStream> in(new TextInputStream(f, item->Path(), bounds));
  in->SkipByteOrderMark();
  return in;
}

void TextInputStream::SkipByteOrderMark() {
  static constexpr int kMark[] = {0xEF, 0xBB, 0xBF};
  for (int byte : kMark) {
    if (NextByte() != byte) {
      std::rewind(file_);
      consumed_ = 0;
      return;
    }
  }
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

TextOutputStream::TextOutputStream(int old_fd, int temp_fd, fs::path target, fs::path temp)
    : old_fd_(old_fd), temp_fd_(temp_fd), target_(std::move(target)), temp_(std::move(temp)) {}

std::unique_ptr<TextOutputStream> TextOutputStream::Create(const FolderItemPtr& item) {
  if (!item) throw NilObjectException("the file item is missing");
  const fs::path target = FollowLinks(item->Path());

  // An old file is replaced only where it could have been overwritten in
  // place: a regular file that the process may read and write. It stays
  // open for a rewrite in place.
  struct stat old;
  int old_fd = -1;
  if (::stat(target.c_str(), &old) == 0) {
    old_fd = OpenRegular(target, O_RDWR, &old);
  } else if (errno != ENOENT) {
    Fail(target, errno);
  }
  RemoveLeftovers(target);
  // A new file in its place would part it from its other names.
  if (old_fd >= 0 && old.st_nlink > 1) {
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(old_fd, -1, target, {}));
  }

  fs::path temp;
  int e = 0;
  const int fd = CreateTemporary(target, &temp, &e);
  if (fd < 0) {
    bool made = false;
    if (RenameCannotWork(e) && old_fd < 0) {
      // Nothing old to keep whole: the file itself is made and written.
      old_fd = ::open(target.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
      if (old_fd >= 0) {
        TakeFolderOwner(old_fd, target.parent_path());
        made = true;
      } else {
        e = errno;
      }
    }
    if (old_fd >= 0 && (made || RenameCannotWork(e))) {
      auto in_place = std::unique_ptr<TextOutputStream>(new TextOutputStream(old_fd, -1, target, {}));
      in_place->made_ = made;
      return in_place;
    }
    if (old_fd >= 0) ::close(old_fd);
    // A missing folder is the cause to name, not a name of ours in it.
    struct stat folder;
    const fs::path parent = target.parent_path();
    if (!parent.empty() && ::stat(parent.c_str(), &folder) != 0) Fail(parent, errno);
    Fail(target, e);
  }
  if (old_fd >= 0) {
    struct stat mine;
    // The owner is kept where the process may give it away (as root); the
    // mode always.
    if (::fstat(fd, &mine) == 0 && (mine.st_uid != old.st_uid || mine.st_gid != old.st_gid)) {
      (void)::fchown(fd, old.st_uid, old.st_gid);
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) e = errno;
  } else {
    TakeFolderOwner(fd, target.parent_path());
  }
  if (e != 0) {
    ::close(fd);
    if (old_fd >= 0) ::close(old_fd);
    ::unlink(temp.c_str());
    Fail(temp, e);
  }
  return std::unique_ptr<TextOutputStream>(new TextOutputStream(old_fd, fd, target, temp));
}

TextOutputStream::~TextOutputStream() {
  // A file made for a rewrite in place holds nothing whole yet.
  if (!closed_ && made_) ::unlink(target_.c_str());
  Discard();
}

void TextOutputStream::Discard() {
  if (closed_) return;
  closed_ = true;
  if (temp_fd_ >= 0) {
    ::close(temp_fd_);
    ::unlink(temp_.c_str());
  }
  if (old_fd_ >= 0) ::close(old_fd_);
  temp_fd_ = -1;
  old_fd_ = -1;
}

void TextOutputStream::WriteLine(const std::string& line) {
  if (closed_) throw IOException(target_.string() + ": the file is closed", EBADF);
  text_ += line;
  text_ += '\n';
}

void TextOutputStream::Close() {
  if (closed_) return;
  if (temp_fd_ >= 0) {
    int e = WriteWhole(temp_fd_, text_);
    if (::close(temp_fd_) != 0 && e == 0) e = errno;
    temp_fd_ = -1;
    if (e != 0) {
      ::unlink(temp_.c_str());
      Discard();
      Fail(temp_, e);
    }
    if (::rename(temp_.c_str(), target_.c_str()) == 0) {
      Discard();
      SyncFolder(target_.parent_path());
      return;
    }
    e = errno;
    ::unlink(temp_.c_str());
    if (old_fd_ < 0 || !RenameCannotWork(e)) {
      Discard();
      Fail(target_, e);
    }
  }
  // In place: the file keeps its mode, owner, links and attributes.
  const int e = WriteWhole(old_fd_, text_);
  if (e != 0 && made_) ::unlink(target_.c_str());
  Discard();
  if (e != 0) Fail(target_, e);
}

}  // namespace fw
