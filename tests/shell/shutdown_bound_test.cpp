// The bound on the toolkit's shutdown: a shutdown that hangs ends the process with its status and
// one line; one that finishes in time goes on as if there were no bound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "shell/qt_faults/shutdown_bound.h"

namespace {

using tessaloop::shell::ShutdownBound;
using namespace std::chrono_literals;

class ShutdownBoundTest : public testing::Test {
  protected:
    // Each case forks: the bound's thread and its end live in the child alone.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
};

TEST_F(ShutdownBoundTest, AHangingShutdownEndsWithTheLoopsStatusAndSaysWhy) {
    EXPECT_EXIT(
        {
            ShutdownBound bound;
            bound.armFor(3, 100ms);
            for (;;)
                pause();  // the shutdown that never returns
        },
        testing::ExitedWithCode(3),
        "^tessaloop: the toolkit's Wayland connection did not close within 100 ms \\(a fault of "
        "Qt 6\\.4's Wayland plugin\\); ending with status 3\n$");
}

TEST_F(ShutdownBoundTest, AShutdownThatFinishesInTimeGoesOnUntouched) {
    EXPECT_EXIT(
        {
            {
                ShutdownBound bound;
                bound.armFor(3, 10s);
            }  // the shutdown returned: the bound is let go at once
            std::fputs("went on\n", stderr);
            _exit(0);
        },
        testing::ExitedWithCode(0), "^went on\n$");
}

TEST_F(ShutdownBoundTest, OffWaylandItIsNeverArmed) {
    // The tests run on the offscreen platform: arm() hands the status back and sets nothing off.
    EXPECT_EXIT(
        {
            {
                ShutdownBound bound;
                if (bound.arm(5) != 5) _exit(1);
            }
            _exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
