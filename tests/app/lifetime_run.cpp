#include "tests/app/lifetime_run.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/about_window.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "app/splash_window.h"
#include "sysinfo/report_lines.h"
#include "sysinfo/system_info_window.h"
#include "tests/app/headless_program.h"
#include "text/conversions.h"

namespace keyloom::lifetime {
namespace {

using text::Utf8;

// The first line's label of the report, there once the load event has built it.
constexpr std::string_view kReportStart = kMachineLines[0].label;
// A report's first call to the system, made once in every report and by nothing else.
constexpr std::string_view kOncePerReport = "BeginReport()";
// The model counts passwords but does not derive them, so a new one is checked by its length
// alone. The failure text in CheckMainWindow spells out the 8 and has to change along with this.
constexpr std::size_t kShortestPassword = 8;

std::string Quoted(std::u16string_view text) {
    std::string quoted = "\"";
    quoted += Utf8(text);
    quoted += '"';
    return quoted;
}

// A value as a difference is written.
template <typename T>
std::string Shown(const T& value) {
    // Tested before the integral case, since bool is an integral type too and would be written as
    // 1 or 0.
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "yes" : "no";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        std::string text = "[";
        for (std::size_t i = 0; i < value.size(); ++i) {
            text += (i > 0 ? ", " : "") + value[i];
        }
        return text + "]";
    } else {
        return Quoted(value);
    }
}

// The program's counts are often unsigned and the model's are int. A plain == would convert -1 to
// the largest unsigned value and could call the two equal; cmp_equal compares the values
// themselves. It does not accept bool, so a bool takes the other branch.
template <typename P, typename M>
bool Same(const P& program, const M& model) {
    if constexpr (std::is_integral_v<P> && std::is_integral_v<M> && !std::is_same_v<P, bool>) {
        return std::cmp_equal(program, model);
    } else {
        return program == model;
    }
}

// Where the program and the model part at one step; written out only when there is some.
class Differences {
  public:
    // Both values are turned into text only when they differ, so a step that agrees builds no
    // strings.
    template <typename P, typename M>
    void Compare(std::string_view what, const P& program, const M& model,
                 std::string_view of = {}) {
        if (!Same(program, model)) {
            Add(what, of, "the program has " + Shown(program) + ", the model " + Shown(model));
        }
    }

    // Collects all differences of one step into a single line, as in "ended: the program has yes,
    // the model no; menus popped up: the program has 1, the model 2". The optional second part
    // names the window concerned, between the subject and the colon.
    void Add(std::string_view what, std::string_view of, std::string_view how) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely of overlapping copies in
        // sums of short strings.
        if (!text_.empty()) {
            text_ += "; ";
        }
        text_ += what;
        if (!of.empty()) {
            text_ += ' ';
            text_ += of;
        }
        text_ += ": ";
        text_ += how;
    }

    bool None() const { return text_.empty(); }
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// One replay of one sequence. The actions are a view of the caller's storage, which must outlive
// the object.
class Run {
  public:
    explicit Run(std::span<const Action> actions) : actions_(actions) {
        program_.whileMessageUp = [this](std::u16string_view) { WhileMessageUp(); };
    }
    // The callback set above holds this object's address, so a copy's program would call back into
    // the original. Deleting the copies rules out moves as well.
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // The state right after the splash is shown is compared too, as step 0. An exception from the
    // program becomes a failure like a difference, unless one was recorded before it, which then
    // stays.
    std::optional<std::string> Result() {
        try {
            program_.application.Show<frmSplash>();
            Check();
            Continue();
        } catch (const std::exception& error) {
            Fail(std::string("the program threw: ") + error.what());
        }
        return failure_;
    }

