// first_frames FOLDER: the program started as app/main.cpp starts it, on the
// platform and desktop theme its environment gives. Saves what a person first
// sees in FOLDER: the settings window (settings.png), the main window after OK
// (main.png) and a message box over it (box.png), prints the platform's name,
// whether the settings window got a title bar drawn by Qt itself, and the
// window colour of the desktop's own palette, and ends.
#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <string>

#include "app/startup.h"
#include "framework/app.h"
#include "framework/qt/qtbackend.h"
#include "framework/window.h"
#include "mainwindow/frmcameramain.h"

namespace {

QString g_folder;

QWidget* Top(const char* window_class) { return fw::qt::QtBackend::WindowWidget(fw::Windows::Instance(window_class)); }

void Save(QWidget* widget, const char* name) { widget->grab().save(g_folder + '/' + name); }

void ShootAll() {
  QWidget* settings = Top("frmAbout");
  // Qt's own title bar under Wayland makes the frame larger than the window.
  std::printf("title bar %d\n", int(settings->frameGeometry().size() != settings->size()));
  std::printf("desktop window colour %s\n",
              qPrintable(QApplication::style()->standardPalette().color(QPalette::Window).name()));
  Save(settings, "settings.png");
  static_cast<QPushButton*>(fw::qt::QtBackend::ControlWidget(fw::Windows::Instance("frmAbout"), "cmdOK"))->click();
  Save(Top("frmCameraMain"), "main.png");
  // Taken once the box runs, then it is dismissed.
  QTimer::singleShot(0, [] {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr) return;
    Save(box, "box.png");
    box->close();
  });
  fw::MsgBox("A message box.");
  std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
  fw::Quit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: first_frames FOLDER\n");
    return 2;
  }
  g_folder = QString::fromLocal8Bit(argv[1]);
  // Each line as it is written, should a run not end.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  InitProgram();
  RegisterMainWindow();
  int status = fw::qt::Run(argc, argv, [] {
    StartProgram();
    QTimer::singleShot(0, ShootAll);
  });
  EndProgram();
  return status;
}
