// The Qt backend tests' main: one QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

#include "framework/app.h"
#include "tests/support/settings_folder.h"

int main(int argc, char** argv) {
  const PrivateSettingsFolder settings;
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  app.setQuitOnLastWindowClosed(false);
  // The message boxes' title: the framework has none of its own.
  fw::SetProgramInfo({.title = "Probe Program", .resources_name = ""});
  return RUN_ALL_TESTS();
}