  private:
    // Runs the actions in turn until they run out, or until a message box that is up closes.
    void Continue() {
        // next_ is a member and not a local because a nested call, made while a message box is up,
        // goes on in the same list; the outer loop then resumes after whatever the nested one used
        // up.
        while (!failure_ && next_ < actions_.size()) {
            const Action action = actions_[next_++];
            // Shrinking may have removed the action that made this one possible, so it is passed
            // over. It does not count as a step: if the first action of a list is skipped, the
            // second is step 1.
            if (!model_.Enabled(action)) {
                continue;
            }
            ++step_;
            lastAction_ = ActionName(action);
            // The model must move before the program does, because Perform may not return until a
            // message box has closed, and the check made while the box is up already needs the
            // model's new state.
            model_.Apply(action);
            if (action == Action::MessageOK) {
                // With SplashTick, MainOK, MessageOK and no name typed, the nested call takes
                // MessageOK as step 3 and returns here. The click of step 2 then returns in the
                // outer call, whose check compares the state after the box and reports it as step
                // 3.
                return;  // back into the box's call, which closes the box as it returns
            }
            Perform(action);
            Check();
        }
    }

    // The user's turn while the box is up, inside the handler that showed it.
    void WhileMessageUp() {
        if (failure_) {
            return;
        }
        // Set before the check, which compares it with the model. A box the model does not expect
        // is thus found here, while it is still up.
        messageUp_ = true;
        Check();
        if (!failure_) {
            Continue();
        }
        // The actions ran out with the box still up. The callback has to return for the handler to
        // finish, which closes the box, so the model closes its own as well; otherwise the outer
        // check would find a box up in the model alone.
        if (!failure_ && model_.MessageUp()) {
            closedAtEnd_ = true;
            model_.Apply(Action::MessageOK);
        }
        messageUp_ = false;
    }

    void Perform(Action action) {
        toolkit::HeadlessBackend& backend = program_.backend;
        const auto choose = [&](std::optional<std::string> entry) {
            // The choice has to be in place before the click, since the menu pops up and is
            // answered inside the click's handler.
            backend.menuChoice = std::move(entry);
            backend.Click(FormName(Window::Main), "cmdMenu");
        };
        switch (action) {
            case Action::SplashTick:
                backend.Tick(FormName(Window::Splash), "Timer1");
                break;
            case Action::SplashClosed:
                backend.PressCloseBox(FormName(Window::Splash));
                break;
            case Action::TypeName:
            case Action::BlankName:
                backend.Type(FormName(Window::Main), "txtInput1", TypedText(action));
                break;
            case Action::TypeNumber:
            case Action::ClearNumber:
                backend.Type(FormName(Window::Main), "txtInput2", TypedText(action));
                break;
            case Action::MainOK:
                backend.Click(FormName(Window::Main), "cmdOK");
                break;
            case Action::MenuAbout:
                choose("mnuAbout");
                break;
            case Action::MenuHelp:
                choose("mnuHelp");
                break;
            case Action::MenuExit:
                choose("mnuExit");
                break;
            case Action::MenuNoChoice:
                choose(std::nullopt);
                break;
            case Action::MainCloseBox:
                backend.PressCloseBox(FormName(Window::Main));
                break;
            case Action::AboutOK:
                backend.Click(FormName(Window::About), "cmdOK");
                break;
            case Action::AboutCloseBox:
                backend.PressCloseBox(FormName(Window::About));
                break;
            case Action::AboutSystemInfo:
                backend.Click(FormName(Window::About), "cmdSystemInfo");
                break;
            case Action::HelpOK:
                backend.Click(FormName(Window::Help), "cmdOK");
                break;
            case Action::HelpCloseBox:
                backend.PressCloseBox(FormName(Window::Help));
                break;
            case Action::SystemInfoCloseBox:
                backend.PressCloseBox(FormName(Window::SystemInfo));
                break;
            case Action::MessageOK:
                break;  // the box's own call returns, in Continue
        }
    }

