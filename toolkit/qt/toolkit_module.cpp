#include <QApplication>

#include <optional>
#include <string>

#include "keyloom_module_tag.h"
#include "toolkit/forwarding_backend.h"
#include "toolkit/qt/display_check.h"
#include "toolkit/qt/error_line.h"
#include "toolkit/qt/platform_plugin.h"
#include "toolkit/qt/qt_backend.h"
#include "toolkit/qt/runtime_directory.h"
#include "toolkit/qt/session_bus.h"
#include "toolkit/qt/toolkit_module.h"

namespace keyloom::toolkit {
namespace {

// The Qt backend together with the QApplication it needs, made before it and destroyed after.
// Qt is handed the program's command name, which X gives its windows as their class, and the
// platform plugin to use, never the program's own command line.
class QtProgram final : public ForwardingBackend {
  public:
    explicit QtProgram(const ProgramWords& words)
        : ForwardingBackend(backend_),
          name_(words.commandName),
          argc_(qt::UseX11Plugin() ? 3 : 1),
          application_(argc_, argv_),
          backend_(words) {
        runtimeForStart_.reset();
        // The installed desktop entry, by which a desktop shows the windows under the program's
        // name and icon.
        QGuiApplication::setDesktopFileName(QStringLiteral(KEYLOOM_APP_ID));
    }

  private:
    std::string name_;
    char platformOption_[10] = "-platform";
    char x11Plugin_[4] = "xcb";
    char* argv_[4] = {name_.data(), platformOption_, x11Plugin_, nullptr};
    std::optional<qt::RuntimeDirectoryForStart> runtimeForStart_{std::in_place};
    int argc_;
    QApplication application_;
    qt::QtBackend backend_;
};

}  // namespace
}  // namespace keyloom::toolkit

const char keyloom_qt_module_tag[] = KEYLOOM_MODULE_TAG;

keyloom::toolkit::Backend* keyloom_new_qt_backend(const keyloom::toolkit::ProgramWords& words) {
    if (const auto missing = keyloom::toolkit::qt::MissingDisplay()) {
        keyloom::toolkit::qt::PrintErrorLine(words.commandName, *missing);
        return nullptr;
    }
    keyloom::toolkit::qt::RefuseToStartSessionBus();
    return new keyloom::toolkit::QtProgram(words);
}
