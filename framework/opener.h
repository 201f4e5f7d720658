// Opening a document with the desktop's opener (xdg-open), as a double click
// in the file manager does, and telling whether that worked.
//
// The opener is asked and watched for a short while only: one that exits
// with status 0, or is still running when the wait is over (it has started a
// viewer and waits for it), has opened the document; one that cannot be
// started, exits with another status or is killed has not. A viewer it
// starts outlives the wait and the program, and never becomes a zombie of
// the program.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace fw {

struct Opener {
  // The program (looked up in PATH) and its first arguments; the document's
  // absolute path is added as the last argument, byte for byte.
  std::vector<std::string> command{"xdg-open"};
  // The longest the caller waits. An opener with no application for the
  // document says so within a fraction of a second; one that keeps running
  // until its viewer closes would hold the caller this long every time.
  std::chrono::milliseconds patience{1000};
};

// Opens the regular file at `path` with `opener`; false when `path` is no
// regular file or the opener failed as above.
bool OpenDocument(const std::string& path, const Opener& opener);

}  // namespace fw