    // The address serves only to tell whether the object exists and is still the same one, so the
    // window's type is dropped.
    const void* Object(Window window) const {
        const toolkit::Application& application = program_.application;
        switch (window) {
            case Window::Splash:
                return application.Find<frmSplash>();
            case Window::Main:
                return application.Find<frmKeyloom>();
            case Window::About:
                return application.Find<frmAbout>();
            case Window::Help:
                return application.Find<frmHelp>();
            case Window::SystemInfo:
                return application.Find<frmSystemInfo>();
        }
        return nullptr;
    }

    void Check() {
        // Once the two have parted, later differences would mostly follow from the first. This
        // also stops the outer check after a failure found while a box was up.
        if (failure_) {
            return;
        }
        Differences differences;
        CheckLifetime(differences);
        CheckWindowObjects(differences);
        CheckMainWindow(differences);
        CheckReport(differences);
        if (!differences.None()) {
            Fail(differences.Text());
        }
    }

    void CheckLifetime(Differences& differences) {
        const toolkit::HeadlessBackend& backend = program_.backend;
        std::vector<std::string> open = backend.OpenWindows();
        // The model does not record the order in which windows opened, so both lists are sorted
        // before they are compared.
        std::ranges::sort(open);
        std::vector<std::string> modelOpen;
        for (const Window window : kWindows) {
            if (model_.Open(window)) {
                modelOpen.emplace_back(FormName(window));
            }
        }
        std::ranges::sort(modelOpen);
        differences.Compare("open windows", open, modelOpen);
        differences.Compare("windows the toolkit counts open", program_.application.OpenWindows(),
                            model_.OpenCount());
        differences.Compare("ended", program_.application.Ended(), model_.Ended());
        differences.Compare("event loop quit", backend.quit, model_.Ended());
        differences.Compare("message box up", messageUp_, model_.MessageUp().has_value());
        differences.Compare("message boxes shown", backend.messages.size(), model_.Messages());
        // back() needs a message on both sides. If just one side has any, the counts compared
        // above already differ.
        if (!backend.messages.empty() && model_.Messages() > 0) {
            differences.Compare("last message", backend.messages.back(), model_.LastMessage());
        }
        differences.Compare("menus popped up", backend.popups.size(), model_.MenuPopups());
        for (const Window window : kWindows) {
            differences.Compare("builds", backend.Builds(FormName(window)), model_.Loads(window),
                                FormName(window));
        }
    }

    // One object per window class, made at the first request to show it, kept to the end.
    void CheckWindowObjects(Differences& differences) {
        for (const Window window : kWindows) {
            const void* object = Object(window);
            differences.Compare("object made", object != nullptr, model_.Loads(window) > 0,
                                FormName(window));
            auto& seen = objects_[static_cast<std::size_t>(window)];
            // An object that has disappeared counts as a change too, since null differs from the
            // address seen before.
            if (seen != nullptr && object != seen) {
                differences.Add("object", FormName(window), "the program made another one");
            }
            seen = object;
        }
    }

    // What the user typed stays, and the password shown changes only with a derived one.
    void CheckMainWindow(Differences& differences) {
        toolkit::HeadlessBackend& backend = program_.backend;
        const std::string_view main = FormName(Window::Main);
        // A window open on one side only is reported by CheckLifetime; its text boxes cannot be
        // compared.
        if (!model_.Open(Window::Main) || backend.Open(main) == nullptr) {
            return;
        }
        differences.Compare("name typed", backend.TextOf(main, "txtInput1"), model_.Name());
        differences.Compare("number typed", backend.TextOf(main, "txtInput2"), model_.Number());
        const std::u16string shown = backend.TextOf(main, "lblResult");
        // No new password in the model means the label must read as it did at the last check.
        // password_ starts empty, so the label has to be blank until the first password. When the
        // count has gone up, the text may equal the old one, as the same name and number may be
        // entered again.
        if (model_.Passwords() == passwordsSeen_) {
            if (shown != password_) {
                differences.Add(
                    "password shown", {},
                    "the program has " + Quoted(shown) + ", the model still " + Quoted(password_));
            }
        } else if (shown.size() < kShortestPassword) {
            differences.Add("password shown", {},
                            "the program has " + Quoted(shown) +
                                ", the model a new one of at least 8 characters");
        }
        passwordsSeen_ = model_.Passwords();
        password_ = shown;
    }

