// The Qt Widgets backend: real windows that mirror the model's windows and
// turn a person's actions into the model's events.
//
// The model is the truth. Every change of a control reaches its window's peer
// at once and is copied into the widget with the widget's signals blocked, so
// nothing that code does comes back as an event. A person's action runs as one
// dispatch: the model's call and its handlers run to their end, an exception
// they throw is caught and reported there (never unwinding through Qt's event
// loop), and closed windows are collected afterwards.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "framework/app.h"
#include "framework/opener.h"
#include "framework/window.h"

class QObject;
class QWidget;

namespace fw::qt {

class QtWindowPeer;

// Makes the QApplication, installs a QtBackend, calls `startup` (which builds
// the first window) and runs the event loop until fw::Quit. Returns the code
// given to fw::Quit, or 1 once an exception escaped start-up or a handler (it
// is reported in a message box first). A Quit during start-up means the loop
// is not entered. Every window is destroyed before the QApplication.
int Run(int argc, char** argv, const std::function<void()>& startup);

// Needs a QApplication. Installs itself as the backend for its lifetime and
// gives the application the light look the windows were made for (LightPalette).
class QtBackend : public Backend {
 public:
  QtBackend();
  ~QtBackend() override;
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  void WindowBuilt(Window& window) override;
  // A modal box with the program's title (ProgramInfo) and one OK button.
  void MsgBox(const std::string& text) override;
  // Runs the desktop's opener on the file and waits briefly for its verdict
  // (see OpenDocument).
  bool Launch(const std::string& path) override;
  // Tests point Launch at a stand-in opener.
  void SetOpener(Opener opener) { opener_ = std::move(opener); }
  // Recorded; the running event loop ends once the running dispatch is done.
  void Quit(int code) override;
  // Picture::image holds a QImage.
  std::shared_ptr<const Picture> DecodePicture(std::string_view data) override;

  // Runs one person's action (or the start-up). `where` names it in the report
  // of an exception. After a failure every later action is ignored.
  void Dispatch(const std::string& where, const std::function<void()>& action);

  bool QuitRequested() const { return quit_requested_; }
  bool Failed() const { return failed_; }
  // 1 after a failure, else the code given to Quit (0 when none).
  int ExitStatus() const;
  // Set by Run while QApplication::exec runs.
  void SetLoopRunning(bool running) { loop_running_ = running; }

  // Test access: the top-level widget of a window (objectName = class name)
  // and the widget of one of its controls (objectName = control name);
  // nullptr when there is none.
  static QWidget* WindowWidget(const Window& window);
  static QWidget* ControlWidget(const Window& window, const std::string& name);

 private:
  friend class QtWindowPeer;
  void Attach(QtWindowPeer* peer) { peers_.insert(peer); }
  void Detach(QtWindowPeer* peer) { peers_.erase(peer); }
  bool Dispatching() const { return depth_ > 0; }
  // While set, a focus change is the backend's own doing, not a person's.
  bool SyncingFocus() const { return syncing_focus_ > 0; }
  void BeginFocusSync() { ++syncing_focus_; }
  void EndFocusSync() { --syncing_focus_; }
  void OnFocusChanged(QWidget* now);
  // Every window's texts held back during the running action, copied now.
  void CopyHeldTexts();
  void Fail(const std::string& where, const std::string& what);
  void Settle();

  Backend* previous_ = nullptr;
  std::set<QtWindowPeer*> peers_;
  std::unique_ptr<QObject> guard_;
  int depth_ = 0;
  int syncing_focus_ = 0;
  bool loop_running_ = false;
  bool quit_requested_ = false;
  int quit_code_ = 0;
  bool failed_ = false;
  Opener opener_;
};

}  // namespace fw::qt
