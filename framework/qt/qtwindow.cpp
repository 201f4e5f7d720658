// The peer of one model window: builds the widgets, copies every change of a
// control into its widget, and turns a person's actions into the model's
// events.
#include "framework/qt/qtwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "framework/app.h"
#include "framework/qt/qtbackend.h"

namespace fw::qt {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A window the person cannot close unless the model gives it a close box.
class WindowWidget : public QWidget {
 public:
  std::function<void()> on_close_request;

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Only the model closes its windows; a close box asks it to.
    event->ignore();
    if (auto request = on_close_request) request();
  }
};

// A canvas: shows its backdrop unscaled from the top-left corner.
class PictureWidget : public QWidget {
 public:
  void SetImage(std::shared_ptr<const QImage> image) {
    if (image == image_) return;
    image_ = std::move(image);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!image_) return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), *image_);
  }

 private:
  std::shared_ptr<const QImage> image_;
};

// The key as the model's KeyUp takes it: the character it types, or the
// control character the keyboard's special keys stand for; "" for keys that
// stand for nothing (modifiers, function keys).
std::string KeyText(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Left:
      return "\x1C";
    case Qt::Key_Right:
      return "\x1D";
    case Qt::Key_Up:
      return "\x1E";
    case Qt::Key_Down:
      return "\x1F";
    case Qt::Key_Home:
      return "\x01";
    case Qt::Key_End:
      return "\x04";
    case Qt::Key_PageUp:
      return "\x0B";
    case Qt::Key_PageDown:
      return "\x0C";
    case Qt::Key_Backspace:
      return "\x08";
    case Qt::Key_Delete:
      return "\x7F";
    case Qt::Key_Tab:
      return "\t";
    case Qt::Key_Escape:
      return "\x1B";
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return "\r";
    default:
      return event.text().toStdString();
  }
}

// A text field that reports key releases, Return and Tab, and shows a
// focus ring. A release counts only when the field also saw the key go
// down: the release of a Tab that moved the focus here, or of the Return
// that dismissed a message box, is no keystroke in this field.
class FieldWidget : public QLineEdit {
 public:
  std::function<void(const std::string&)> on_key_up;
  // Return or Enter went down in the field.
  std::function<void()> on_return;
  // Tab or Backtab is about to move the focus on; false keeps it here (a
  // message box came up as the entry was finished).
  std::function<bool()> on_tab;

 protected:
  bool event(QEvent* event) override {
    // Before QWidget::event moves the focus.
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
      if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (auto leave = on_tab; leave && !leave()) return true;
      }
    }
    return QLineEdit::event(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (!event->isAutoRepeat()) pressed_.insert(event->key());
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !event->isAutoRepeat()) {
      // A copy: the handler may close the window, which clears on_return.
      if (auto finish = on_return) finish();
    }
    QLineEdit::keyPressEvent(event);
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    QLineEdit::keyReleaseEvent(event);
    if (event->isAutoRepeat() || pressed_.erase(event->key()) == 0) return;
    const std::string key = KeyText(*event);
    if (key.empty()) return;
    // A copy: the handler may close the window, which clears on_key_up.
    if (auto report = on_key_up) report(key);
  }
  void focusOutEvent(QFocusEvent* event) override {
    pressed_.clear();
    QLineEdit::focusOutEvent(event);
  }
  // The fields have no frame; the ring shows which one takes the keys.
  void paintEvent(QPaintEvent* event) override {
    QLineEdit::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), kFocusRingWidth));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = kFocusRingWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 3, 3);
  }

 private:
  static constexpr int kFocusRingWidth = 2;
  std::set<int> pressed_;
};

// A list: the mouse wheel over it, closed, changes nothing, so a scroll over
// the window never switches a format or an aperture by chance.
class ListWidget : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

// Sees a person's mouse presses on a window before its widgets do, so that
// the entry in progress is finished before Qt moves the focus or a button
// goes down: a press that brings up a message box goes no further (the box
// takes it), nor does its release.
class ClickFilter : public QObject {
 public:
  // True when the press at this point (window coordinates) must be dropped.
  std::function<bool(QPoint)> on_press;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        dropped_.setFlag(mouse->button(), false);
        if (auto press = on_press; press && press(mouse->position().toPoint())) {
          dropped_ |= mouse->button();
          return true;
        }
        break;
      }
      case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (dropped_.testFlag(mouse->button())) {
          dropped_.setFlag(mouse->button(), false);
          return true;
        }
        break;
      }
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  Qt::MouseButtons dropped_;
};

