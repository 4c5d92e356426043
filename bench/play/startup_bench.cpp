// Start-up time and peak memory of the game beside a minimal Qt Widgets window, both measured
// the same way: from the fork of the process to the X server's map of its top-level window,
// and the child's peak resident set a moment later. Needs an X display (run under xvfb-run).
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr auto kMapTimeout = std::chrono::seconds(20);
constexpr auto kSettle = std::chrono::milliseconds(500);

struct Launch {
    double startupMs;
    double peakRssMb;
};

// Waits for the next top-level window to be mapped; false on time-out.
bool waitForMap(Display* display, Clock::time_point deadline)
{
    const int fd = ConnectionNumber(display);
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                return true;
            }
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait{0, 10'000};
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }
    return false;
}

double peakRssMb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;  // kB
        }
    }
    return 0;
}

std::optional<Launch> launch(Display* display, const char* program, const fs::path& folder)
{
    XSync(display, True);  // drop the events of earlier launches
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        fs::current_path(folder);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    const bool mapped = waitForMap(display, start + kMapTimeout);
    const double startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_for(kSettle);
    const double rss = peakRssMb(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    if (!mapped) {
        return std::nullopt;
    }
    return Launch{startupMs, rss};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_StartUpAndMemoryAgainstMinimalQtWindow(benchmark::State& state)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        state.SkipWithError("needs an X display: run under xvfb-run");
        return;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    // The game reads its pictures and sounds from the working folder.
    const fs::path folder = fs::temp_directory_path() / ("vexhollow-startup-" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(VEX_MEDIA_DIR)) {
        fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
    // A runtime folder of their own, as a desktop session gives them, for both programs alike.
    const fs::path runtime = folder / "runtime";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    std::vector<double> gameMs, minimalMs, gameMb, minimalMb;
    for (auto _ : state) {
        // Alternate the two so both meet the same machine load.
        const std::optional<Launch> minimal = launch(display, MINIMAL_EXECUTABLE, folder);
        const std::optional<Launch> game = launch(display, GAME_EXECUTABLE, folder);
        if (!minimal || !game) {
            state.SkipWithError("a window was not mapped in time");
            break;
        }
        gameMs.push_back(game->startupMs);
        minimalMs.push_back(minimal->startupMs);
        gameMb.push_back(game->peakRssMb);
        minimalMb.push_back(minimal->peakRssMb);
        state.SetIterationTime(game->startupMs / 1000);
    }
    fs::remove_all(folder);
    XCloseDisplay(display);
    if (gameMs.empty()) {
        return;
    }
    state.counters["game_startup_ms"] = median(gameMs);
    state.counters["minimal_startup_ms"] = median(minimalMs);
    state.counters["startup_ratio"] = median(gameMs) / median(minimalMs);
    state.counters["game_peak_rss_mb"] = median(gameMb);
    state.counters["minimal_peak_rss_mb"] = median(minimalMb);
    state.counters["memory_ratio"] = median(gameMb) / median(minimalMb);
}
BENCHMARK(BM_StartUpAndMemoryAgainstMinimalQtWindow)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
