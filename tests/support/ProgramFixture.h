#pragma once
// Unit tests drive the program on its recording stand-ins with its files in
// memory, so that a file can be made to fail.
#include "fake/StandInProgram.h"

namespace fw::testing {

using ProgramFixture = fake::StandInProgram;

}  // namespace fw::testing
