#pragma once
// Runs a body that must end the run (through stop or the failure report) and
// gives the run's exit status.

#include <gtest/gtest.h>

#include "recordio/channels.h"

namespace testing_support {

template <typename Body>
int run_to_end(Body body) {
  try {
    body();
  } catch (const recordio::RunEnd& end) {
    return end.status;
  }
  ADD_FAILURE() << "the run did not end";
  return -1000;
}

}  // namespace testing_support
