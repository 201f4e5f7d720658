// Windows, and the registry that gives each window class its one implicit
// instance.
#include "framework/window.h"

#include <algorithm>
#include <stdexcept>

#include "framework/app.h"

namespace fw {
namespace {

struct Slot {
  Windows::Factory factory;
  std::unique_ptr<Window> instance;
};

struct Registry {
  std::map<std::string, Slot> slots;
  std::vector<Window*> order;  // live windows, in the order they were built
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

void Window::SetFocusTo(RectControl* control) {
  if (focus_ == control) return;
  RectControl* old = focus_;
  focus_ = control;
  if (peer_) {
    if (old) peer_->ControlChanged(*old, Property::Focus);
    if (control) peer_->ControlChanged(*control, Property::Focus);
  }
}

void Window::SetPeer(std::unique_ptr<WindowPeer> peer) { peer_ = std::move(peer); }

void Window::NotifyChanged(RectControl& control, Property what) {
  if (peer_) peer_->ControlChanged(control, what);
}

void Window::Build() {
  Layout();
  Bind();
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
  if (slot.instance) return *slot.instance;
  slot.instance = slot.factory();
  Window& w = *slot.instance;
  Reg().order.push_back(&w);
  w.Build();
  return w;
}

Window* Windows::Existing(const std::string& class_name) {
  auto it = Reg().slots.find(class_name);
  if (it == Reg().slots.end()) return nullptr;
  return it->second.instance.get();
}

std::vector<Window*> Windows::All() { return Reg().order; }

void Windows::Forget(Window& w) {
  auto& order = Reg().order;
  order.erase(std::remove(order.begin(), order.end(), &w), order.end());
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
  Reg().closed.clear();
  closed.clear();
}

void Windows::Reset() {
  CollectClosed();
  std::vector<std::unique_ptr<Window>> all;
  for (auto& [name, slot] : Reg().slots) {
    if (slot.instance) all.push_back(std::move(slot.instance));
  }
  Reg().slots.clear();
  Reg().order.clear();
  all.clear();
}

}  // namespace fw
