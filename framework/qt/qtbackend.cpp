// The Qt backend's application services (message boxes, launching, pictures,
// quitting), the dispatch of a person's actions, and the program's run.
#include "framework/qt/qtbackend.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
#include <QPalette>
#include <cstdio>
#include <cstdlib>

#include "framework/qt/desktop.h"
#include "framework/qt/plainpng.h"
#include "framework/qt/qtwindow.h"

namespace fw::qt {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString Title() { return Q(CurrentProgramInfo().title); }

// Line ends of any platform show as line breaks.
QString BoxText(const std::string& text) {
  QString out = Q(text);
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  out.replace('\r', '\n');
  return out;
}

QtWindowPeer* PeerOf(const Window& window) { return dynamic_cast<QtWindowPeer*>(window.Peer()); }

}  // namespace

QtBackend::QtBackend() : guard_(std::make_unique<QObject>()) {
  SetBackend(this);
  // The windows were laid out and coloured for a light window and have no
  // dark look: under a dark desktop theme their black texts would stand on
  // dark grey. Their message boxes keep the same look.
  QApplication::setPalette(LightPalette());
  QObject::connect(qApp, &QApplication::focusChanged, guard_.get(),
                   [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

QtBackend::~QtBackend() {
  guard_.reset();
  // Windows that outlive the backend keep their widgets but lose their ties.
  const auto peers = peers_;
  for (QtWindowPeer* peer : peers) peer->Release();
  SetBackend(nullptr);
}

void QtBackend::WindowBuilt(Window& window) { window.SetPeer(std::make_unique<QtWindowPeer>(*this, window)); }

void QtBackend::MsgBox(const std::string& text) {
  CopyHeldTexts();
  QMessageBox box(QMessageBox::NoIcon, Title(), BoxText(text), QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool QtBackend::Launch(const std::string& path) { return OpenDocument(path, opener_); }

void QtBackend::Quit(int code) {
  quit_requested_ = true;
  quit_code_ = code;
  // Inside a dispatch the loop ends when it is over (Settle): the rest of the
  // running handler, and a report of its failure, still need the loop.
  if (depth_ == 0 && loop_running_) QCoreApplication::exit(code);
}

std::shared_ptr<const Picture> QtBackend::DecodePicture(std::string_view data) {
  if (data.empty()) return nullptr;
  QImage image = ReadPlainPng(data);
  if (image.isNull()) {
    // The bytes as they are, not a path: Qt would take a path for UTF-8.
    QByteArray bytes = QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size()));
    QBuffer buffer(&bytes);
    image = QImageReader(&buffer).read();
  }
  if (image.isNull()) return nullptr;
  auto picture = std::make_shared<Picture>();
  picture->width = image.width();
  picture->height = image.height();
  picture->image = std::make_shared<const QImage>(std::move(image));
  return picture;
}

void QtBackend::Dispatch(const std::string& where, const std::function<void()>& action) {
  if (failed_) return;
  ++depth_;
  try {
    action();
  } catch (const std::exception& e) {
    --depth_;
    Fail(where, e.what());
    return;
  } catch (...) {
    --depth_;
    Fail(where, "an exception of unknown type");
    return;
  }
  --depth_;
  CopyHeldTexts();
  if (depth_ == 0) Settle();
}

void QtBackend::CopyHeldTexts() {
  for (QtWindowPeer* peer : peers_) peer->CopyHeldTexts();
}

void QtBackend::Settle() {
  Windows::CollectClosed();
  if (quit_requested_ && loop_running_) QCoreApplication::exit(quit_code_);
}

void QtBackend::Fail(const std::string& where, const std::string& what) {
  failed_ = true;
  CopyHeldTexts();
  const std::string text = "The program met an error it cannot recover from and has to end.\n\n" + what +
                           "\n\n(while handling: " + where + ")";
  std::fprintf(stderr, "%s\n", text.c_str());
  QMessageBox box(QMessageBox::Critical, Title(), BoxText(text), QMessageBox::Ok, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
  if (loop_running_) QCoreApplication::exit(ExitStatus());
}

int QtBackend::ExitStatus() const { return failed_ ? 1 : quit_code_; }

void QtBackend::OnFocusChanged(QWidget* now) {
  if (!now || failed_ || SyncingFocus()) return;
  for (QtWindowPeer* peer : peers_) {
    RectControl* control = peer->ControlOf(now);
    if (!control) continue;
    Window& window = peer->ModelWindow();
    if (window.Focus() == control) return;
    // Told to the model without echo: the widget already has the focus.
    ++syncing_focus_;
    if (Dispatching()) {
      // Qt moved the focus while a handler runs (it hid the focused control):
      // the model follows, but this is no action of its own.
      window.SetFocusTo(control);
    } else {
      Dispatch(window.ClassName() + "." + control->Name() + ": focus",
               [&window, control] { window.SetFocusTo(control); });
    }
    --syncing_focus_;
    return;
  }
}

QWidget* QtBackend::WindowWidget(const Window& window) {
  QtWindowPeer* peer = PeerOf(window);
  return peer ? peer->TopWidget() : nullptr;
}

QWidget* QtBackend::ControlWidget(const Window& window, const std::string& name) {
  QtWindowPeer* peer = PeerOf(window);
  return peer ? peer->WidgetOf(name) : nullptr;
}

int Run(int argc, char** argv, const std::function<void()>& startup) {
  // Qt reads the platform when it makes the application, and whether to draw
  // title bars of its own under Wayland at the first window. Those bars
  // offer a maximise button that ends the program (its windows have a fixed
  // size) and a minimise button with no way back where there is no task bar.
  StartupVariable platform("QT_QPA_PLATFORM", ChoosePlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY")));
  StartupVariable title_bars("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
  QApplication app(argc, argv);
  platform.Restore();
  // Windows hide and show in turn; only fw::Quit ends the program.
  app.setQuitOnLastWindowClosed(false);
  int status = 0;
  {
    QtBackend backend;
    backend.Dispatch("start-up", startup);
    title_bars.Restore();
    if (backend.Failed() || backend.QuitRequested()) {
      status = backend.ExitStatus();
    } else {
      backend.SetLoopRunning(true);
      const int loop = app.exec();
      backend.SetLoopRunning(false);
      status = backend.Failed() || backend.QuitRequested() ? backend.ExitStatus() : loop;
    }
    // The windows and their widgets go before the QApplication.
    Windows::Reset();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return status;
}

}  // namespace fw::qt
