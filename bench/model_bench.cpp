// Benchmarks of the game model without a window: every move against a bare 100-cell gather, and
// one tick of the level 8 goal poll.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "game/game.h"
#include "moves/moves.h"
#include "scripted_random.h"

namespace tessaloop::bench {
namespace {

// Every cell a colour of its own, so a move that went wrong could not hide in a run of equal
// colours.
Board numberedBoard() {
    Board b;
    for (int id = 0; id < kCells; ++id)
        b.cells[static_cast<std::size_t>(id)] = static_cast<Colour>(id);
    return b;
}

// Where each cell takes its colour from in the whole-board move: the floor gathers through the
// very permutation of the largest move.
std::array<std::uint8_t, kCells> wholeBoardSources() {
    Board b = numberedBoard();
    applyMove(b, leftClickMove(0));
    std::array<std::uint8_t, kCells> from{};
    for (std::size_t i = 0; i < from.size(); ++i)
        from[i] = static_cast<std::uint8_t>(b.cells[i]);
    return from;
}

// The floor: 100 colours copied through an index table the compiler cannot see into.
void floorGather(benchmark::State& state) {
    std::array<std::uint8_t, kCells> from = wholeBoardSources();
    std::array<Colour, kCells> in{};
    std::array<Colour, kCells> out{};
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<Colour>(i * 0x010101u);
    benchmark::DoNotOptimize(from.data());
    benchmark::DoNotOptimize(in.data());
    for (auto _ : state) {
        for (std::size_t i = 0; i < kCells; ++i)
            out[i] = in[from[i]];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["cells"] = kCells;
}

int movedCells(const Move& move) {
    int cells = 0;
    for (int i = 0; i < move.count; ++i)
        cells += move.turns[static_cast<std::size_t>(i)].loop->size;
    return cells;
}

// One move as the game makes it: the table looked up by button index, then applied in place.
void oneMove(benchmark::State& state, int index, bool rightPress) {
    Board board = numberedBoard();
    for (auto _ : state) {
        applyMove(board, rightPress ? rightButtonMove(index) : leftClickMove(index));
        benchmark::DoNotOptimize(board);
        benchmark::ClobberMemory();
    }
    state.counters["cells"] = movedCells(leftClickMove(index));
}

void patternMove(benchmark::State& state, void (*move)(Board&)) {
    Board board = numberedBoard();
    for (auto _ : state) {
        move(board);
        benchmark::DoNotOptimize(board);
        benchmark::ClobberMemory();
    }
}

// The handler the window calls, with its checks.
void gameClick(benchmark::State& state, int index) {
    NullPlatform platform;
    ScriptedRandom random;
    Game game(platform, random);
    game.timerTick(1);
    for (auto _ : state) {
        game.cmdMixClick(index);
        benchmark::DoNotOptimize(game.state().board);
        benchmark::ClobberMemory();
    }
}

// Level 8 in play, its goal poll ticking over a board that a shuffle of these moves left.
void goalPoll(benchmark::State& state, const std::vector<int>& shuffle) {
    NullPlatform platform;
    ScriptedRandom random;
    Game game(platform, random);
    game.timerTick(1);  // start-up: level 1
    game.LevelSetUp(8);
    random.scriptShuffle(shuffle);
    game.cmdShuffleClick();
    if (!game.state().levelFlag(8) || !game.state().timerEnabled(9)) {
        state.SkipWithError("level 8 is not in play");
        return;
    }
    for (auto _ : state) {
        game.timerTick(9);
        benchmark::DoNotOptimize(game.state().ringDone);
        benchmark::ClobberMemory();
    }
    if (!game.state().timerEnabled(9)) state.SkipWithError("the goal held: the board was solved");
    int done = 0;
    for (bool d : game.state().ringDone)
        done += d ? 1 : 0;
    state.counters["rings_done"] = done;
}

struct MoveName {
    int index;
    const char* name;
};
constexpr std::array<MoveName, kMoveButtons> kMoveNames = {{
    {0, "whole_board_below"},
    {1, "lower_left"},
    {2, "lower_right"},
    {3, "upper_left"},
    {4, "upper_right"},
    {5, "whole_board_above"},
}};

void registerAll() {
    benchmark::RegisterBenchmark("model/floor_gather_100", floorGather);
    for (const MoveName& m : kMoveNames) {
        for (bool right : {false, true}) {
            const std::string name =
                std::string("model/move/") + m.name + (right ? "/right_press" : "/left_click");
            benchmark::RegisterBenchmark(name.c_str(), oneMove, m.index, right);
        }
    }
    benchmark::RegisterBenchmark("model/pattern/four_quadrants", patternMove, &fourQuadrantsMove);
    benchmark::RegisterBenchmark("model/pattern/whole_grid", patternMove, &wholeGridMove);
    benchmark::RegisterBenchmark("model/game/cmdMixClick/upper_left", gameClick, 3);
    benchmark::RegisterBenchmark("model/game/cmdMixClick/whole_board", gameClick, 0);
    benchmark::RegisterBenchmark("model/goal_poll/level8_unsolved", goalPoll, mixedMoves(99));
    // One lower-left quadrant move from solved: every ring shows its colour but for the cells
    // that one move displaced, late in each ring's clockwise order, so the test reads far.
    benchmark::RegisterBenchmark("model/goal_poll/level8_one_move_away", goalPoll,
                                 oneMoveFromSolved(1));
}

}  // namespace
}  // namespace tessaloop::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    tessaloop::bench::registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
