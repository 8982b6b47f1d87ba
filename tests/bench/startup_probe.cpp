// Start-up time and peak memory of a program as its user sees them, for scripts/bench-startup.
//   equipgeom-startup-probe [--runs N] [--timeout SECONDS] [--output FILE] -- COMMAND [ARG...]
// Runs COMMAND N times (default once) on the X display in DISPLAY, one after the other, and
// writes one line per launch:
//   startup_ms=182.41 map_ms=95.12 cpu_ms=150.30 maxrss_kb=61234 output_lines=0
// startup_ms runs from the spawn to the first paint of the first window the program maps: the
// first Damage event on that window after its MapNotify. A Qt window is mapped before its
// fonts are loaded, so map_ms alone would flatter. maxrss_kb is the kernel's peak resident set
// of the process, from wait4 once it has been ended with SIGTERM after that paint; cpu_ms is
// the processor time it used in all (user and system), from the same accounting.
// output_lines counts what the program wrote to standard output and error, which go to FILE
// (the last launch's); without --output they go to this tool's standard error.
// A launch whose window was mapped before its Damage was in place may have painted unseen; it
// is not counted, and the command is launched again (up to 5 times in a row).
// Exit status 1 when a launch did not paint within the timeout (default 10 s), 2 for usage.
//
// Assumes no window manager, as under plain Xvfb: top-level windows are children of the root.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>

extern char** environ;

namespace {

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double milliseconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

std::string number(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return std::string(text, end.ptr);
}

std::string number(long value) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

void say(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

bool parseCount(const char* text, int& value) {
    const char* end = text + std::strlen(text);
    const auto result = std::from_chars(text, end, value);
    return result.ec == std::errc() && result.ptr == end && value > 0;
}

int countLines(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    int lines = 0;
    for (const char c : text) lines += c == '\n';
    if (!text.empty() && text.back() != '\n') ++lines;
    return lines;
}

struct Launch {
    double mapMs = -1;
    double paintMs = -1;
    double cpuMs = 0;
    long maxrssKb = 0;
};

enum class Outcome { Painted, Raced, Failed };

// A top-level window being watched: the launch that made it, and the sequence number of the
// request that put its Damage in place.
struct Watched {
    int run;
    unsigned int damageRequest;
};

class Probe {
public:
    bool connect() {
        int screenNumber = 0;
        // A server that xvfb-run has only just started has been seen to refuse the very first
        // connection now and then; a few tries cost nothing.
        connection_ = xcb_connect(nullptr, &screenNumber);
        for (int tries = 1; xcb_connection_has_error(connection_) && tries < 20; ++tries) {
            xcb_disconnect(connection_);
            const timespec pause{0, 100'000'000};
            nanosleep(&pause, nullptr);
            connection_ = xcb_connect(nullptr, &screenNumber);
        }
        if (const int error = xcb_connection_has_error(connection_)) {
            const char* display = std::getenv("DISPLAY");
            return fail(std::string("cannot open the X display ") +
                        (display ? display : "(unset)") + " (xcb error " +
                        number(static_cast<long>(error)) + ")");
        }
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
        root_ = screens.data->root;

        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present) return fail("the X server has no DAMAGE extension");
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        // The protocol wants the version agreed before any other request.
        free(xcb_damage_query_version_reply(
            connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));

        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t* error = xcb_request_check(
            connection_,
            xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &mask));
        if (error) {
            free(error);
            return fail("cannot watch the root window");
        }
        return true;
    }

    // Starts the command, waits for its first paint, ends it and reaps it.
    Outcome launch(char** command, const char* output, double timeoutMs, Launch& result) {
        ++run_;
        shown_ = XCB_NONE;
        result = {};

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (output) {
            posix_spawn_file_actions_addopen(
                &actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
            posix_spawn_file_actions_adddup2(&actions, 1, 2);
        } else {
            posix_spawn_file_actions_adddup2(&actions, 2, 1);
        }
        // Nothing of ours may be queued when the clock starts.
        xcb_flush(connection_);
        const double start = nowMs();
        pid_t pid = 0;
        const int spawned = posix_spawnp(&pid, command[0], &actions, nullptr, command, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            fail(std::string("cannot start ") + command[0]);
            return Outcome::Failed;
        }

        const int fd = xcb_get_file_descriptor(connection_);
        std::string problem;
        raced_ = false;
        while (problem.empty() && result.paintMs < 0 && !raced_) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                handle(event, start, result);
                free(event);
                if (result.paintMs >= 0 || raced_) break;
            }
            if (result.paintMs >= 0 || raced_) break;
            if (xcb_connection_has_error(connection_)) {
                problem = "lost the X display";
                break;
            }
            int status = 0;
            rusage usage{};
            if (wait4(pid, &status, WNOHANG, &usage) == pid) {
                fail(std::string(command[0]) + " ended before its first paint");
                return Outcome::Failed;
            }
            const double left = start + timeoutMs - nowMs();
            if (left <= 0) {
                problem = "no paint within " + number(timeoutMs / 1000) + " s";
                break;
            }
            // Short slices so that a program that dies early is noticed.
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, left < 50 ? static_cast<int>(left) + 1 : 50);
        }

        kill(pid, problem.empty() ? SIGTERM : SIGKILL);
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid) problem = "cannot reap the program";
        if (!problem.empty()) {
            fail(problem);
            return Outcome::Failed;
        }
        result.maxrssKb = usage.ru_maxrss;
        result.cpuMs = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
        settle();
        return raced_ ? Outcome::Raced : Outcome::Painted;
    }

