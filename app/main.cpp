#include "app/splash_window.h"
#include "app/windows.h"
#include "derive/random_generator.h"
#include "platform/native.h"
#include "toolkit/application.h"
#include "toolkit/native.h"

int main() {
    using namespace keyloom;
    const auto platform = NativePlatform();
    StandardRandomGenerator generator;
    const auto backend = toolkit::NativeBackend();
    toolkit::Application application(*backend);
    ProvideWindows(application, *platform, generator);
    application.Show<frmSplash>();
    return application.Run();
}
