// The controls of a window: plain objects that own their state and raise their
// events synchronously. A handler runs to its end inside the call that raised
// the event, so events nest exactly as the code that raises them.
//
// Every change of a control's state is reported to its window's peer (the
// backend's mirror of the window, if any), naming the property that changed;
// the peer never reports back.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class Window;
struct Picture;

struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

enum class Align { Left, Center, Right };

enum class ControlKind { Label, PushButton, TextField, PopupMenu, Canvas };

// What changed in a control, as its window's peer is told, so that the peer
// copies only that.
enum class Property {
  Box,
  Visible,
  Enabled,
  Font,  // face, size or bold
  HelpTag,
  TextColor,
  Alignment,
  TabOrder,  // the tab index, or whether the control takes the focus
  Text,      // a label's or a field's text, a button's caption
  Multiline,
  ReadOnly,
  Rows,  // rows added at the end, or every row removed
  ListIndex,
  Backdrop,
  Focus,  // the control gained or lost its window's focus
};

// The base of every control: box, visibility, fonts, tool tip, tab order.
class RectControl {
 public:
  RectControl(Window& owner, std::string name, ControlKind kind);
  virtual ~RectControl();
  RectControl(const RectControl&) = delete;
  RectControl& operator=(const RectControl&) = delete;

  const std::string& Name() const { return name_; }
  ControlKind Kind() const { return kind_; }
  Window& Owner() const { return owner_; }

  const Box& GetBox() const { return box_; }
  void SetBox(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  bool Bold() const { return bold_; }
  void SetBold(bool v);
  const std::string& HelpTag() const { return help_tag_; }
  void SetHelpTag(std::string tip);

  const std::string& FontName() const { return font_name_; }
  int FontSize() const { return font_size_; }
  void SetFont(std::string name, int size);
  // 0xRRGGBB.
  uint32_t TextColor() const { return text_color_; }
  void SetTextColor(uint32_t rgb);
  Align Alignment() const { return align_; }
  void SetAlignment(Align a);
  int TabIndex() const { return tab_index_; }
  void SetTabIndex(int i);
  // Whether the control can take the keyboard focus at all.
  bool TakesFocus() const { return takes_focus_; }
  void SetTakesFocus(bool v);
  // Whether it is in its window's tab chain at all: it takes the focus and is
  // a field, a button or a list.
  bool InTabChain() const;
  // Whether it can take the focus now: in the tab chain, shown and enabled.
  bool Focusable() const;

  // The program gives this control the keyboard focus of its window: a text
  // field has its whole text selected, so the next keystroke replaces it.
  // Nothing happens while the control is not Focusable.
  void SetFocus();
  bool HasFocus() const;

 protected:
  void Changed(Property what);
  // The program's SetFocus has just given this control the focus.
  virtual void FocusGiven() {}

 private:
  Window& owner_;
  std::string name_;
  ControlKind kind_;
  Box box_;
  bool visible_ = true;
  bool enabled_ = true;
  bool bold_ = false;
  std::string help_tag_;
  std::string font_name_ = "System";
  int font_size_ = 12;
  uint32_t text_color_ = 0x000000;
  Align align_ = Align::Left;
  int tab_index_ = 0;
  bool takes_focus_ = true;
};

class Label : public RectControl {
 public:
  Label(Window& owner, std::string name);
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  bool Multiline() const { return multiline_; }
  void SetMultiline(bool v);

 private:
  std::string text_;
  bool multiline_ = true;
};

class PushButton : public RectControl {
 public:
  PushButton(Window& owner, std::string name);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  std::function<void()> Action;
  // A person's click (see Window::UserClick), then Action.
  void Press();

 private:
  std::string caption_;
};

// A one-line text field.
//
// A person's entry begins with their first edit of the field and is finished
// by Return or Enter in it, or by their next action anywhere else in the
// window (Tab, a click on another control, a pick): EntryFinished is raised
// once, before that action (see Window::UserClick). Text written by code
// begins no entry.
class TextField : public RectControl {
 public:
  TextField(Window& owner, std::string name);
  const std::string& Text() const { return text_; }
  // Setting the text from code raises no TextChange; a new text leaves the
  // cursor at its end, nothing selected.
  void SetText(std::string text);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool v);
  // True while the whole text is selected by the program's SetFocus or a
  // person's Tab into the field, until an edit or a new text from code.
  bool AllSelected() const { return all_selected_; }

  std::function<void()> TextChange;
  std::function<void(const std::string& key)> KeyUp;
  std::function<void()> EntryFinished;
  // A person's edit that leaves the field holding text: raises TextChange.
  void UserEdit(std::string text);
  // A person's key release: raises KeyUp.
  void UserKeyUp(const std::string& key);
  // A person's Return or Enter going down in the field: finishes the entry in
  // progress. (Its release is a UserKeyUp with "\r".)
  void UserReturnKey();

 protected:
  void FocusGiven() override;

 private:
  friend class Window;
  void SelectAll();

  std::string text_;
  bool read_only_ = false;
  bool all_selected_ = false;
};

class PopupMenu : public RectControl {
 public:
  PopupMenu(Window& owner, std::string name);

  // Adding and removing rows raises nothing. A new list keeps its laid-out
  // index, so with index 0 its first added row is the selected one.
  void AddRow(std::string text);
  void DeleteAllRows();  // leaves no row selected (-1)
  int32_t ListCount() const { return static_cast<int32_t>(rows_.size()); }
  // Row text, "" outside the rows.
  std::string List(int32_t row) const;
  const std::vector<std::string>& Rows() const { return rows_; }

  // -1 when no row is selected.
  int32_t ListIndex() const;
  // Selecting from code raises Change at once, nested, also when the row is
  // already selected. An index outside the rows selects no row.
  void SetListIndex(int32_t index);
  // Laid-out index, before any row exists; raises nothing.
  void SetInitialIndex(int32_t index);
  // The selected row's text, "" when none.
  std::string Text() const;

  std::function<void()> Change;
  // A person's pick (a click on the list first, see Window::UserClick):
  // selects and raises Change only when the row differs.
  void UserSelect(int32_t index);

 private:
  std::vector<std::string> rows_;
  int32_t index_ = 0;
};

// A drawing area; here it only shows a backdrop picture.
class Canvas : public RectControl {
 public:
  Canvas(Window& owner, std::string name);
  const std::shared_ptr<const Picture>& Backdrop() const { return backdrop_; }
  void SetBackdrop(std::shared_ptr<const Picture> picture);

 private:
  std::shared_ptr<const Picture> backdrop_;
};

}  // namespace fw
