#pragma once

#include <gtest/gtest.h>

#include "UiRecorder.hpp"

namespace zelmo::test {

// The recorder of the core tests: a test fails if a handler ended on an
// error it did not plant.
class RecordingUi : public UiRecorder {
 public:
  ~RecordingUi() override {
    EXPECT_EQ(caught.Count(), plantedErrors) << "errors the handlers ended on:" << caught.Summary();
  }
};

}  // namespace zelmo::test
