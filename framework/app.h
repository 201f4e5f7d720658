// Application services: message boxes, quitting, launching documents and
// reading pictures, delivered by the backend in use (the Qt widgets or the
// headless test backend).
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fw {

class Window;

// A picture read from a file; the backend keeps its own image in `image`.
struct Picture {
  int width = 0;
  int height = 0;
  std::shared_ptr<const void> image;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // A window was built; the backend may attach a peer to mirror it.
  virtual void WindowBuilt(Window& window) = 0;
  // Modal: returns once the person has dismissed the box.
  virtual void MsgBox(const std::string& text) = 0;
  // Opens the file with the desktop's default application; false on failure.
  virtual bool Launch(const std::string& path) = 0;
  // Ends the event loop once the running event is done.
  virtual void Quit(int code) = 0;
  // The picture that a file's bytes hold; nullptr when they hold none.
  virtual std::shared_ptr<const Picture> DecodePicture(std::string_view data) = 0;
};

// What the program tells the framework about itself before its first window;
// the framework names no program of its own.
struct ProgramInfo {
  // The title of the message boxes.
  std::string title;
  // The installed resources' folder under the install prefix's share/.
  std::string resources_name;
};
void SetProgramInfo(ProgramInfo info);
const ProgramInfo& CurrentProgramInfo();

// The application object: the program derives its own from it.
class Application {
 public:
  virtual ~Application() = default;
};
// Registers the program's application object for the run (nullptr to drop it).
void SetApplication(std::unique_ptr<Application> app);

// The backend in use; there is exactly one while a program runs.
Backend& CurrentBackend();
void SetBackend(Backend* backend);

void MsgBox(const std::string& text);
// How many message boxes MsgBox has shown so far: whether an event brought
// one up.
unsigned long MessageBoxCount();
void Quit(int code = 0);

// Failures that the framework raises, as the platform's exceptions.
class RuntimeException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class NilObjectException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};
class IOException : public RuntimeException {
 public:
  IOException(const std::string& what, int error_number) : RuntimeException(what), error_number_(error_number) {}
  int ErrorNumber() const { return error_number_; }

 private:
  int error_number_;
};

}  // namespace fw
