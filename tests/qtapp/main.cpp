// The real-window tests' main: one QApplication for the whole run, set up as
// the program's own run sets it up.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/settings_folder.h"

int main(int argc, char** argv) {
  const PrivateSettingsFolder settings;
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  // Windows hide and show in turn; only the program's Quit ends it.
  app.setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