    // Every load builds a report from fresh answers, and it stays as it is while open; the
    // window's System object stays from the first report on.
    void CheckReport(Differences& differences) {
        const auto& calls = program_.platform.calls;
        // Counts just the calls added since the last check and keeps a running total, so the log
        // must only ever grow. If it held 10 calls before and 25 now, the search starts at index
        // 10.
        reportsAsked_ += std::count(calls.begin() + static_cast<std::ptrdiff_t>(callsSeen_),
                                    calls.end(), kOncePerReport);
        callsSeen_ = calls.size();
        const int loads = model_.Loads(Window::SystemInfo);
        differences.Compare("reports asked of the system", reportsAsked_, loads);

        const auto* window = program_.application.Find<frmSystemInfo>();
        const System* system = window ? window->SystemObject() : nullptr;
        differences.Compare("System object made", system != nullptr, loads > 0);
        if (system_ != nullptr && system != system_) {
            differences.Add("System object", {}, "the window made another one");
        }
        system_ = system;

        const std::string_view name = FormName(Window::SystemInfo);
        if (!model_.Open(Window::SystemInfo) || program_.backend.Open(name) == nullptr) {
            return;
        }
        const std::u16string report = program_.backend.TextOf(name, "Text1");
        // The first check after a load finds loads at 1 and reportLoads_ at 0, so it looks at how
        // the report begins; later checks find 1 and 1 and want the same text. Closing and
        // reopening makes loads 2, so the new report is not held to the old one.
        if (loads == reportLoads_) {
            if (report != report_) {
                differences.Add("report", {}, "it changed while the window stayed open");
            }
        } else if (!Utf8(report).starts_with(kReportStart)) {
            differences.Add("report", {},
                            "the program shows " + Quoted(report.substr(0, 40)) +
                                ", the model a report built before the window showed");
        }
        report_ = report;
        reportLoads_ = loads;
    }

    // Keeps the first failure and ignores later ones. step_ and lastAction_ name the latest action
    // taken from the list, which inside or just after a box may not be the one whose handler is
    // running.
    void Fail(const std::string& what) {
        if (failure_) {
            return;
        }
        std::string where = step_ == 0 ? "at the start"
                                       : "after step " + std::to_string(step_) + " (" +
                                             std::string(lastAction_) + ")";
        if (messageUp_) {
            where += ", with the message box up";
        } else if (closedAtEnd_) {
            where += ", as the message box closed at the end of the actions";
        }
        failure_ = where + ": " + what;
    }

    std::span<const Action> actions_;
    std::size_t next_ = 0;
    int step_ = 0;
    std::string_view lastAction_;
    bool messageUp_ = false;
    bool closedAtEnd_ = false;
    Model model_;
    HeadlessProgram program_;
    std::optional<std::string> failure_;

    // What the program showed before, for what must stay as it was.
    std::array<const void*, kWindows.size()> objects_{};
    // These are updated only while the window they belong to is open, together with the count they
    // were read at.
    std::u16string password_;
    int passwordsSeen_ = 0;
    std::size_t callsSeen_ = 0;
    std::ptrdiff_t reportsAsked_ = 0;
    const System* system_ = nullptr;
    std::u16string report_;
    int reportLoads_ = 0;
};

}  // namespace

// Each call starts a new model and a new program, so the shrinker can try one shortened list after
// another without state carried over in the run.
std::optional<std::string> RunAgainstModel(std::span<const Action> actions) {
    return Run(actions).Result();
}

}  // namespace keyloom::lifetime
