// The peer that mirrors one model window as a top-level QWidget with one
// child widget per control. Internal to the Qt backend.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "framework/controls.h"
#include "framework/window.h"

class QObject;

namespace fw::qt {

class QtBackend;

class QtWindowPeer : public WindowPeer {
 public:
  QtWindowPeer(QtBackend& backend, Window& window);
  ~QtWindowPeer() override;

  void ControlChanged(RectControl& control, Property what) override;
  void VisibilityChanged() override;
  void TextSelected(TextField& field) override;

  QWidget* TopWidget() const { return top_; }
  QWidget* WidgetOf(const std::string& name) const;
  // The control shown by `widget`, nullptr when it shows none of ours.
  RectControl* ControlOf(const QWidget* widget) const;
  Window& ModelWindow() const { return window_; }
  // Cuts every tie from the widgets to the model; they only wait to be
  // destroyed after that.
  void Release();
  // Copies the texts held back while an action ran (see Sync).
  void CopyHeldTexts();

 private:
  QWidget* Create(RectControl& control);
  QWidget* WidgetFor(const RectControl& control) const;
  // Copies the whole control into its new widget.
  void SyncAll(RectControl& control);
  // Copies one property into the widget, and gives it the focus when the
  // model says it has it.
  void Sync(RectControl& control, Property what);
  void Copy(RectControl& control, QWidget& widget, Property what);
  void SyncFocus(RectControl& control, QWidget* widget);
  void ApplyTabOrder();
  // Runs a person's action on `control` as one dispatch, then copies the
  // control back into its widget: the model may have refused the change.
  void Act(RectControl& control, const std::string& what, const std::function<void()>& action);
  // Runs the model's finishing of a person's entry in progress before an
  // action on `target` (nullptr: a Tab) as one dispatch; false when a
  // message box came up, so the action must not go on.
  bool FinishEntryBefore(RectControl* target, const std::string& what);
  // A person's mouse press at `at` (window coordinates): true when it must
  // be dropped because finishing the entry in progress brought up a box.
  bool PressDropped(QPoint at);

  QtBackend* backend_;
  Window& window_;
  QPointer<QWidget> top_;
  std::map<const RectControl*, QPointer<QWidget>> widgets_;
  std::map<const QWidget*, RectControl*> controls_;
  std::map<const RectControl*, std::pair<int, bool>> tab_applied_;
  // Installed on the top-level's native window once it is shown.
  QPointer<QObject> click_filter_;
  std::set<RectControl*> held_texts_;
  // The context of every connection into the model; deleting it disconnects
  // them all at once.
  std::unique_ptr<QObject> guard_;
};

}  // namespace fw::qt
