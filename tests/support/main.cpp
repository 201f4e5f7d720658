// The test programs' main: whatever a test forgets, the whole run has a
// settings folder of its own.
#include <gtest/gtest.h>

#include "tests/support/settings_folder.h"

int main(int argc, char** argv) {
  const PrivateSettingsFolder settings;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
