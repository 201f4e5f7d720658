// Windows, and the registry that gives each window class its one implicit
// instance.
#include "framework/window.h"

#include <algorithm>
#include <stdexcept>

#include "framework/app.h"

namespace fw {
namespace {

// Keeps one registry, made on first use, from each window class name to its factory and live
// instance. Instance builds a window through its factory and Build. Close hands the instance to
// the closed list through Forget, and it stays there until CollectClosed frees it. Window reports
// each change to its peer, when it has one.
struct Slot {
  Windows::Factory factory;
  std::unique_ptr<Window> instance;
};

// The closed list holds windows that Close detached, so a window closed during its own event
// outlives that event.
struct Registry {
  std::map<std::string, Slot> slots;
  std::vector<std::unique_ptr<Window>> closed;
};

Registry& Reg() {
  static Registry r;
  return r;
}

}  // namespace

Window::Window(std::string class_name) : class_name_(std::move(class_name)) {}

Window::~Window() = default;

void Window::Show() {
  if (closed_ || shown_) return;
  shown_ = true;
  if (peer_) peer_->VisibilityChanged();
}

void Window::Hide() {
  if (!shown_) return;
  shown_ = false;
  if (peer_) peer_->VisibilityChanged();
}

// Forget runs after the peer was told: it only moves the owning pointer into the closed list and
// destroys nothing.
void Window::Close() {
  if (closed_) return;
  closed_ = true;
  shown_ = false;
  if (peer_) peer_->VisibilityChanged();
  Windows::Forget(*this);
}

RectControl* Window::Find(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second;
}

// Old focus first, then new, so the peer sees each control's Focus change; with no peer nothing is
// reported.
void Window::SetFocusTo(RectControl* control) {
  if (focus_ == control) return;
  RectControl* old = focus_;
  focus_ = control;
  if (peer_) {
    if (old) peer_->ControlChanged(*old, Property::Focus);
    if (control) peer_->ControlChanged(*control, Property::Focus);
  }
}

std::vector<RectControl*> Window::TabChain() const {
  std::vector<RectControl*> order;
  for (const auto& control : controls_) {
    if (control->InTabChain()) order.push_back(control.get());
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const RectControl* a, const RectControl* b) { return a->TabIndex() < b->TabIndex(); });
  return order;
}

RectControl* Window::NextInTabOrder(const RectControl* from) const {
  const std::vector<RectControl*> order = TabChain();
  const auto at = std::find(order.begin(), order.end(), from);
  // From a control outside the chain (or none) the walk begins at the first:
  // it starts as if from the last.
  const size_t start = at == order.end() ? order.size() - 1 : static_cast<size_t>(at - order.begin());
  // Example with a chain of three and `from` at index 2: the steps visit 0, 1, 2, and 2 is skipped
  // as `from`. An empty chain runs no step and gives nullptr.
  for (size_t step = 1; step <= order.size(); ++step) {
    RectControl* next = order[(start + step) % order.size()];
    if (next != from && next->Focusable()) return next;
  }
  return nullptr;
}

void Window::FocusLeaves(RectControl& control) {
  if (focus_ == &control) SetFocusTo(NextInTabOrder(&control));
}

bool Window::FinishEntry() {
  TextField* field = entry_field_;
  if (!field) return true;
  entry_field_ = nullptr;
  // The message box count around the handler tells whether it brought one up. entry_field_ is
  // cleared first, so a FinishEntry called from the handler finds nothing to finish.
  const unsigned long boxes = MessageBoxCount();
  if (field->EntryFinished) field->EntryFinished();
  return MessageBoxCount() == boxes;
}

bool Window::FinishEntryBefore(const RectControl* target) {
  if (entry_field_ && entry_field_ == target) return true;
  return FinishEntry();
}

bool Window::UserClick(RectControl& control) {
  if (!FinishEntryBefore(&control)) return false;
  // Finishing the entry may have hidden or disabled the control: a real
  // window then has nothing there to take the click.
  if (!control.Visible() || !control.Enabled()) return false;
  if (control.Focusable()) SetFocusTo(&control);
  return true;
}

bool Window::UserTab() {
  if (!FinishEntry()) return false;
  RectControl* next = NextInTabOrder(focus_);
  if (!next) return true;
  SetFocusTo(next);
  if (next->Kind() == ControlKind::TextField) static_cast<TextField*>(next)->SelectAll();
  return true;
}

void Window::SetPeer(std::unique_ptr<WindowPeer> peer) { peer_ = std::move(peer); }

void Window::NotifyChanged(RectControl& control, Property what) {
  if (peer_) peer_->ControlChanged(control, what);
}

void Window::Build() {
  Layout();
  Bind();
  // shown_ is set directly rather than through Show, so no peer is told.
  shown_ = props_.visible;
  Event_Open();
  // The backend mirrors the window once it has opened, so the person never
  // sees the layout's placeholder texts.
  if (!closed_) CurrentBackend().WindowBuilt(*this);
}

void Windows::Register(const std::string& class_name, Factory factory) {
  Reg().slots[class_name].factory = std::move(factory);
}

Window& Windows::Instance(const std::string& class_name) {
  auto it = Reg().slots.find(class_name);
  if (it == Reg().slots.end() || !it->second.factory) {
    throw NilObjectException("no window class named " + class_name);
  }
  Slot& slot = it->second;
  // After Close, Forget has moved the instance out and left this pointer empty, so the next call
  // builds a new window.
  if (slot.instance) return *slot.instance;
  slot.instance = slot.factory();
  Window& w = *slot.instance;
  w.Build();
  return w;
}

Window* Windows::Existing(const std::string& class_name) {
  auto it = Reg().slots.find(class_name);
  if (it == Reg().slots.end()) return nullptr;
  return it->second.instance.get();
}

void Windows::Forget(Window& w) {
  for (auto& [name, slot] : Reg().slots) {
    if (slot.instance.get() == &w) {
      Reg().closed.push_back(std::move(slot.instance));
      return;
    }
  }
}

void Windows::CollectClosed() {
  // Destroying a window may run code that closes another; take the list first.
  auto closed = std::move(Reg().closed);
  // clear() makes the moved-from list surely empty before the destructors run and possibly close
  // more windows into it.
  Reg().closed.clear();
  closed.clear();
}

void Windows::Reset() {
  CollectClosed();
  std::vector<std::unique_ptr<Window>> all;
  for (auto& [name, slot] : Reg().slots) {
    // Instances are moved out and the slots cleared before any window is destroyed.
    if (slot.instance) all.push_back(std::move(slot.instance));
  }
  Reg().slots.clear();
  all.clear();
}

}  // namespace fw
