// A platform for headless game tests: scripted generator draws, and actions that run inside the
// event pump or while a message box is open, as a player's events would.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "support/scripted_random.h"

namespace tessaloop::testing_support {

class ScriptedPlatform : public Platform, public RandomSource {
  public:
    bool pumpEvents() override {
        ++pumps;
        if (auto it = atPump.find(pumps); it != atPump.end()) {
            auto action = std::move(it->second);
            atPump.erase(it);
            action();
        }
        if (everyPump) everyPump();
        return !endRequested;
    }
    void showMessage(std::string_view prompt, std::string_view title) override {
        messages.emplace_back(std::string(prompt), std::string(title));
        if (onMessage) onMessage();
    }
    void endProgram() override { ++ends, endRequested = true; }
    void reseed() override { ++reseeds; }
    float draw() override {
        ++drawsTaken;
        return nextDraw < draws.size() ? draws[nextDraw++] : 0.0f;
    }

    // Queues the draws of one shuffle that makes exactly these left-click moves (indexes 1 to 5).
    void scriptShuffle(const std::vector<int>& moves) {
        const std::vector<float> more = shuffleDraws(moves);
        draws.insert(draws.end(), more.begin(), more.end());
    }

    std::vector<float> draws;
    std::size_t nextDraw = 0;
    int pumps = 0;
    int reseeds = 0;
    int drawsTaken = 0;
    int ends = 0;
    bool endRequested = false;
    std::map<int, std::function<void()>> atPump;  // run at that pump call, counted from 1
    std::function<void()> everyPump;
    std::function<void()> onMessage;
    std::vector<std::pair<std::string, std::string>> messages;
};

// Forty moves or more: the first indexes, then filled up with moves that the test undoes as well.
inline std::vector<int> shuffleOf(std::vector<int> moves, std::size_t count = 40) {
    for (std::size_t i = moves.size(); i < count; ++i)
        moves.push_back(static_cast<int>(i % 5) + 1);
    return moves;
}

}  // namespace tessaloop::testing_support
