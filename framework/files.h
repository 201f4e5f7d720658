// File items and text streams.
//
// A FolderItem names a place in the file system whether or not anything is
// there. Text files are UTF-8; lines may end in LF, CRLF or CR and are written
// with LF. A text output stream writes beside its file and replaces the file
// only when it is closed, so an interrupted rewrite never leaves a truncated
// file behind.
#pragma once

#include <cstdio>
#include <filesystem>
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
  // The item for a child of this folder (the child need not exist).
  std::shared_ptr<FolderItem> Child(const std::string& name) const;
  std::shared_ptr<FolderItem> Parent() const;
  // Creates this item as a folder; failure shows in LastErrorCode.
  void CreateAsFolder();
  // Opens the file with the desktop's default application.
  bool Launch() const;
  // nullptr when the file is missing or is no picture.
  std::shared_ptr<const Picture> OpenAsPicture() const;
  // The error number of the last failed operation on this item, 0 if none.
  int LastErrorCode() const { return last_error_; }
  void SetLastErrorCode(int e) const { last_error_ = e; }

 private:
  std::filesystem::path path_;
  mutable int last_error_ = 0;
};

using FolderItemPtr = std::shared_ptr<FolderItem>;

struct SpecialFolder {
  // $XDG_CONFIG_HOME, else $HOME/.config; nullptr when neither is set.
  static FolderItemPtr Preferences();
};

// The folder that holds the program's resources (logo, help document): beside
// the executable in the build tree, else the install prefix's share/quendrix.
FolderItemPtr ResourcesFolder();
// A bare name: in the executable's folder, then in the resources folder.
// The item of the first place where it exists, else that in the resources
// folder.
FolderItemPtr GetFolderItem(const std::string& name);
// Where the running executable lies (tests may override it).
void SetExecutableDir(const std::filesystem::path& dir);
std::filesystem::path ExecutableDir();

class TextInputStream {
 public:
  // Throws NilObjectException for a missing item and IOException when the
  // file cannot be opened.
  static std::unique_ptr<TextInputStream> Open(const FolderItemPtr& item);
  ~TextInputStream();
  // The next line without its end; "" past the end of the file. Invalid
  // UTF-8 is kept as it is: the text simply matches nothing.
  std::string ReadLine();
  bool EOFReached() const;
  void Close();

 private:
  explicit TextInputStream(std::FILE* file) : file_(file) {}
  std::FILE* file_;
  bool eof_ = false;
};

class TextOutputStream {
 public:
  // Throws NilObjectException for a missing item and IOException when the
  // file cannot be created.
  static std::unique_ptr<TextOutputStream> Create(const FolderItemPtr& item);
  // Without Close the old file stays as it was.
  ~TextOutputStream();
  // Throws IOException when the line cannot be written.
  void WriteLine(const std::string& line);
  // Puts the new file in place of the old one; throws IOException on failure.
  void Close();

 private:
  TextOutputStream(std::FILE* file, std::filesystem::path target, std::filesystem::path temp);
  std::FILE* file_;
  std::filesystem::path target_;
  std::filesystem::path temp_;
};

}  // namespace fw
