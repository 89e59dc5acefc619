#pragma once

#include <gtest/gtest.h>

#include "app/product.h"
#include "app/window_classes.h"
#include "derive/random_generator.h"
#include "tests/support/fake_platform.h"
#include "toolkit/application.h"
#include "toolkit/qt/qt_backend.h"

namespace keyloom {

// The program's windows on the Qt backend, answering from a fake platform.
class ProgramWindowsOnQt : public ::testing::Test {
  protected:
    ProgramWindowsOnQt() { ProvideWindows(application, platform, generator); }

    testing::FakePlatform platform;
    StandardRandomGenerator generator;
    toolkit::qt::QtBackend backend{kProgramWords};
    toolkit::Application application{backend};
};

}  // namespace keyloom
