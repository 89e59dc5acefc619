// Waits for a window of a process to be viewable and prints when that happened, for the
// benchmarks that time windows. Polling with xdotool costs a new X connection, and tens of
// milliseconds on a busy machine, per look; this keeps one connection and wakes on the map
// events themselves, so the figures are not the polling interval.
//
//   wait_for_window PID NAME SECONDS            prints the wall-clock microsecond it was seen
//   wait_for_window PID NAME SECONDS --press K  presses key K (space or Return) through XTEST
//                                               and prints the microseconds from the press
//
// An empty NAME takes any window of the process. Exits 1 when none came in SECONDS.

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> Own(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

std::int64_t WallMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class Watcher {
  public:
    Watcher(xcb_connection_t* connection, std::uint32_t pid, std::string name)
        : connection_(connection),
          root_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root),
          pid_(pid),
          name_(std::move(name)) {
        clientList_ = Atom("_NET_CLIENT_LIST");
        wmPid_ = Atom("_NET_WM_PID");
        wmName_ = Atom("_NET_WM_NAME");
        utf8_ = Atom("UTF8_STRING");
        // Frames come and go under the root; the window manager's client list names the
        // windows inside them.
        const std::uint32_t mask =
            XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    }

    xcb_window_t root() const { return root_; }

    // Looks at every candidate window once; a newly seen one is watched from then on, and
    // looked at after watching starts, so that no map between the two can be missed.
    bool Found() {
        std::vector<xcb_window_t> candidates = Children();
        for (const xcb_window_t client : Clients()) {
            candidates.push_back(client);
        }
        for (const xcb_window_t window : candidates) {
            if (watched_.insert(window).second) {
                const std::uint32_t mask =
                    XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
            }
        }
        for (const xcb_window_t window : candidates) {
            if (KnownPid(window) == pid_ && Viewable(window) &&
                (name_.empty() || Name(window) == name_)) {
                return true;
            }
        }
        return false;
    }

  private:
    xcb_atom_t Atom(const char* name) {
        const auto reply = Own(xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, std::strlen(name), name), nullptr));
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    std::vector<xcb_window_t> Children() {
        const auto reply =
            Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
        if (!reply) {
            return {};
        }
        const xcb_window_t* children = xcb_query_tree_children(reply.get());
        return {children, children + xcb_query_tree_children_length(reply.get())};
    }

    ReplyPtr<xcb_get_property_reply_t> Property(xcb_window_t window, xcb_atom_t property,
                                                xcb_atom_t type) {
        return Own(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, type, 0, 4096),
            nullptr));
    }

    std::vector<xcb_window_t> Clients() {
        const auto reply = Property(root_, clientList_, XCB_ATOM_WINDOW);
        if (!reply || reply->format != 32) {
            return {};
        }
        const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
        return {windows, windows + xcb_get_property_value_length(reply.get()) / 4};
    }

    // A window's process does not change, so each is asked once; windows with none yet, such
    // as the window manager's frames, are asked again.
    std::uint32_t KnownPid(xcb_window_t window) {
        auto& pid = pids_[window];
        if (pid == 0) {
            pid = Pid(window);
        }
        return pid;
    }

    std::uint32_t Pid(xcb_window_t window) {
        const auto reply = Property(window, wmPid_, XCB_ATOM_CARDINAL);
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
            return 0;
        }
        return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    }

    bool Viewable(xcb_window_t window) {
        const auto reply = Own(xcb_get_window_attributes_reply(
            connection_, xcb_get_window_attributes(connection_, window), nullptr));
        return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    std::string Name(xcb_window_t window) {
        auto reply = Property(window, wmName_, utf8_);
        if (!reply || xcb_get_property_value_length(reply.get()) == 0) {
            reply = Property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        }
        if (!reply) {
            return {};
        }
        return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
    }

    xcb_connection_t* connection_;
    xcb_window_t root_;
    std::uint32_t pid_;
    std::string name_;
    xcb_atom_t clientList_ = XCB_ATOM_NONE;
    xcb_atom_t wmPid_ = XCB_ATOM_NONE;
    xcb_atom_t wmName_ = XCB_ATOM_NONE;
    xcb_atom_t utf8_ = XCB_ATOM_NONE;
    std::set<xcb_window_t> watched_;
    std::map<xcb_window_t, std::uint32_t> pids_;
};

// The key code that gives the keysym unshifted, from the server's own keyboard mapping.
xcb_keycode_t KeyCode(xcb_connection_t* connection, xcb_keysym_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto reply = Own(xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr));
    if (!reply) {
        return 0;
    }
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(reply.get());
    for (int code = 0; code < count; ++code) {
        if (keysyms[code * reply->keysyms_per_keycode] == keysym) {
            return static_cast<xcb_keycode_t>(setup->min_keycode + code);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: wait_for_window PID NAME SECONDS [--press space|Return]\n");
        return 2;
    }
    const auto pid = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[3]));
    xcb_keysym_t press = 0;
    if (argc == 6) {
        const std::string_view key = argv[5];
        press = key == "space" ? 0x20 : key == "Return" ? 0xff0d : 0;
        if (std::string_view(argv[4]) != "--press" || press == 0) {
            std::fprintf(stderr, "wait_for_window: only --press space or --press Return\n");
            return 2;
        }
    }

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "wait_for_window: no X display\n");
        return 2;
    }
    Watcher watcher(connection, pid, argv[2]);
    std::int64_t pressed = 0;
    if (press != 0) {
        const xcb_keycode_t code = KeyCode(connection, press);
        if (watcher.Found()) {
            std::fprintf(stderr, "wait_for_window: the window was there before the press\n");
            return 1;
        }
        pressed = WallMicroseconds();
        xcb_test_fake_input(connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection);
    }

    while (!watcher.Found()) {
        xcb_flush(connection);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return 1;
        }
        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        // The events only say that something changed; the look after them says what.
        if (::poll(&descriptor, 1, static_cast<int>(left.count())) > 0) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                std::free(event);
            }
        }
        if (xcb_connection_has_error(connection)) {
            return 2;
        }
    }
    const std::int64_t seen = WallMicroseconds();
    std::printf("%lld\n", static_cast<long long>(press != 0 ? seen - pressed : seen));
    xcb_disconnect(connection);
    return 0;
}
