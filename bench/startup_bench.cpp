// Start-up time and peak memory of the game against a bare main window: each probe runs as a
// child process several times, all in turn, and the medians are printed as "name value" lines.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "monotonic_clock.h"

// main runs five variants (bare, bare with text, game, game with marks, game in German) once each
// round through runProbe, which spawns the program, collects its report lines from a pipe and
// reaps it. A round counts only if all five variants succeed, so the figures compare like with
// like. Accepted values gather in one map keyed by variant and moment, from which the medians are
// taken. The child environment is copied on first use, so settings for the probes must be in place
// before the first run.
extern char** environ;

namespace tessaloop::bench {
namespace {

struct Run {
    bool ok = false;
    std::map<std::string, double> ms;  // each reported moment, from just before the spawn
    double peakKiB = 0;
    double cpuMs = 0;  // user and system time of the whole process, its exit included
};

std::string ownDirectory() {
    char path[4096];
    // readlink writes no terminator, so one byte is held back for it.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    path[n] = '\0';
    std::string s(path);
    return s.substr(0, s.rfind('/'));
}

// This process's environment with the language settings replaced by LANG=lang.
std::vector<std::string> speaking(const char* lang) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        // Only a match at position 0 counts, and the equals sign keeps LANG= from matching
        // LANGUAGE=. The other three variables must go too, since each can override LANG for
        // messages.
        if (v.rfind("LANG=", 0) != 0 && v.rfind("LANGUAGE=", 0) != 0 &&
            v.rfind("LC_ALL=", 0) != 0 && v.rfind("LC_MESSAGES=", 0) != 0)
            env.push_back(v);
    }
    env.push_back(std::string("LANG=") + lang);
    return env;
}

// The probes speak English unless told otherwise.
const std::vector<std::string>& english() {
    static const std::vector<std::string> env = speaking("C");
    return env;
}

// Runs one probe to its end (at most `limitMs`), reading the moments it reports.
Run runProbe(const std::string& path, bool quiet, const char* option = nullptr,
             const std::vector<std::string>& env = english(), int limitMs = 15000) {
    Run run;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char> arg0(path.begin(), path.end());
    arg0.push_back('\0');
    std::vector<char> arg1;
    if (option) arg1.assign(option, option + std::strlen(option) + 1);
    char* argv[] = {arg0.data(), option ? arg1.data() : nullptr, nullptr};

    std::vector<char*> envp;
    for (const std::string& v : env)
        envp.push_back(const_cast<char*>(v.c_str()));
    envp.push_back(nullptr);

    pid_t pid = 0;
    const long long start = monotonicNs();
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }

    std::string text;
    bool timedOut = false;
    for (;;) {
        const long long leftMs = limitMs - (monotonicNs() - start) / 1000000;
        pollfd fd{out[0], POLLIN, 0};
        if (leftMs <= 0 || poll(&fd, 1, static_cast<int>(leftMs)) == 0) {
            timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        char buf[512];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);

    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakKiB = static_cast<double>(usage.ru_maxrss);  // kilobytes on Linux
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.ok = !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;

    std::istringstream lines(text);
    std::string moment;
    long long ns = 0;
    while (lines >> moment >> ns)
        run.ms[moment] = static_cast<double>(ns - start) / 1e6;
    return run;
}

// Takes a copy, so sorting leaves the caller's order alone. 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5; an
// empty list gives 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

}  // namespace
}  // namespace tessaloop::bench

int main(int argc, char** argv) {
    using namespace tessaloop::bench;
    int runs = 15;
    bool quiet = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            quiet = false;
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--verbose]\n", argv[0]);
            return 2;
        }
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);  // unless the caller chose a platform
    const std::string dir = ownDirectory();
    const std::string bare = dir + "/bench_bare_window";
    const std::string game = dir + "/bench_startup_probe";

    // One untimed run of each first, so neither pays alone for loading the libraries from disk.
    runProbe(bare, quiet);
    runProbe(bare, quiet, "--text");
    runProbe(game, quiet);
    runProbe(game, quiet, "--color-marks");
    const std::vector<std::string> german = speaking("de_DE.UTF-8");
    runProbe(game, quiet, nullptr, german);

    std::map<std::string, std::vector<double>> figures;
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        const Run b = runProbe(bare, quiet);
        const Run t = runProbe(bare, quiet, "--text");
        const Run g = runProbe(game, quiet);
        const Run m = runProbe(game, quiet, "--color-marks");
        const Run d = runProbe(game, quiet, nullptr, german);
        auto complete = [](const Run& r) {
            return r.ok && r.ms.count("level1_painted") && r.ms.count("exposed") &&
                   r.ms.count("timer1_tick");
        };
        if (!b.ok || !t.ok || !b.ms.count("exposed") || !t.ms.count("exposed") || !complete(g) ||
            !complete(m) || !complete(d)) {
            ++failures;
            continue;
        }
        for (const auto& [moment, ms] : b.ms)
            figures["bare." + moment + "_ms"].push_back(ms);
        for (const auto& [moment, ms] : t.ms)
            figures["text." + moment + "_ms"].push_back(ms);
        for (const auto& [moment, ms] : g.ms)
            figures["game." + moment + "_ms"].push_back(ms);
        figures["bare.peak_kib"].push_back(b.peakKiB);
        figures["text.peak_kib"].push_back(t.peakKiB);
        // The loop sat idle from the first expose until Timer1's tick; a tick that came before
        // the window was exposed left no idle wait to take away.
        const double idle = std::max(0.0, g.ms.at("timer1_tick") - g.ms.at("exposed"));
        figures["game.timer1_idle_ms"].push_back(idle);
        figures["game.level1_less_idle_ms"].push_back(g.ms.at("level1_painted") - idle);
        figures["game.peak_kib"].push_back(g.peakKiB);
        // Each run's two probes ran one after the other, under much the same load: their ratio
        // moves less with the machine's load than the ratio of the two medians does.
        figures["game.paired_ratio"].push_back((g.ms.at("level1_painted") - idle) /
                                               t.ms.at("exposed"));
        figures["text.cpu_ms"].push_back(t.cpuMs);
        figures["game.cpu_ms"].push_back(g.cpuMs);
        const double markedIdle = std::max(0.0, m.ms.at("timer1_tick") - m.ms.at("exposed"));
        figures["marks.level1_less_idle_ms"].push_back(m.ms.at("level1_painted") - markedIdle);
        figures["marks.peak_kib"].push_back(m.peakKiB);
        const double germanIdle = std::max(0.0, d.ms.at("timer1_tick") - d.ms.at("exposed"));
        figures["german.level1_less_idle_ms"].push_back(d.ms.at("level1_painted") - germanIdle);
        figures["german.peak_kib"].push_back(d.peakKiB);
    }
    if (figures.empty()) {
        std::fprintf(stderr, "no probe run succeeded\n");
        return 1;
    }
    std::printf("runs %zu\nfailed_runs %d\n", figures.begin()->second.size(), failures);
    for (const auto& [name, values] : figures) {
        std::printf("%s %.3f\n", name.c_str(), median(values));
        std::fprintf(stderr, "%-28s median %9.3f  min %9.3f  max %9.3f\n", name.c_str(),
                     median(values), *std::min_element(values.begin(), values.end()),
                     *std::max_element(values.begin(), values.end()));
    }
    return failures > 0 ? 1 : 0;
}