// Whether a font family is installed, by the names Qt lists (without the
// foundry it adds when two foundries share a family name).
bool Installed(const QString& family) {
  static const QSet<QString> installed = [] {
    QSet<QString> names;
    for (QString name : QFontDatabase::families()) {
      const qsizetype foundry = name.indexOf(QLatin1String(" ["));
      if (foundry > 0) name.truncate(foundry);
      names.insert(name.toCaseFolded());
    }
    return names;
  }();
  return installed.contains(family.toCaseFolded());
}

// The families that a laid-out face name stands for. Qt draws in the first
// installed family of a list, but a family that is not installed first costs
// it a fontconfig search for substitutes (a sort of every font), once per
// face at start-up. And a list of more than one family makes it sort every
// font for fallbacks as soon as the face is made, where with one family it
// does so only when a text holds a character the face lacks. So a font names
// the first installed family alone; with none installed, Qt's own substitute
// is still the one used. Looked up once per name.
const QStringList& FamiliesFor(const std::string& name) {
  static std::map<std::string, QStringList> known;
  auto it = known.find(name);
  if (it != known.end()) return it->second;
  QStringList families;
  families << (name.empty() || name == "System" ? QApplication::font().family() : Q(name));
  families << QStringLiteral("Liberation Sans") << QStringLiteral("DejaVu Sans");
  for (const QString& family : families) {
    if (Installed(family)) {
      families = QStringList{family};
      break;
    }
  }
  return known.emplace(name, std::move(families)).first->second;
}

// Sizes are the original platform's points, drawn as pixels, so that texts
// fit the boxes they were laid out in. The laid-out faces are not on Linux;
// two metric-compatible sans faces stand in for them.
QFont FontFor(const RectControl& control) {
  QFont font = QApplication::font();
  font.setFamilies(FamiliesFor(control.FontName()));
  if (control.FontSize() > 0) font.setPixelSize(control.FontSize());
  font.setBold(control.Bold());
  return font;
}

Qt::Alignment HorizontalAlignment(Align align) {
  switch (align) {
    case Align::Center:
      return Qt::AlignHCenter;
    case Align::Right:
      return Qt::AlignRight;
    case Align::Left:
      break;
  }
  return Qt::AlignLeft;
}

// '&' marks a mnemonic in a button's caption; the model's captions mean it
// literally.
QString ButtonText(const std::string& caption) { return Q(caption).replace('&', QStringLiteral("&&")); }

// Every property, in the order a new widget takes them.
constexpr Property kAllProperties[] = {
    Property::Box,       Property::Enabled,   Property::TabOrder,  Property::HelpTag,   Property::Font,
    Property::TextColor, Property::Text,      Property::Alignment, Property::Multiline, Property::ReadOnly,
    Property::Rows,      Property::ListIndex, Property::Backdrop,  Property::Visible,   Property::Focus,
};

// One copy per property: each touches the widget only where it differs from
// the model.

void SyncBox(const RectControl& control, QWidget& w) {
  const Box& b = control.GetBox();
  const QRect box(b.left, b.top, b.width, b.height);
  if (w.geometry() != box) w.setGeometry(box);
}

void SyncVisible(const RectControl& control, QWidget& w) {
  if (w.isHidden() == control.Visible()) w.setVisible(control.Visible());
}

void SyncEnabled(const RectControl& control, QWidget& w) {
  // The canvas only shows a picture: never enabled, never focused.
  const bool enabled = control.Kind() != ControlKind::Canvas && control.Enabled();
  if (w.isEnabled() != enabled) w.setEnabled(enabled);
}

void SyncFocusPolicy(const RectControl& control, QWidget& w) {
  const Qt::FocusPolicy policy = control.InTabChain() ? Qt::StrongFocus : Qt::NoFocus;
  if (w.focusPolicy() != policy) w.setFocusPolicy(policy);
}

