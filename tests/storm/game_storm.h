// The headless storm: random events from every source straight into the game, events inside the
// shuffle's pump and while a message box is open, every invariant checked after each one; and the
// shrinking of a failing run to a short list of events that still fails.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "storm/storm.h"

namespace tessaloop::storm {

struct Stats {
    int events = 0;  // delivered, at every depth
    int keys = 0;    // of them, raised from the keyboard
    int topLevel = 0, inPumps = 0, inBoxes = 0;
    int games = 0;
    int shuffles = 0, nestedShuffles = 0;
    int endsInPump = 0, endsInBox = 0;
    int beforeStartUp = 0;  // events delivered while Timer1 still ran
    int levelsAdvanced = 0, congratulations = 0, highestLevel = 0;
    int patternAfterShuffle = 0;  // shuffles that ended in Pattern Play
    int takenBack = 0;            // times every move since a paint was taken back
    friend bool operator==(const Stats&, const Stats&) = default;
};

struct Outcome {
    std::string failure;                  // "" when every check held
    std::size_t failedAt = 0;             // the top-level event the failure came in
    std::vector<Node> script;             // the run's top-level events and what ran in them
    std::vector<std::size_t> gameStarts;  // the first top-level event of each program
    std::uint64_t trace = 0;              // a hash of the state after every top-level event
    Stats stats;
};

// A check that a test adds to see how a failure is reported; "" when it holds.
using PlantedCheck = std::function<std::string(const WindowState&)>;

Outcome runStorm(std::uint64_t seed, int topLevelEvents, const PlantedCheck& planted = {});
Outcome replayStorm(const std::vector<Node>& script, const PlantedCheck& planted = {});

// The shortest script found that still fails the same invariant as `failing` did.
std::vector<Node> shrinkStorm(const Outcome& failing, const PlantedCheck& planted = {},
                              int maxReplays = 3000);

// A failure's invariant: its text up to the first colon.
std::string invariantOf(const std::string& failure);

}  // namespace tessaloop::storm
