// A test fixture with a program state of its own, as start-up creates it, and the helpers
// for files and environment variables.
#pragma once

#include <gtest/gtest.h>

#include "printer/program_state.hpp"
#include "test_files.hpp"

namespace tw::test {

class StateTest : public ::testing::Test {
 protected:
  ProgramState state;
};

}  // namespace tw::test