void SyncHelpTag(const RectControl& control, QWidget& w) {
  QString tip = Q(control.HelpTag());
  if (Qt::mightBeRichText(tip)) tip = Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal);
  if (w.toolTip() != tip) w.setToolTip(tip);
}

void SyncFont(const RectControl& control, QWidget& w) {
  if (control.Kind() == ControlKind::Canvas) return;
  const QFont font = FontFor(control);
  if (w.font() != font) w.setFont(font);
}

void SyncTextColor(const RectControl& control, QWidget& w) {
  if (control.Kind() == ControlKind::Canvas) return;
  QPalette palette = w.palette();
  const QColor color(QRgb(0xFF000000u | (control.TextColor() & 0xFFFFFFu)));
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      palette.setColor(group, role, color);
    }
  }
  if (palette != w.palette()) w.setPalette(palette);
}

void SyncText(const RectControl& control, QWidget& w) {
  switch (control.Kind()) {
    case ControlKind::Label: {
      auto& label = static_cast<QLabel&>(w);
      const QString text = Q(static_cast<const Label&>(control).Text());
      if (label.text() != text) label.setText(text);
      break;
    }
    case ControlKind::PushButton: {
      auto& button = static_cast<QPushButton&>(w);
      const QString caption = ButtonText(static_cast<const PushButton&>(control).Caption());
      if (button.text() != caption) button.setText(caption);
      break;
    }
    case ControlKind::TextField: {
      auto& field = static_cast<QLineEdit&>(w);
      const QString text = Q(static_cast<const TextField&>(control).Text());
      // Left alone when equal, so a person's edit keeps its cursor.
      if (field.text() != text) field.setText(text);
      break;
    }
    case ControlKind::PopupMenu:
    case ControlKind::Canvas:
      break;
  }
}

void SyncAlignment(const RectControl& control, QWidget& w) {
  if (control.Kind() == ControlKind::Label) {
    auto& label = static_cast<QLabel&>(w);
    const Qt::Alignment align = Qt::AlignTop | HorizontalAlignment(control.Alignment());
    if (label.alignment() != align) label.setAlignment(align);
  } else if (control.Kind() == ControlKind::TextField) {
    auto& field = static_cast<QLineEdit&>(w);
    const Qt::Alignment align = Qt::AlignVCenter | HorizontalAlignment(control.Alignment());
    if (field.alignment() != align) field.setAlignment(align);
  }
}

void SyncMultiline(const RectControl& control, QWidget& w) {
  if (control.Kind() != ControlKind::Label) return;
  auto& label = static_cast<QLabel&>(w);
  const bool multiline = static_cast<const Label&>(control).Multiline();
  if (label.wordWrap() != multiline) label.setWordWrap(multiline);
}

void SyncReadOnly(const RectControl& control, QWidget& w) {
  if (control.Kind() != ControlKind::TextField) return;
  auto& field = static_cast<QLineEdit&>(w);
  const bool read_only = static_cast<const TextField&>(control).ReadOnly();
  if (field.isReadOnly() != read_only) field.setReadOnly(read_only);
}

void SyncListIndex(const RectControl& control, QWidget& w) {
  if (control.Kind() != ControlKind::PopupMenu) return;
  auto& combo = static_cast<QComboBox&>(w);
  const int32_t index = static_cast<const PopupMenu&>(control).ListIndex();
  if (combo.currentIndex() != index) combo.setCurrentIndex(index);
}

void SyncRows(const RectControl& control, QWidget& w) {
  if (control.Kind() != ControlKind::PopupMenu) return;
  auto& combo = static_cast<QComboBox&>(w);
  const auto& rows = static_cast<const PopupMenu&>(control).Rows();
  // A list's rows only grow at the end or are all removed, and the widget is
  // told of each change as it happens: it holds the model's rows as they
  // were, so only the new ones are read, and a shorter list means a new one.
  if (static_cast<size_t>(combo.count()) > rows.size()) combo.clear();
  for (size_t i = static_cast<size_t>(combo.count()); i < rows.size(); ++i) combo.addItem(Q(rows[i]));
  SyncListIndex(control, w);
}