private:
    bool fail(const std::string& problem) {
        say("startup-probe: " + problem);
        return false;
    }

    void handle(xcb_generic_event_t* event, double start, Launch& result) {
        const uint8_t type = event->response_type & 0x7f;
        if (type == 0) {
            // Windows that are gone or never drawable (input-only helpers) refuse a Damage;
            // nothing to watch there.
            return;
        }
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent == root_) watch(created->window);
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
            const auto it = windows_.find(mapped->window);
            if (shown_ == XCB_NONE && it != windows_.end() && it->second.run == run_) {
                shown_ = mapped->window;
                result.mapMs = nowMs() - start;
                // An event carries the number of our last request the server had carried out
                // when it made the event: below the Damage's, the map came first.
                raced_ = event->full_sequence < it->second.damageRequest;
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            const auto* destroyed = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
            windows_.erase(destroyed->window);
            if (destroyed->window == ended_) ended_ = XCB_NONE;
        } else if (type == damageEvent_) {
            const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            if (shown_ != XCB_NONE && damaged->drawable == shown_ && result.paintMs < 0) {
                result.paintMs = nowMs() - start;
            }
        }
    }

    // The Damage must be in place before the window is mapped, since nothing is drawn on an
    // unmapped window. Qt creates its main window only about a millisecond before it maps it,
    // so a slow turn here can miss that; the MapNotify tells (see handle).
    void watch(xcb_window_t window) {
        const xcb_void_cookie_t request = xcb_damage_create(connection_,
                                                            xcb_generate_id(connection_),
                                                            window,
                                                            XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        windows_[window] = {run_, request.sequence};
        // Now, not when the request buffer fills.
        xcb_flush(connection_);
    }

    // Waits until the server has torn down the ended program's main window, so that the
    // next launch does not share the server with that clean-up.
    void settle() {
        ended_ = shown_;
        const double deadline = nowMs() + 2000;
        const int fd = xcb_get_file_descriptor(connection_);
        while (ended_ != XCB_NONE && nowMs() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY) {
                    const auto* destroyed = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
                    windows_.erase(destroyed->window);
                    if (destroyed->window == ended_) ended_ = XCB_NONE;
                }
                free(event);
            }
            if (ended_ == XCB_NONE || xcb_connection_has_error(connection_)) break;
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, 50);
        }
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    uint8_t damageEvent_ = 0;
    int run_ = 0;
    xcb_window_t shown_ = XCB_NONE;
    xcb_window_t ended_ = XCB_NONE;
    bool raced_ = false;
    std::unordered_map<xcb_window_t, Watched> windows_;
};

int usage() {
    say("usage: equipgeom-startup-probe [--runs N] [--timeout SECONDS] [--output FILE] -- "
        "COMMAND [ARG...]");
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 1;
    int timeoutSeconds = 10;
    const char* output = nullptr;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc) return usage();
        if (arg == "--runs") {
            if (!parseCount(argv[++i], runs)) return usage();
        } else if (arg == "--timeout") {
            if (!parseCount(argv[++i], timeoutSeconds)) return usage();
        } else if (arg == "--output") {
            output = argv[++i];
        } else {
            return usage();
        }
    }
    if (i >= argc) return usage();
    char** command = argv + i;

    Probe probe;
    if (!probe.connect()) return 1;
    for (int run = 0; run < runs; ++run) {
        Launch launch;
        Outcome outcome = Outcome::Raced;
        for (int attempt = 0; attempt < 5 && outcome == Outcome::Raced; ++attempt) {
            outcome = probe.launch(command, output, timeoutSeconds * 1000.0, launch);
            if (outcome == Outcome::Raced) {
                say("startup-probe: the window was mapped before its Damage was in place; "
                    "launching again");
            }
        }
        if (outcome == Outcome::Raced) say("startup-probe: raced five times in a row; giving up");
        if (outcome != Outcome::Painted) return 1;
        std::string line = "startup_ms=" + number(launch.paintMs) +
                           " map_ms=" + number(launch.mapMs) + " cpu_ms=" + number(launch.cpuMs) +
                           " maxrss_kb=" + number(launch.maxrssKb);
        if (output) line += " output_lines=" + number(static_cast<long>(countLines(output)));
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
    return 0;
}
