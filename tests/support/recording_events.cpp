/*
 * Turns each window event into one line of text and sends it through a single recording step,
 * which stores it and then runs the test's hook. The two queries read the stored lines back: one
 * strips the kind from matching events, the other compares whole lines.
 */
#include "tests/support/recording_events.h"

#include <algorithm>

namespace keyloom::testing {

void RecordingEvents::Clicked(std::string_view control) {
    Record("click:" + std::string(control));
}

void RecordingEvents::Ticked(std::string_view timer) {
    Record("tick:" + std::string(timer));
}

void RecordingEvents::CloseBoxPressed() {
    Record("close");
}

void RecordingEvents::CopyRequested(std::string_view control) {
    Record("copy:" + std::string(control));
}

std::vector<std::string> RecordingEvents::Named(std::string_view kind) const {
    // The colon belongs to the prefix, so "tick" turns "tick:Timer1" into "Timer1", and "close",
    // which carries no name, never matches.
    const std::string prefix = std::string(kind) + ":";
    std::vector<std::string> names;
    for (const std::string& event : seen) {
        if (event.starts_with(prefix)) {
            names.push_back(event.substr(prefix.size()));
        }
    }
    return names;
}

long RecordingEvents::Count(std::string_view event) const {
    return std::ranges::count(seen, event);
}

void RecordingEvents::Record(std::string event) {
    // Stored before the hook runs, so the hook already finds the event in the list. The hook gets
    // the local copy, which stays valid if it clears or extends the list.
    seen.push_back(event);
    if (then) {
        then(event);
    }
}

}  // namespace keyloom::testing
