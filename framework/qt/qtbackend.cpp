// The Qt backend's application services (message boxes, launching, pictures,
// quitting), the dispatch of a person's actions, and the program's run.
#include "framework/qt/qtbackend.h"

#include <png.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
#include <QtEndian>
#include <cstdio>
#include <cstring>
#include <string_view>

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

// A PNG that QImageReader and libpng's simplified reader decode alike: 8-bit
// RGB or RGBA, at most 4096 x 4096 pixels (QImageReader's own allocation
// limit stays with it), and none of the chunks that the two treat differently
// (colour space, a transparent colour key, texts, Exif data). Gives the
// image's format, and its resolution when the file gives one in dots per metre.
struct PlainPng {
  QImage::Format format = QImage::Format_Invalid;
  int dots_per_metre_x = 0;
  int dots_per_metre_y = 0;
};

bool IsPlainPng(std::string_view data, PlainPng* plain) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (data.size() < 8 || std::memcmp(data.data(), kSignature, 8) != 0) return false;
  constexpr std::string_view kDecodedApart[] = {"gAMA", "cHRM", "sRGB", "iCCP", "tRNS", "tEXt", "zTXt", "iTXt", "eXIf"};
  size_t pos = 8;
  while (data.size() - pos >= 12) {
    const auto* chunk = reinterpret_cast<const uchar*>(data.data() + pos);
    const quint32 length = qFromBigEndian<quint32>(chunk);
    const std::string_view type = data.substr(pos + 4, 4);
    const uchar* body = chunk + 8;
    if (length > data.size() - pos - 12) return false;
    if (pos == 8) {
      if (type != "IHDR" || length != 13) return false;
      const quint32 width = qFromBigEndian<quint32>(body);
      const quint32 height = qFromBigEndian<quint32>(body + 4);
      if (width == 0 || height == 0 || width > 4096 || height > 4096 || body[8] != 8) return false;
      if (body[9] == 2) {
        plain->format = QImage::Format_RGB32;
      } else if (body[9] == 6) {
        plain->format = QImage::Format_ARGB32;
      } else {
        return false;
      }
    } else if (type == "IDAT") {
      return true;
    } else if (type == "pHYs" && length == 9 && body[8] == PNG_RESOLUTION_METER) {
      plain->dots_per_metre_x = static_cast<int>(qFromBigEndian<quint32>(body));
      plain->dots_per_metre_y = static_cast<int>(qFromBigEndian<quint32>(body + 4));
    } else {
      for (std::string_view apart : kDecodedApart) {
        if (type == apart) return false;
      }
    }
    pos += 12 + length;
  }
  return false;
}

// QImageReader loads and asks every image-format plugin before its own PNG
// reader, which costs more at start-up than decoding the logo (about a
// millisecond and most of a megabyte of plugins and their libraries). A plain
// PNG is decoded here with the same libpng into the same image; anything
// else, and any failure, is left to QImageReader (a null image).
QImage ReadPlainPng(const std::string& path) {
  // QFile, not a C++ stream: a stream would be the first user of the C++
  // locales in a run, and setting them up maps about 200 KiB more of the
  // standard library at start-up.
  QFile file(Q(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  const std::string_view data(bytes.constData(), static_cast<size_t>(bytes.size()));
  PlainPng plain;
  if (!IsPlainPng(data, &plain)) return {};
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) return {};
  // The byte order of a 32-bit 0xAARRGGBB pixel in memory; RGB rows get an
  // opaque alpha, as Format_RGB32 wants.
  png.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  QImage image(static_cast<int>(png.width), static_cast<int>(png.height), plain.format);
  if (image.isNull() ||
      !png_image_finish_read(&png, nullptr, image.bits(), static_cast<png_int_32>(image.bytesPerLine()), nullptr)) {
    png_image_free(&png);
    return {};
  }
  if (plain.dots_per_metre_x > 0 && plain.dots_per_metre_y > 0) {
    image.setDotsPerMeterX(plain.dots_per_metre_x);
    image.setDotsPerMeterY(plain.dots_per_metre_y);
  }
  return image;
}

QtWindowPeer* PeerOf(const Window& window) { return dynamic_cast<QtWindowPeer*>(window.Peer()); }

}  // namespace

QtBackend::QtBackend() : guard_(std::make_unique<QObject>()) {
  SetBackend(this);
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

std::shared_ptr<const Picture> QtBackend::OpenPicture(const std::string& path) {
  if (path.empty()) return nullptr;
  QImage image = ReadPlainPng(path);
  if (image.isNull()) image = QImageReader(Q(path)).read();
  if (image.isNull()) return nullptr;
  auto picture = std::make_shared<Picture>();
  picture->path = path;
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
  QApplication app(argc, argv);
  // Windows hide and show in turn; only fw::Quit ends the program.
  app.setQuitOnLastWindowClosed(false);
  int status = 0;
  {
    QtBackend backend;
    backend.Dispatch("start-up", startup);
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
