#include "app/window_classes.h"

#include <memory>

#include "app/about_window.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/splash_window.h"
#include "sysinfo/system_info_window.h"

namespace keyloom {

void ProvideWindows(toolkit::Application& application, Platform& platform,
                    RandomGenerator& generator) {
    using toolkit::Application;
    application.Provide<frmSplash>([](Application& a) { return std::make_unique<frmSplash>(a); });
    application.Provide<frmKeyloom>([&platform, &generator](Application& a) {
        return std::make_unique<frmKeyloom>(a, platform, generator);
    });
    application.Provide<frmAbout>([](Application& a) { return std::make_unique<frmAbout>(a); });
    application.Provide<frmHelp>([](Application& a) { return std::make_unique<frmHelp>(a); });
    application.Provide<frmSystemInfo>(
        [&platform](Application& a) { return std::make_unique<frmSystemInfo>(a, platform); });
}

}  // namespace keyloom
