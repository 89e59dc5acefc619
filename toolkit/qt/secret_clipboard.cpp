#include "toolkit/qt/secret_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

namespace keyloom::toolkit::qt {
namespace {

// The format by which KDE's and other clipboard managers know a password and leave it out of
// their history.
constexpr char kPasswordHint[] = "x-kde-passwordManagerHint";

}  // namespace

SecretClipboard::~SecretClipboard() {
    if (!last_.isEmpty()) {
        Forget(last_);
    }
}

void SecretClipboard::Copy(const QString& secret, std::chrono::milliseconds keepFor) {
    auto* data = new QMimeData;
    data->setText(secret);
    data->setData(kPasswordHint, "secret");
    QGuiApplication::clipboard()->setMimeData(data);
    last_ = secret;
    QTimer::singleShot(keepFor, &timers_, [secret] { Forget(secret); });
}

void SecretClipboard::Forget(const QString& secret) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard->mimeData();
    if (data != nullptr && data->data(kPasswordHint) == "secret" && data->text() == secret) {
        clipboard->clear();
    }
}

}  // namespace keyloom::toolkit::qt
