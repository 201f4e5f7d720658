// File items and text streams.
//
// A FolderItem names a place in the file system whether or not anything is
// there. Text files are UTF-8; lines may end in LF, CRLF or CR and are written
// with LF.
//
// Only regular files are read, opened or replaced: a folder, a pipe, a device
// or a socket in a file's place is refused without being opened in a way that
// could block. A text output stream writes a private temporary file beside
// the file (beside a link's target) and renames it over the file only when it
// is closed, so an interrupted rewrite, or two rewrites at once, never leave a
// truncated or mixed file behind.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "framework/app.h"

namespace fw {

class FolderItem {
 public:
  explicit FolderItem(std::filesystem::path path);

  const std::filesystem::path& Path() const { return path_; }
  std::string Name() const;
  bool Exists() const;
  bool IsFolder() const;
  // True for a regular file, also one reached through links.
  bool IsRegularFile() const;
  // The item for a child of this folder (the child need not exist).
  std::shared_ptr<FolderItem> Child(const std::string& name) const;
  std::shared_ptr<FolderItem> Parent() const;
  // Creates this item as a folder together with every missing folder above
  // it; new folders get mode 0700 and the owner and group of the folder they
  // are made in, where the process may give them. Throws IOException naming
  // the folder that could not be made and why.
  void CreateAsFolder();
  // Opens the regular file with the desktop's default application; false
  // when it is no regular file or could not be opened.
  bool Launch() const;
  // nullptr when the file is missing, is no regular file or is no picture.
  // The file is read here, by its own bytes of a path; the backend only
  // decodes what was read.
  std::shared_ptr<const Picture> OpenAsPicture() const;

 private:
  std::filesystem::path path_;
};

using FolderItemPtr = std::shared_ptr<FolderItem>;

struct SpecialFolder {
  // $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config when
  // HOME is an absolute path, else .config in the home folder that the
  // password database gives the user; nullptr when none applies.
  static FolderItemPtr Preferences();
};

// The folder that holds the program's resources (logo, help document): beside
// the executable in the build tree, else the folder under the install prefix's
// share/ that the program names (ProgramInfo::resources_name).
FolderItemPtr ResourcesFolder();
// A bare name: in the executable's folder, then in the resources folder.
// The item of the first place where it exists, else that in the resources
// folder.
FolderItemPtr GetFolderItem(const std::string& name);
// Where the running executable lies (tests may override it).
void SetExecutableDir(const std::filesystem::path& dir);
std::filesystem::path ExecutableDir();

// How much a text input stream reads at most. Past `file_bytes` bytes the
// file reads as ended; a line longer than `line_bytes` keeps its first
// `line_bytes` bytes and the rest of it is skipped (and counted).
struct ReadBounds {
  std::size_t file_bytes = std::numeric_limits<std::size_t>::max();
  std::size_t line_bytes = std::numeric_limits<std::size_t>::max();
};

class TextInputStream {
 public:
  // Throws NilObjectException for a missing item and IOException when the
  // item is no regular file or cannot be opened.
  static std::unique_ptr<TextInputStream> Open(const FolderItemPtr& item, ReadBounds bounds = {});
  ~TextInputStream();
  // The next line without its end; "" past the end of the file. A UTF-8
  // byte-order mark at the start of the file is no text. Invalid UTF-8 is
  // kept as it is: the text simply matches nothing.
  std::string ReadLine();
  bool EOFReached() const;
  void Close();

 private:
  TextInputStream(std::FILE* file, std::filesystem::path path, ReadBounds bounds);
  // The next byte within the bounds, or EOF.
  int NextByte();
  void SkipByteOrderMark();
  std::FILE* file_;
  std::filesystem::path path_;
  ReadBounds bounds_;
  std::size_t consumed_ = 0;
  bool eof_ = false;
};

class TextOutputStream {
 public:
  // Throws NilObjectException for a missing item. Throws IOException when the
  // item (or the target of the links at it) is there but is no regular file,
  // or is one that the process may not both read and write (naming the
  // file), or when there is no old file and no new one can be made (naming
  // the folder that is missing, else the file). A new file takes the old
  // one's mode and owner, a file made afresh the owner of its folder, where
  // the process may give them. Leftover temporary files of this file older
  // than a minute (of a run that ended during a rewrite) are removed.
  static std::unique_ptr<TextOutputStream> Create(const FolderItemPtr& item);
  // Without Close the old file stays as it was.
  ~TextOutputStream();
  // Collects the line; Close writes the whole text at once.
  void WriteLine(const std::string& line);
  // Puts the new text in place of the old; throws IOException on failure,
  // naming the temporary file when it could not be written, else the file.
  void Close();

 private:
  TextOutputStream(int old_fd, int temp_fd, std::filesystem::path target, std::filesystem::path temp);
  void Discard();
  // The old file, open for writing, or -1 when there was none.
  int old_fd_;
  // The temporary file, or -1 when the file is rewritten in place.
  int temp_fd_;
  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::string text_;
  // The file was made here, for a rewrite in place.
  bool made_ = false;
  bool closed_ = false;
};

}  // namespace fw
