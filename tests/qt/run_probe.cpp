// A tiny program on fw::qt::Run for the run tests. The mode (first argument)
// says how it ends; it prints each message box it sees and what Run returned.
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "framework/app.h"
#include "framework/qt/qtbackend.h"
#include "framework/window.h"

namespace {

std::string g_mode;

void Say(const QString& line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

// What the program has set for Qt while it starts, and the platform Qt chose.
void SayEnvironment(const char* when) {
  auto value = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? QString::fromLocal8Bit(v) : QStringLiteral("(unset)");
  };
  Say(QStringLiteral("%1: on %2, QT_QPA_PLATFORM %3, QT_WAYLAND_DISABLE_WINDOWDECORATION %4")
          .arg(when, QGuiApplication::platformName(), value("QT_QPA_PLATFORM"),
               value("QT_WAYLAND_DISABLE_WINDOWDECORATION")));
}

class ProbeWindow : public fw::Window {
 public:
  ProbeWindow() : fw::Window("ProbeWindow") {}

 protected:
  void Layout() override {
    MutableProperties().title = "Probe";
    MutableProperties().width = 120;
    MutableProperties().height = 60;
    go_ = &Add<fw::PushButton>("cmdGo");
    go_->SetBox(10, 10, 80, 26);
    go_->SetCaption("Go");
  }
  void Bind() override {
    go_->Action = [] {
      if (g_mode == "handler-throws") throw std::runtime_error("probe failure");
      if (g_mode == "quit-in-handler") {
        fw::Quit(4);
        Say("after quit");
      }
      if (g_mode == "msgbox-then-quit") {
        fw::MsgBox("hello world");
        fw::Quit(0);
      }
      if (g_mode == "environment") {
        SayEnvironment("after start-up");
        fw::Quit(0);
      }
      if (g_mode == "quit-then-throw") {
        fw::Quit(0);
        throw std::runtime_error("late failure");
      }
    };
  }

 private:
  fw::PushButton* go_ = nullptr;
};

// Notes and dismisses each message box; polls, so it also runs inside a box's
// own event loop.
void WatchBoxes() {
  auto* timer = new QTimer(qApp);
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (!box || !box->isVisible()) continue;
      QString text = box->text();
      text.replace('\n', ' ');
      Say(QStringLiteral("box %1|%2|buttons %3").arg(box->windowTitle(), text).arg(box->buttons().size()));
      box->button(QMessageBox::Ok)->click();
    }
  });
  timer->start();
}

void Startup() {
  WatchBoxes();
  if (g_mode == "startup-throws") throw std::runtime_error("broken start");
  if (g_mode == "quit-in-startup") {
    QTimer::singleShot(0, qApp, [] {
      Say("loop ran");
      QCoreApplication::exit(99);
    });
    fw::Quit(3);
    return;
  }
  if (g_mode == "environment") SayEnvironment("start-up");
  fw::Window& window = fw::Windows::Instance("ProbeWindow");
  QWidget* go = fw::qt::QtBackend::ControlWidget(window, "cmdGo");
  // The person's click, once the loop runs.
  QTimer::singleShot(0, go, [go] { static_cast<QPushButton*>(go)->click(); });
}

}  // namespace

int main(int argc, char** argv) {
  g_mode = argc > 1 ? argv[1] : "";
  fw::SetProgramInfo({.title = "Probe Program", .resources_name = ""});
  fw::Windows::Register("ProbeWindow", [] { return std::make_unique<ProbeWindow>(); });
  const int status = fw::qt::Run(argc, argv, Startup);
  Say(QStringLiteral("run returned %1").arg(status));
  return status;
}
