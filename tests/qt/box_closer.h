// Dismisses each message box as soon as it shows, noting what it showed.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <vector>

class BoxCloser {
 public:
  struct Seen {
    QString title;
    QString text;
    int buttons = 0;
    bool ok_button = false;
    bool application_modal = false;
  };

  BoxCloser() {
    // Polls until a box shows; the test waits only for the box itself.
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }

  std::vector<Seen> seen;

 private:
  void Poll() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (!box || !box->isVisible()) continue;
      QAbstractButton* ok = box->button(QMessageBox::Ok);
      seen.push_back({box->windowTitle(), box->text(), static_cast<int>(box->buttons().size()), ok != nullptr,
                      box->windowModality() == Qt::ApplicationModal});
      if (ok) {
        ok->click();
      } else {
        box->reject();
      }
    }
  }
  QTimer timer_;
};