void SyncBackdrop(const RectControl& control, QWidget& w) {
  if (control.Kind() != ControlKind::Canvas) return;
  const auto& picture = static_cast<const Canvas&>(control).Backdrop();
  std::shared_ptr<const QImage> image;
  if (picture) image = std::static_pointer_cast<const QImage>(picture->image);
  static_cast<PictureWidget&>(w).SetImage(std::move(image));
}

}  // namespace

QtWindowPeer::QtWindowPeer(QtBackend& backend, Window& window)
    : backend_(&backend), window_(window), guard_(std::make_unique<QObject>()) {
  auto* top = new WindowWidget;
  top_ = top;
  top->setObjectName(Q(window.ClassName()));
  const WindowProperties& p = window.Properties();
  top->setWindowTitle(Q(p.title));
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (p.close_button) flags |= Qt::WindowCloseButtonHint;
  if (p.minimize_button) flags |= Qt::WindowMinimizeButtonHint;
  if (p.maximize_button) flags |= Qt::WindowMaximizeButtonHint;
  top->setWindowFlags(flags);
  if (p.resizeable) {
    top->setMinimumSize(p.min_width, p.min_height);
    top->setMaximumSize(p.max_width, p.max_height);
    top->resize(p.width, p.height);
  } else {
    top->setFixedSize(p.width, p.height);
  }
  if (p.close_button) {
    top->on_close_request = [this] {
      backend_->Dispatch(window_.ClassName() + ": close box", [this] { window_.Close(); });
    };
  }
  // A QComboBox builds its drop-down (a list view in a frame, with scrollers)
  // whenever its font changes, long before anyone opens it. Lists born in a
  // window that already has their font inherit it, see no change, and build
  // the drop-down when first opened; it takes the list's font then.
  for (const auto& control : window.Controls()) {
    if (control->Kind() == ControlKind::PopupMenu) {
      top->setFont(FontFor(*control));
      break;
    }
  }
  for (const auto& control : window.Controls()) Create(*control);
  for (const auto& control : window.Controls()) SyncAll(*control);
  ApplyTabOrder();
  auto* clicks = new ClickFilter;
  clicks->setParent(guard_.get());
  clicks->on_press = [this](QPoint at) { return PressDropped(at); };
  click_filter_ = clicks;
  backend.Attach(this);
  VisibilityChanged();
}

QtWindowPeer::~QtWindowPeer() {
  Release();
  if (top_) {
    top_->hide();
    top_->deleteLater();
    top_ = nullptr;
  }
}

void QtWindowPeer::Release() {
  if (backend_) backend_->Detach(this);
  backend_ = nullptr;
  held_texts_.clear();
  guard_.reset();
  if (auto* top = dynamic_cast<WindowWidget*>(top_.data())) top->on_close_request = nullptr;
  for (auto& [control, widget] : widgets_) {
    if (auto* field = dynamic_cast<FieldWidget*>(widget.data())) {
      field->on_key_up = nullptr;
      field->on_return = nullptr;
      field->on_tab = nullptr;
    }
  }
}

QWidget* QtWindowPeer::WidgetOf(const std::string& name) const {
  RectControl* control = window_.Find(name);
  if (!control) return nullptr;
  auto it = widgets_.find(control);
  return it == widgets_.end() ? nullptr : it->second.data();
}

RectControl* QtWindowPeer::ControlOf(const QWidget* widget) const {
  auto it = controls_.find(widget);
  return it == controls_.end() ? nullptr : it->second;
}

void QtWindowPeer::Act(RectControl& control, const std::string& what, const std::function<void()>& action) {
  if (!backend_) return;
  // The dispatch may close this window and collect it, peer included: nothing
  // may touch `this` once it returns.
  backend_->Dispatch(window_.ClassName() + "." + control.Name() + ": " + what, [this, &control, &action] {
    action();
    // A person changes only a field's text or a list's row.
    if (backend_) Sync(control, control.Kind() == ControlKind::PopupMenu ? Property::ListIndex : Property::Text);
  });
}

