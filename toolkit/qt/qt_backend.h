#pragma once

#include <QString>
#include <memory>
#include <string_view>

#include "toolkit/backend.h"
#include "toolkit/program_words.h"
#include "toolkit/qt/backend_state.h"
#include "toolkit/qt/secret_clipboard.h"

namespace keyloom::toolkit::qt {

// The toolkit on Qt Widgets. It needs the program's QApplication, made before the backend and
// destroyed after it; the backend outlives its windows. Closing the last window does not end
// the event loop: only Quit does.
class QtBackend final : public Backend {
  public:
    // Throws ProgramFault when there is no QApplication.
    explicit QtBackend(const ProgramWords& words);
    ~QtBackend() override;
    QtBackend(const QtBackend&) = delete;
    QtBackend& operator=(const QtBackend&) = delete;

    std::unique_ptr<NativeWindow> BuildWindow(const WindowLayout& layout,
                                              WindowEvents& events) override;
    void ShowMessage(std::u16string_view text) override;
    void CopySecret(std::u16string_view text, std::chrono::milliseconds keepFor) override;
    int Run() override;
    void Quit() override;

  private:
    QString title_;
    BackendState state_;
    SecretClipboard clipboard_;
};

}  // namespace keyloom::toolkit::qt
