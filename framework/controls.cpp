// Control state and the events a control raises. Every setter reports the
// property it changed to the window's peer so the backend can mirror it; none
// raises an event but the list selection, which the program relies on.
#include "framework/controls.h"

#include "framework/window.h"

namespace fw {

// The kind is fixed here and decides tab-chain membership: labels and canvases never take focus,
// whatever SetTakesFocus says.
RectControl::RectControl(Window& owner, std::string name, ControlKind kind)
    : owner_(owner), name_(std::move(name)), kind_(kind) {}

RectControl::~RectControl() = default;

// Every setter reports through this one call, so the window's peer hears of each property change.
void RectControl::Changed(Property what) { owner_.NotifyChanged(*this, what); }

// Reports even an unchanged box, unlike the visibility, enabled, bold and help-tag setters, which
// return early when nothing changes.
void RectControl::SetBox(int left, int top, int width, int height) {
  box_ = {left, top, width, height};
  Changed(Property::Box);
}

void RectControl::SetVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  // The window hears that the control leaves focus before the peer hears of the change.
  if (!v) owner_.FocusLeaves(*this);
  Changed(Property::Visible);
}

void RectControl::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  if (!v) owner_.FocusLeaves(*this);
  Changed(Property::Enabled);
}

// Reports Property::Font, the same property as SetFont.
void RectControl::SetBold(bool v) {
  if (bold_ == v) return;
  bold_ = v;
  Changed(Property::Font);
}

void RectControl::SetHelpTag(std::string tip) {
  if (help_tag_ == tip) return;
  help_tag_ = std::move(tip);
  Changed(Property::HelpTag);
}

void RectControl::SetFont(std::string name, int size) {
  font_name_ = std::move(name);
  font_size_ = size;
  Changed(Property::Font);
}

void RectControl::SetTextColor(uint32_t rgb) {
  text_color_ = rgb;
  Changed(Property::TextColor);
}

void RectControl::SetAlignment(Align a) {
  align_ = a;
  Changed(Property::Alignment);
}

void RectControl::SetTabIndex(int i) {
  tab_index_ = i;
  Changed(Property::TabOrder);
}

// Both the focus flag and the tab index report Property::TabOrder.
void RectControl::SetTakesFocus(bool v) {
  takes_focus_ = v;
  Changed(Property::TabOrder);
}

bool RectControl::InTabChain() const {
  return takes_focus_ && kind_ != ControlKind::Label && kind_ != ControlKind::Canvas;
}

bool RectControl::Focusable() const { return InTabChain() && visible_ && enabled_; }

// Does nothing for a hidden, disabled or non-tab control; otherwise the window records the focus
// first, then FocusGiven runs, which selects all text in a text field.
void RectControl::SetFocus() {
  if (!Focusable()) return;
  owner_.SetFocusTo(this);
  FocusGiven();
}

bool RectControl::HasFocus() const { return owner_.Focus() == this; }

Label::Label(Window& owner, std::string name) : RectControl(owner, std::move(name), ControlKind::Label) {}

void Label::SetText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  Changed(Property::Text);
}

void Label::SetMultiline(bool v) {
  multiline_ = v;
  Changed(Property::Multiline);
}

PushButton::PushButton(Window& owner, std::string name)
    : RectControl(owner, std::move(name), ControlKind::PushButton) {}

void PushButton::SetCaption(std::string caption) {
  if (caption_ == caption) return;
  caption_ = std::move(caption);
  Changed(Property::Text);
}

// The window's UserClick can refuse the user's action, and then Action is not called.
void PushButton::Press() {
  if (!Owner().UserClick(*this)) return;
  if (Action) Action();
}

TextField::TextField(Window& owner, std::string name) : RectControl(owner, std::move(name), ControlKind::TextField) {}

void TextField::SetText(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  all_selected_ = false;
  Changed(Property::Text);
}

void TextField::SetReadOnly(bool v) {
  read_only_ = v;
  Changed(Property::ReadOnly);
}

// Unlike SetText, stores the text even when it is unchanged, goes through UserClick and BeginEntry
// first, and raises TextChange last.
void TextField::UserEdit(std::string text) {
  if (!Owner().UserClick(*this)) return;
  Owner().BeginEntry(*this);
  text_ = std::move(text);
  all_selected_ = false;
  Changed(Property::Text);
  if (TextChange) TextChange();
}

void TextField::UserKeyUp(const std::string& key) {
  if (!Owner().UserClick(*this)) return;
  if (KeyUp) KeyUp(key);
}

void TextField::UserReturnKey() {
  if (Owner().UserClick(*this)) Owner().FinishEntry();
}

void TextField::FocusGiven() { SelectAll(); }

void TextField::SelectAll() {
  all_selected_ = true;
  // Without a peer only the flag is set.
  if (WindowPeer* peer = Owner().Peer()) peer->TextSelected(*this);
}

PopupMenu::PopupMenu(Window& owner, std::string name) : RectControl(owner, std::move(name), ControlKind::PopupMenu) {}

void PopupMenu::AddRow(std::string text) {
  rows_.push_back(std::move(text));
  Changed(Property::Rows);
}

void PopupMenu::DeleteAllRows() {
  rows_.clear();
  // Clearing the rows drops the selection to -1 without raising Change.
  index_ = -1;
  Changed(Property::Rows);
}

std::string PopupMenu::List(int32_t row) const {
  if (row < 0 || row >= ListCount()) return "";
  return rows_[static_cast<size_t>(row)];
}

// An out-of-range index, as SetInitialIndex may store, reads as -1 until enough rows are added to
// make it valid.
int32_t PopupMenu::ListIndex() const { return index_ >= 0 && index_ < ListCount() ? index_ : -1; }

// The only setter that raises an event: Change fires even when the index is unchanged or was
// turned into -1.
void PopupMenu::SetListIndex(int32_t index) {
  index_ = index >= 0 && index < ListCount() ? index : -1;
  Changed(Property::ListIndex);
  if (Change) Change();
}

// Stores the index unchecked and raises no Change.
void PopupMenu::SetInitialIndex(int32_t index) {
  index_ = index;
  Changed(Property::ListIndex);
}

std::string PopupMenu::Text() const { return List(ListIndex()); }

void PopupMenu::UserSelect(int32_t index) {
  if (!Owner().UserClick(*this)) return;
  // Out-of-range picks and a pick of the row already selected are dropped, so a user selection
  // raises Change only for a new row.
  if (index < 0 || index >= ListCount() || index == ListIndex()) return;
  SetListIndex(index);
}

Canvas::Canvas(Window& owner, std::string name) : RectControl(owner, std::move(name), ControlKind::Canvas) {}

void Canvas::SetBackdrop(std::shared_ptr<const Picture> picture) {
  backdrop_ = std::move(picture);
  Changed(Property::Backdrop);
}

}  // namespace fw