bool QtWindowPeer::FinishEntryBefore(RectControl* target, const std::string& what) {
  if (!backend_) return true;
  // Stays false when the dispatch fails: the program is ending.
  bool go_on = false;
  backend_->Dispatch(window_.ClassName() + "." + what,
                     [this, target, &go_on] { go_on = window_.FinishEntryBefore(target); });
  return go_on;
}

bool QtWindowPeer::PressDropped(QPoint at) {
  if (!top_) return false;
  RectControl* control = nullptr;
  QWidget* widget = top_->childAt(at);
  for (; widget && widget != top_ && !control; widget = widget->parentWidget()) control = ControlOf(widget);
  // Labels and the canvas take no clicks: the entry goes on.
  if (!control || control->Kind() == ControlKind::Label || control->Kind() == ControlKind::Canvas) return false;
  QWidget* shown = widgets_[control];
  if (!shown || !shown->isEnabled()) return false;
  return !FinishEntryBefore(control, control->Name() + ": click");
}

QWidget* QtWindowPeer::Create(RectControl& control) {
  auto it = widgets_.find(&control);
  if (it != widgets_.end()) return it->second;
  QWidget* widget = nullptr;
  switch (control.Kind()) {
    case ControlKind::Label: {
      auto* label = new QLabel(top_);
      label->setTextFormat(Qt::PlainText);
      widget = label;
      break;
    }
    case ControlKind::PushButton: {
      auto* button = new QPushButton(top_);
      // Return and Escape press nothing: no button is the default one.
      button->setAutoDefault(false);
      button->setDefault(false);
      auto& model = static_cast<PushButton&>(control);
      QObject::connect(button, &QPushButton::clicked, guard_.get(),
                       [this, &model] { Act(model, "press", [&model] { model.Press(); }); });
      widget = button;
      break;
    }
    case ControlKind::TextField: {
      auto* field = new FieldWidget;
      field->setParent(top_);
      field->setFrame(false);
      auto& model = static_cast<TextField&>(control);
      QObject::connect(field, &QLineEdit::textEdited, guard_.get(), [this, &model](const QString& text) {
        Act(model, "edit", [&model, &text] { model.UserEdit(text.toStdString()); });
      });
      field->on_key_up = [this, &model](const std::string& key) {
        Act(model, "key up", [&model, &key] { model.UserKeyUp(key); });
      };
      field->on_return = [this, &model] { Act(model, "return", [&model] { model.UserReturnKey(); }); };
      field->on_tab = [this, &model] { return FinishEntryBefore(nullptr, model.Name() + ": tab"); };
      widget = field;
      break;
    }
    case ControlKind::PopupMenu: {
      auto* combo = new ListWidget(top_);
      auto& model = static_cast<PopupMenu&>(control);
      // activated is a person's pick only (mouse or keys); a selection by
      // code never raises it.
      QObject::connect(combo, &QComboBox::activated, guard_.get(),
                       [this, &model](int index) { Act(model, "pick", [&model, index] { model.UserSelect(index); }); });
      widget = combo;
      break;
    }
    case ControlKind::Canvas: {
      widget = new PictureWidget;
      widget->setParent(top_);
      break;
    }
  }
  widget->setObjectName(Q(control.Name()));
  widgets_[&control] = widget;
  controls_[widget] = &control;
  return widget;
}

QWidget* QtWindowPeer::WidgetFor(const RectControl& control) const {
  auto it = widgets_.find(&control);
  return it == widgets_.end() ? nullptr : it->second.data();
}

void QtWindowPeer::SyncAll(RectControl& control) {
  QWidget* w = WidgetFor(control);
  if (!w) return;
  const QSignalBlocker block(w);
  for (Property what : kAllProperties) Copy(control, *w, what);
  SyncFocus(control, w);
}

void QtWindowPeer::Sync(RectControl& control, Property what) {
  QWidget* w = WidgetFor(control);
  if (!w) return;
  const QSignalBlocker block(w);
  // An action often writes a text more than once (results cleared, then
  // written, often as they were). A label's text, and a hidden field's, is
  // held back while the action runs and copied once it is over, so a label
  // that ends as it was is not repainted and a hidden field is laid out once.
  // Nothing can show them before then but a message box, which copies them
  // first; a field copies its text before it is shown.
  if (what == Property::Text && backend_->Dispatching() &&
      (control.Kind() == ControlKind::Label || (control.Kind() == ControlKind::TextField && w->isHidden()))) {
    held_texts_.insert(&control);
  } else {
    if (what == Property::Visible && held_texts_.erase(&control)) SyncText(control, *w);
    Copy(control, *w, what);
  }
  SyncFocus(control, w);
}

