// Windows and their single implicit instances.
//
// A window class registers a factory under its name; naming the class
// (Windows::Instance) returns its one instance or builds it: the window's
// properties, its controls in creation order, its handler bindings, then its
// Open event. Close destroys the instance; the next use builds a new one.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/controls.h"

namespace fw {

// The backend's mirror of one window (a real widget tree, or nothing).
class WindowPeer {
 public:
  virtual ~WindowPeer() = default;
  // Told at once of every change, one property at a time.
  virtual void ControlChanged(RectControl& control, Property what) = 0;
  virtual void VisibilityChanged() = 0;
  // The program selected the field's whole text (a selection is no state
  // the peer copies: the person moves it freely).
  virtual void TextSelected(TextField& /*field*/) {}
};

struct WindowProperties {
  std::string title;
  int width = 0;
  int height = 0;
  int min_width = 64;
  int min_height = 64;
  int max_width = 32000;
  int max_height = 32000;
  bool resizeable = false;
  bool close_button = false;
  bool minimize_button = false;
  bool maximize_button = false;
  bool visible = true;  // shown as soon as it is built
};

class Window {
 public:
  explicit Window(std::string class_name);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const std::string& ClassName() const { return class_name_; }
  const WindowProperties& Properties() const { return props_; }

  bool IsShown() const { return shown_; }
  void Show();
  void Hide();  // keeps the window and its controls
  // Destroys the window: it disappears now and its object goes once the
  // running event has finished; the next use of its class builds a new one.
  void Close();
  bool IsClosed() const { return closed_; }

  // Controls in creation order, and by name.
  const std::vector<std::unique_ptr<RectControl>>& Controls() const { return controls_; }
  RectControl* Find(const std::string& name) const;

  RectControl* Focus() const { return focus_; }
  // Moves the keyboard focus, and nothing else: the program's SetFocus and a
  // backend that reports where a person put it.
  void SetFocusTo(RectControl* control);
  // The controls in the tab chain, in TabIndex order (creation order among
  // equal indexes).
  std::vector<RectControl*> TabChain() const;
  // The next Focusable control after `from` in the tab chain, round to the
  // first; nullptr when none is.
  RectControl* NextInTabOrder(const RectControl* from) const;

  // A person's click on `control`, and the start of every other action of a
  // person on it (a pick, a press, an edit, a key): a person's entry in
  // progress in another field is finished first (its EntryFinished), then
  // the control takes the focus if it can. False when finishing brought up a
  // message box (the box took the click) or left the control hidden or
  // disabled (nothing is there to click): the action is not carried out.
  bool UserClick(RectControl& control);
  // The first half of UserClick, for a backend whose toolkit moves the focus
  // itself; `target` may be nullptr (a Tab).
  bool FinishEntryBefore(const RectControl* target);
  // A person's Tab: finishes the entry in progress; unless that brought up a
  // message box (false), the focus goes to the next control in tab order, a
  // text field with its whole text selected.
  bool UserTab();

  void SetPeer(std::unique_ptr<WindowPeer> peer);
  WindowPeer* Peer() const { return peer_.get(); }
  void NotifyChanged(RectControl& control, Property what);

  // Builds the window once: properties and controls (Layout), bindings
  // (Bind), then the Open event. Called by Windows::Instance.
  void Build();

 protected:
  // The window's properties and controls, in creation order.
  virtual void Layout() = 0;
  // Binds handlers after the whole layout, so nothing the layout sets
  // reaches a handler.
  virtual void Bind() {}
  virtual void Event_Open() {}

  WindowProperties& MutableProperties() { return props_; }

  template <class T>
  T& Add(const std::string& name) {
    static_assert(std::is_base_of_v<RectControl, T>);
    auto control = std::make_unique<T>(*this, name);
    T& ref = *control;
    controls_.push_back(std::move(control));
    by_name_[name] = &ref;
    return ref;
  }

 private:
  friend class RectControl;
  friend class TextField;
  // `control` is being hidden or disabled: a real window moves the focus on
  // to the next control in tab order, and so does the model.
  void FocusLeaves(RectControl& control);
  void BeginEntry(TextField& field) { entry_field_ = &field; }
  // Raises EntryFinished of the entry in progress, if any; false when it
  // brought up a message box.
  bool FinishEntry();

  std::string class_name_;
  WindowProperties props_;
  std::vector<std::unique_ptr<RectControl>> controls_;
  std::map<std::string, RectControl*> by_name_;
  RectControl* focus_ = nullptr;
  TextField* entry_field_ = nullptr;
  std::unique_ptr<WindowPeer> peer_;
  bool shown_ = false;
  bool closed_ = false;
};

// The registry of window classes and their implicit instances.
class Windows {
 public:
  using Factory = std::function<std::unique_ptr<Window>()>;

  static void Register(const std::string& class_name, Factory factory);
  // The one instance, built when there is none.
  static Window& Instance(const std::string& class_name);
  template <class T>
  static T& Instance(const std::string& class_name) {
    return dynamic_cast<T&>(Instance(class_name));
  }
  // The instance if it exists, without building it.
  static Window* Existing(const std::string& class_name);

  // Frees the windows closed since the last call; the backends call it when
  // no event is running.
  static void CollectClosed();
  // Destroys every window and forgets the registrations (end of a run).
  static void Reset();

 private:
  friend class Window;
  static void Forget(Window& w);
};

}  // namespace fw
