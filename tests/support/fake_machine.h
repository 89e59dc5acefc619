#pragma once

#include "tests/support/fake_platform.h"

namespace keyloom::testing {

// A machine as a report sees it, whose report is stored as three_drives.txt: Windows NT 10.0,
// every query of the machine answered, and three drives: a fixed drive, a removable drive
// without a medium, and a drive of a type without a name, with neither label nor serial number.
void SetUpMachine(FakePlatform& platform);

}  // namespace keyloom::testing
