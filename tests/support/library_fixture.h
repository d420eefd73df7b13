#pragma once

#include <gtest/gtest.h>

#include "library/shared_state.h"
#include "library/seams.h"

// Fresh start values and a recorder for boxes and sounds in every test.
class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { rafton::InitSharedState("/opt/rafton", "."); }

  rafton::UiRecorder ui;
};
