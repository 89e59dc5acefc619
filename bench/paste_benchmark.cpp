// A name of one million characters pasted into the real main window on Qt (offscreen unless
// QT_QPA_PLATFORM says otherwise) and OK pressed, until the password is shown; next to it, in the
// same run, the derivation alone on the same input, and the paste alone.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/main_window.h"
#include "app/product.h"
#include "app/window_classes.h"
#include "bench/bench_platform.h"
#include "derive/derivation.h"
#include "derive/random_generator.h"
#include "toolkit/application.h"
#include "toolkit/qt/qt_backend.h"

namespace keyloom {
namespace {

// A paste takes most of a second, so each repetition times one or two: the median of five says
// more than one on a machine that does other work.
constexpr int kRepetitions = 5;

constexpr int kNameLength = 1'000'000;
constexpr char16_t kNameCharacter = u'x';
constexpr std::u16string_view kNumber = u"555-0100";

// The program's windows on the Qt backend, with the main window shown and its controls found.
class MainWindow {
  public:
    MainWindow() {
        ProvideWindows(application_, platform_, generator_);
        application_.Show<frmKeyloom>();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "frmKeyloom") {
                name = window->findChild<QLineEdit*>("txtInput1");
                number = window->findChild<QLineEdit*>("txtInput2");
                ok = window->findChild<QPushButton*>("cmdOK");
                result = window->findChild<QLabel*>("lblResult");
            }
        }
        if (name == nullptr || number == nullptr || ok == nullptr || result == nullptr) {
            throw std::logic_error("the main window has not got its controls");
        }
        number->setText(QString::fromUtf16(kNumber.data(), kNumber.size()));
        QCoreApplication::processEvents();
    }

    QLineEdit* name = nullptr;
    QLineEdit* number = nullptr;
    QPushButton* ok = nullptr;
    QLabel* result = nullptr;

  private:
    bench::BenchPlatform platform_;
    StandardRandomGenerator generator_;
    toolkit::qt::QtBackend backend_{kProgramWords};
    toolkit::Application application_{backend_};
};

// Ctrl+V into the empty name box, with the name on the clipboard, as a user pastes it; and the
// box's repaint, which the event loop does next.
void PasteName(MainWindow& window) {
    QTest::keyClick(window.name, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
}

// The name box empty and with the focus, as when the user is about to paste into it.
void EmptyNameBox(benchmark::State& state, MainWindow& window) {
    state.PauseTiming();
    window.name->clear();
    window.result->clear();
    window.name->activateWindow();
    window.name->setFocus();
    QCoreApplication::processEvents();
    state.ResumeTiming();
}

void PutNameOnClipboard() {
    QApplication::clipboard()->setText(QString(kNameLength, QChar(kNameCharacter)));
}

// From Ctrl+V in the empty name box to the password painted in its label.
void BM_PasteToPasswordMillionCharacterName(benchmark::State& state) {
    MainWindow window;
    PutNameOnClipboard();
    for (auto _ : state) {
        EmptyNameBox(state, window);
        PasteName(window);
        QTest::mouseClick(window.ok, Qt::LeftButton);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.result->text());
    }
    if (window.name->text().size() != kNameLength || window.result->text() != "14400000397") {
        state.SkipWithError("the window did not show the name's password");
    }
}
BENCHMARK(BM_PasteToPasswordMillionCharacterName)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// The paste alone: the share of the box.
void BM_PasteMillionCharacterName(benchmark::State& state) {
    MainWindow window;
    PutNameOnClipboard();
    for (auto _ : state) {
        EmptyNameBox(state, window);
        PasteName(window);
    }
    if (window.name->text().size() != kNameLength || !window.name->hasFocus()) {
        state.SkipWithError("the box with the focus did not take the name");
    }
}
BENCHMARK(BM_PasteMillionCharacterName)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// The reference: the derivation alone, on the same name and number, with the same platform.
void BM_DeriveMillionCharacterName(benchmark::State& state) {
    const std::u16string name(kNameLength, kNameCharacter);
    bench::BenchPlatform platform;
    StandardRandomGenerator generator;
    for (auto _ : state) {
        Derivation derivation = DerivePassword(name, kNumber, platform, generator);
        benchmark::DoNotOptimize(derivation);
    }
}
BENCHMARK(BM_DeriveMillionCharacterName)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace keyloom

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    QApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