void QtWindowPeer::CopyHeldTexts() {
  for (RectControl* control : std::exchange(held_texts_, {})) {
    if (QWidget* w = WidgetFor(*control)) {
      const QSignalBlocker block(w);
      SyncText(*control, *w);
    }
  }
}

void QtWindowPeer::Copy(RectControl& control, QWidget& w, Property what) {
  switch (what) {
    case Property::Box:
      return SyncBox(control, w);
    case Property::Visible:
      return SyncVisible(control, w);
    case Property::Enabled:
      return SyncEnabled(control, w);
    case Property::Font:
      return SyncFont(control, w);
    case Property::HelpTag:
      return SyncHelpTag(control, w);
    case Property::TextColor:
      return SyncTextColor(control, w);
    case Property::Alignment:
      return SyncAlignment(control, w);
    case Property::TabOrder: {
      SyncFocusPolicy(control, w);
      auto applied = tab_applied_.find(&control);
      if (applied != tab_applied_.end() &&
          applied->second != std::make_pair(control.TabIndex(), control.InTabChain())) {
        ApplyTabOrder();
      }
      return;
    }
    case Property::Text:
      return SyncText(control, w);
    case Property::Multiline:
      return SyncMultiline(control, w);
    case Property::ReadOnly:
      return SyncReadOnly(control, w);
    case Property::Rows:
      return SyncRows(control, w);
    case Property::ListIndex:
      return SyncListIndex(control, w);
    case Property::Backdrop:
      return SyncBackdrop(control, w);
    case Property::Focus:
      // SyncFocus follows every copy.
      return;
  }
}

void QtWindowPeer::SyncFocus(RectControl& control, QWidget* widget) {
  if (!backend_ || backend_->SyncingFocus() || window_.Focus() != &control) return;
  if (widget->focusPolicy() == Qt::NoFocus || !widget->isEnabled() || QApplication::focusWidget() == widget) return;
  // In a window that is not active this only marks the widget to receive the
  // focus when the window is activated.
  backend_->BeginFocusSync();
  widget->setFocus(Qt::OtherFocusReason);
  backend_->EndFocusSync();
}

void QtWindowPeer::TextSelected(TextField& field) {
  auto it = widgets_.find(&field);
  if (!backend_ || it == widgets_.end() || !it->second) return;
  auto* edit = static_cast<QLineEdit*>(it->second.data());
  const QSignalBlocker block(edit);
  edit->selectAll();
}

void QtWindowPeer::ApplyTabOrder() {
  for (const auto& control : window_.Controls()) {
    tab_applied_[control.get()] = {control->TabIndex(), control->InTabChain()};
  }
  std::vector<RectControl*> order = window_.TabChain();
  std::erase_if(order, [this](RectControl* control) { return widgets_.count(control) == 0; });
  for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(widgets_[order[i - 1]], widgets_[order[i]]);
}

void QtWindowPeer::ControlChanged(RectControl& control, Property what) {
  if (!backend_ || !top_) return;
  if (!widgets_.count(&control)) {
    Create(control);
    ApplyTabOrder();
    SyncAll(control);
    return;
  }
  Sync(control, what);
}

void QtWindowPeer::VisibilityChanged() {
  if (!backend_ || !top_) return;
  if (window_.IsClosed()) {
    // It disappears now; its widgets go once the running event is over (one
    // of them may be the sender of the signal that is running).
    Release();
    top_->hide();
    top_->deleteLater();
    top_ = nullptr;
    return;
  }
  if (window_.IsShown()) {
    top_->show();
    if (QWindow* handle = top_->windowHandle(); handle && click_filter_) handle->installEventFilter(click_filter_);
    top_->raise();
    top_->activateWindow();
  } else {
    top_->hide();
  }
}

}  // namespace fw::qt
