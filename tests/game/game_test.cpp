// The game headless: start-up, control states, levels, Shuffle, goal polls, Pattern Play, Help.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/progress.h"
#include "game/texts.h"
#include "support/control_states.h"
#include "support/scripted_platform.h"
#include "support/whole_board_turn.h"

namespace tessaloop {
namespace {

using testing_support::ControlMode;
using testing_support::mismatches;
using testing_support::ScriptedPlatform;
using testing_support::shuffleOf;
using C = ColourItem;

// The mouse buttons as the window reports a press: 1 left, 2 right, 4 middle.
constexpr MouseButton kLeft = MouseButton::Left, kRight = MouseButton::Right,
                      kMiddle = MouseButton::Middle;

// Level 1's board with the shuffle's moves from `first` on: what a shuffle leaves when level 1 was
// set up just before that move.
Board levelOneAfter(const std::vector<int>& moves, std::size_t first) {
    // Starts from a fresh Board and a throwaway ColourMenu, so the result owes nothing to what the
    // game's own board showed before level 1 was set up.
    Board b;
    ColourMenu menu;
    // All Rings comes first because it paints ring 5 as well; the centre's white must be laid over
    // it.
    allRingsClick(b, menu, ColourItem::Blue);
    setRing(b, menu, 5, ColourItem::White);
    // `first` counts from 0 while the platform's pump numbers count from 1: an event in pump 2
    // comes between moves 0 and 1, so its caller passes 1, and one in pump 20 passes 19.
    for (std::size_t i = first; i < moves.size(); ++i)
        applyMove(b, leftClickMove(moves[i]));
    return b;
}

// Runs a Game against a ScriptedPlatform: a test queues the shuffle's draws, hooks code into the
// pumps that come between moves, sends events by calling the game's handlers, then compares
// state() with a board it worked out itself through applyMove.
class GameTest : public testing::Test {
  protected:
    // The one platform serves as both of the game's constructor arguments, so its script of draws
    // and its counts of pumps, reseeds, messages and ends describe the same run.
    GameTest() : game(platform, platform) {}

    // This is a live view that changes with the game. A test that compares with an earlier moment
    // has to copy the state or the cells first, or it would compare the board with itself.
    const WindowState& s() const { return game.state(); }

    // The tick does the setting up: load() leaves the window as created while Timer1 is on, and
    // Timer1 is still on here until timerTick(1) has run. Afterwards level 1 waits for Shuffle.
    void startUp() {
        game.load();
        game.activate();
        game.timerTick(1);
    }
    // Shuffles with these moves, then undoes them with right presses in reverse order.
    void shuffleAndSolve(const std::vector<int>& moves) {
        // A shuffle takes one draw for the number of its moves and then one for each move, so the
        // script has to hold moves.size() + 1 draws for it.
        platform.scriptShuffle(moves);
        game.cmdShuffleClick();
        // Moves do not commute in general, so the last one made is undone first. A right press on
        // a button is the inverse of the left click that the shuffle makes with the same index.
        for (auto it = moves.rbegin(); it != moves.rend(); ++it)
            game.cmdMixMouseDown(*it, kRight);
    }
    // Level n is polled by Timer n + 1, since Timer1 belongs to start-up. With no level flag set
    // this would tick Timer1, so a level has to be active before the call.
    void tickCurrentPoll() { game.timerTick(testing_support::currentLevel(s()) + 1); }

    Colour cell(int ring, int index) const { return s().board.at(BoardCell{ring, index}); }
    // Rings count from 1, the outermost, to 5, the four centre cells, and each ring's cells count
    // from 0.
    bool ringIs(int ring, C colour) const {
        for (int i = 0; i < ringSize(ring); ++i)
            if (cell(ring, i) != colourOf(colour)) return false;
        return true;
    }
    // Counting starts at Timer2 because Timer1 is the start-up timer. In play the answer should be
    // 1; waiting, in Pattern Play or after the end it should be 0.
    int enabledPolls() const {
        int n = 0;
        for (int t = 2; t <= kTimers; ++t)
            n += s().timerEnabled(t);
        return n;
    }

    // Declared before `game`, because members are built in the order of declaration and the game
    // is handed the platform in its constructor; it also outlives the game on the way down.
    ScriptedPlatform platform;
    Game game;
};

// --- Creation and start-up ----------------------------------------------------------------------

TEST_F(GameTest, TheWindowIsCreatedWhiteWithEveryButtonButThePatternButtonsLive) {
    // The window as created fits no row of the control state table, since neither game's menu item
    // is checked yet. That is why the fields are checked one by one here and not through
    // mismatches().
    for (Colour c : s().board.cells)
        EXPECT_EQ(c, colourOf(C::White));
    for (const auto& b : s().cmdMix)
        EXPECT_EQ(b, (ButtonState{true, true}));
    EXPECT_EQ(s().cmdShuffle, (ButtonState{true, true}));
    EXPECT_EQ(s().cmdReset, (ButtonState{true, true}));
    EXPECT_EQ(s().command1, (ButtonState{true, false}));
    EXPECT_EQ(s().command2, (ButtonState{true, false}));
    EXPECT_FALSE(s().regularGameChecked || s().patternChecked || s().squaresChecked ||
                 s().roundedSquaresChecked);
    EXPECT_TRUE(s().colorsEnabled);
    EXPECT_TRUE(s().timerEnabled(1));
    for (int t = 2; t <= kTimers; ++t)
        EXPECT_FALSE(s().timerEnabled(t));
    for (int n = 1; n <= kLevels; ++n)
        EXPECT_FALSE(s().levelFlag(n));
    EXPECT_EQ(s().label1, "");
}

// A level 1 set-up would check Regular Game, write the label and paint ring 1 blue; one field of
// each kind is looked at to show that none of it happened.
TEST_F(GameTest, LoadDoesNothingWhileTimer1Runs) {
    game.load();
    EXPECT_FALSE(s().regularGameChecked);
    EXPECT_EQ(s().label1, "");
    EXPECT_EQ(s().board.at(BoardCell{1, 0}), colourOf(C::White));
}

TEST_F(GameTest, TheStartUpTickLeavesLevelOneWaitingForShuffle) {
    startUp();
    EXPECT_EQ(mismatches(s(), ControlMode::Waiting), "");
    for (int ring = 1; ring <= 4; ++ring)
        EXPECT_TRUE(ringIs(ring, C::Blue)) << ring;
    EXPECT_TRUE(ringIs(5, C::White));
    EXPECT_EQ(s().board.style, CellStyle::RoundedSquare);
    EXPECT_TRUE(s().roundedSquaresChecked);
    EXPECT_FALSE(s().squaresChecked);
    for (int ring = 1; ring <= 4; ++ring) {
        EXPECT_EQ(s().colours.labels[static_cast<std::size_t>(ring - 1)].caption, "Blue");
        EXPECT_EQ(s().colours.labels[static_cast<std::size_t>(ring - 1)].fore, colourOf(C::Blue));
        EXPECT_EQ(s().colours.homeColour(ring), C::Blue);
    }
    EXPECT_EQ(s().colours.labels[4].caption, "White");
    EXPECT_EQ(s().colours.labels[4].fore, colourOf(C::White));
    // Exactly one item per ring's menu is checked, the ring's own colour: for ring 5 White, for
    // the other four Blue, and the remaining items of each ring are off.
    for (int ring = 1; ring <= kRings; ++ring)
        for (int i = 0; i < kColourItems; ++i)
            EXPECT_EQ(s().colours.isChecked(ring, colourItemAt(i)),
                      colourItemAt(i) == (ring == 5 ? C::White : C::Blue));
    // The start-up tick leaves no All Rings item checked, although the board is painted as level
    // 1. LevelSetUp(1) differs here: kLevelCases expects its Blue item to stay checked.
    for (bool all : s().colours.allChecked)
        EXPECT_FALSE(all);
    EXPECT_EQ(s().label1, "This is the Real Game!");
    // This loop begins at 1, unlike those over the polls: the start-up timer must have switched
    // itself off too, or the next tick would set level 1 up again.
    for (int t = 1; t <= kTimers; ++t)
        EXPECT_FALSE(s().timerEnabled(t)) << t;
    EXPECT_TRUE(s().levelFlag(1));
    EXPECT_EQ(s().pointer, Pointer::Default);
}

// The ring item paints although the Colors menu is disabled while a level waits. The handler does
// not look at the menu's state, which lets a test change a ring in any mode.
TEST_F(GameTest, Timer1TicksOnlyOnce) {
    startUp();
    game.ringItemClick(2, C::Red);  // a later tick would repaint ring 2 blue
    game.timerTick(1);
    EXPECT_TRUE(ringIs(2, C::Red));
}

// The two choices made before the tick fare differently. The shape survives the set-up, while ring
// 3's cyan is painted over with level 1's blue.
TEST_F(GameTest, ThePlayersChoiceOfSquaresBeforeTheTickIsKeptAndShown) {
    game.squaresClick();
    game.ringItemClick(3, C::Cyan);
    startUp();
    EXPECT_EQ(s().board.style, CellStyle::Square);
    EXPECT_TRUE(s().squaresChecked);
    EXPECT_FALSE(s().roundedSquaresChecked);
    EXPECT_TRUE(ringIs(3, C::Blue));
    EXPECT_EQ(mismatches(s(), ControlMode::Waiting), "");
}

TEST_F(GameTest, ALevelShuffledBeforeTheTickIsSetUpAfreshWithItsPollOff) {
    // Regular Game works before start-up has finished, so a level can be set up, shuffled and
    // polled by Timer2 while Timer1 is still to come.
    game.regularGameClick();
    platform.scriptShuffle(shuffleOf({}));
    game.cmdShuffleClick();
    ASSERT_TRUE(s().timerEnabled(2));
    game.timerTick(1);
    EXPECT_EQ(mismatches(s(), ControlMode::Waiting), "");
    // Level 1 as freshly painted already shows its goal. If Timer1's set-up had left Timer2 on,
    // this tick would find ring 5 white and move on to level 2.
    game.timerTick(2);
    EXPECT_TRUE(s().levelFlag(1)) << "the fresh level 1 board must not count as solved";
}

TEST_F(GameTest, AShuffleStartedBeforeTheTickMixesLevelOne) {
    const std::vector<int> moves = shuffleOf({3, 4});
    platform.scriptShuffle(moves);
    platform.atPump[2] = [&] { game.timerTick(1); };  // the tick arrives between moves 1 and 2
    game.cmdShuffleClick();
    // Move 0 was made on the white board of creation and the set-up in pump 2 painted over it, so
    // the expected board starts with level 1's colours and takes the moves from index 1 on.
    EXPECT_EQ(s().board.cells, levelOneAfter(moves, 1).cells);
    EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "");
}

// --- Shapes -------------------------------------------------------------------------------------

TEST_F(GameTest, ShapesSwitchTheStyleKeepColoursAndMoveTheMark) {
    startUp();
    platform.scriptShuffle(shuffleOf({}));
    game.cmdShuffleClick();
    // `const auto` makes a copy here, so the later comparison is with the cells as they were
    // before the first change of shape.
    const auto cells = s().board.cells;
    game.squaresClick();
    EXPECT_EQ(s().board.style, CellStyle::Square);
    EXPECT_TRUE(s().squaresChecked && !s().roundedSquaresChecked);
    game.squaresClick();  // an item already checked stays checked
    EXPECT_TRUE(s().squaresChecked && !s().roundedSquaresChecked);
    game.roundedSquaresClick();
    EXPECT_EQ(s().board.style, CellStyle::RoundedSquare);
    EXPECT_TRUE(!s().squaresChecked && s().roundedSquaresChecked);
    EXPECT_EQ(s().board.cells, cells);
    EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "");
}

// --- Levels -------------------------------------------------------------------------------------

struct LevelCase {
    // Counts from 1, so the case of level n stands at index n - 1 of the table.
    int level;
    // Entry i is the colour of ring i + 1, from the outermost ring to the centre.
    std::array<C, kRings> rings;
    std::optional<C> base;  // the All Rings item left checked
    const char* message;
    // The rings whose done flag must be set when the poll finds the goal. In levels 1 to 7 they
    // are the rings that differ from `base`; level 8 has no base, so all five count.
    std::vector<int> goalRings;
};

// Keep the cases in level order without gaps: the goal test reads kLevelCases[level] for the
// message of the level after it. The message of level 7 is written with `?\?!` because two
// question marks and an exclamation mark in a row are a trigraph in older C++ standards.
const std::vector<LevelCase> kLevelCases = {
    {1, {C::Blue, C::Blue, C::Blue, C::Blue, C::White}, C::Blue, "This is the Real Game!", {5}},
    {2, {C::Green, C::Green, C::Green, C::Red, C::Green}, C::Green, "This is Level 2!", {4}},
    {3,
     {C::Magenta, C::Magenta, C::Yellow, C::Magenta, C::Magenta},
     C::Magenta,
     "This is Level 3, You're GOOD!",
     {3}},
    {4,
     {C::Red, C::Cyan, C::Red, C::Red, C::Red},
     C::Red,
     "This is Level 4, You're REAL GOOD!",
     {2}},
    {5,
     {C::Green, C::Magenta, C::Magenta, C::Magenta, C::Magenta},
     C::Magenta,
     "This is Level 5, Are you Cheating?!",
     {1}},
    {6,
     {C::White, C::White, C::Red, C::White, C::Green},
     C::White,
     "This is Level 6, Are you For Real?!",
     {5, 3}},
    {7,
     {C::Red, C::Blue, C::Green, C::Blue, C::Yellow},
     C::Blue,
     "This is Level 7, NO WAY, HOW ARE YOU DOING THIS?\?!!!",
     {5, 3, 1}},
    {8,
     {C::Blue, C::Green, C::Red, C::Magenta, C::White},
     std::nullopt,
     "This is Level 8, You beat this and your a robot or something!!!",
     {5, 4, 3, 2, 1}},
};

class LevelTest : public GameTest, public testing::WithParamInterface<LevelCase> {};
INSTANTIATE_TEST_SUITE_P(Levels, LevelTest, testing::ValuesIn(kLevelCases), [](const auto& info) {
    return "Level" + std::to_string(info.param.level);
});

TEST_P(LevelTest, TheSetUpPaintsTheSchemeAndWaitsForShuffle) {
    const LevelCase& c = GetParam();
    startUp();
    // Level 1 is already active from start-up, so for the other levels this also shows that the
    // set-up clears the flag of the level before it.
    game.LevelSetUp(c.level);
    for (int ring = 1; ring <= kRings; ++ring) {
        EXPECT_TRUE(ringIs(ring, c.rings[static_cast<std::size_t>(ring - 1)])) << "ring " << ring;
        EXPECT_EQ(s().colours.homeColour(ring), c.rings[static_cast<std::size_t>(ring - 1)]);
        EXPECT_EQ(s().colours.labels[static_cast<std::size_t>(ring - 1)].caption,
                  wordOf(c.rings[static_cast<std::size_t>(ring - 1)]));
    }
    // An empty optional compares unequal to every colour, so for level 8 this expects all the All
    // Rings items to be off.
    for (int i = 0; i < kColourItems; ++i)
        EXPECT_EQ(s().colours.allChecked[static_cast<std::size_t>(i)], c.base == colourItemAt(i));
    EXPECT_EQ(s().label1, c.message);
    for (int n = 1; n <= kLevels; ++n)
        EXPECT_EQ(s().levelFlag(n), n == c.level);
    EXPECT_EQ(mismatches(s(), ControlMode::Waiting), "");
}

TEST_P(LevelTest, ASolvedBoardDoesNotAdvanceBeforeShuffle) {
    startUp();
    game.LevelSetUp(GetParam().level);
    // The board shows the goal as painted, so a poll that acted while disabled would advance at
    // once. All the polls are ticked, not just this level's own.
    for (int t = 2; t <= kTimers; ++t)
        game.timerTick(t);  // disabled polls do not tick
    EXPECT_EQ(s().label1, GetParam().message);
}

TEST_P(LevelTest, TheGoalHoldsOnlyWhenItsRingsAreRestored) {
    const LevelCase& c = GetParam();
    startUp();
    game.LevelSetUp(c.level);
    // Upper Left and Lower Right move cells of every ring; the rest of the forty moves are undone
    // too.
    const std::vector<int> moves = shuffleOf({3, 2});
    platform.scriptShuffle(moves);
    game.cmdShuffleClick();
    EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "");
    EXPECT_EQ(enabledPolls(), 1);
    EXPECT_TRUE(s().timerEnabled(c.level + 1));
    // rend() - 1 stands for moves[0], so this undoes every move except the first one made. With 40
    // moves, 39 are taken back here and the last right press follows below.
    for (auto it = moves.rbegin(); it != moves.rend() - 1; ++it)
        game.cmdMixMouseDown(*it, kRight);
    tickCurrentPoll();  // one move short of the goal
    EXPECT_EQ(s().label1, c.message);
    EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "");
    game.cmdMixMouseDown(moves.front(), kRight);
    // The hook runs when a message box opens, which happens at level 8 alone; for the lower levels
    // the message list is expected to stay empty. Polls still on at that moment could tick while
    // the box waits and find the same goal again.
    platform.onMessage = [&] {
        EXPECT_EQ(enabledPolls(), 0) << "every poll is off before the box opens";
    };
    tickCurrentPoll();
    for (int ring : c.goalRings)
        EXPECT_TRUE(s().ringDone[static_cast<std::size_t>(ring - 1)]) << ring;
    // Indexing by c.level, not c.level - 1, picks the next level's case: after level 1, index 1
    // holds the message of level 2.
    if (c.level < kLevels) {
        EXPECT_EQ(s().label1, kLevelCases[static_cast<std::size_t>(c.level)].message);
        EXPECT_TRUE(s().levelFlag(c.level + 1));
        EXPECT_EQ(mismatches(s(), ControlMode::Waiting), "");
        EXPECT_TRUE(platform.messages.empty());
    } else {
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(mismatches(s(), ControlMode::Pattern), "");
        // Pattern Play leaves the level flags alone, so a set flag does not mean that the level is
        // in play; the poll timers and the check marks tell that.
        EXPECT_TRUE(s().levelFlag(8));
    }
}

TEST_F(GameTest, LevelSixNeedsBothRingsOnTheSameTick) {
    startUp();
    game.LevelSetUp(6);
    platform.scriptShuffle(std::vector<int>(40, 5));  // leaves the single-colour rings as they are
    game.cmdShuffleClick();
    // Lower Left twice, the whole board back once, Upper Left back twice: the four greens are home
    // again while red cells of ring 3 are still out of place.
    using PlayerMove = std::pair<int, bool>;  // index, and whether by a right press
    const std::vector<PlayerMove> moves = {{1, false}, {1, false}, {5, true}, {3, true}, {3, true}};
    // The shuffle left the painted scheme unchanged, so these five moves alone decide where each
    // cell lies.
    for (auto [index, right] : moves)
        right ? game.cmdMixMouseDown(index, kRight) : game.cmdMixClick(index);
    ASSERT_FALSE(ringIs(3, C::Red));
    ASSERT_TRUE(ringIs(5, C::Green));
    tickCurrentPoll();
    // Index 4 is ring 5 and index 2 is ring 3. The poll records each goal ring on its own and
    // advances the level when both hold, so a finished centre is noted here without ending level
    // 6.
    EXPECT_TRUE(s().ringDone[4]);
    EXPECT_FALSE(s().ringDone[2]);
    EXPECT_EQ(s().label1, "This is Level 6, Are you For Real?!");
    EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "");
    // Undoing runs backwards and swaps the buttons: a move made by a right press is taken back by
    // a click, and one made by a click by a right press.
    for (auto it = moves.rbegin(); it != moves.rend(); ++it)
        it->second ? game.cmdMixClick(it->first) : game.cmdMixMouseDown(it->first, kRight);
    tickCurrentPoll();
    EXPECT_TRUE(s().levelFlag(7));
}

TEST_F(GameTest, AGoalThatHoldsAfterTheShuffleAdvancesAtTheFirstTick) {
    startUp();
    // Forty whole-board moves leave single-colour rings as they were.
    platform.scriptShuffle(std::vector<int>(40, 5));
    game.cmdShuffleClick();
    // The end of the shuffle does not test for the goal. The level is put in play even though its
    // goal already shows, and the poll's first tick finds it.
    EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "");
    tickCurrentPoll();
    EXPECT_TRUE(s().levelFlag(2));
    EXPECT_EQ(s().label1, "This is Level 2!");
}

TEST_F(GameTest, TheWholeClimbEndsInOneCongratulationAndPatternPlay) {
    startUp();
    for (int level = 1; level <= kLevels; ++level) {
        ASSERT_TRUE(s().levelFlag(level));
        // The second argument is the number of moves: 47 for level 1, then 7 more for each level
        // up to 96 for level 8, which stays within the 40 to 99 moves that a draw can ask for.
        shuffleAndSolve(shuffleOf({1, 2, 3, 4}, static_cast<std::size_t>(40 + level * 7)));
        tickCurrentPoll();
    }
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].first, texts::kCongratulationPrompt);
    EXPECT_EQ(platform.messages[0].second, "Tessaloop is Beat!!! ");
    EXPECT_EQ(mismatches(s(), ControlMode::Pattern), "");
    EXPECT_EQ(s().label1, "This is the Pattern Game.");
    // The solved board is still the last thing the polls looked at, so ticking them again would
    // open a second box if any were left on.
    for (int t = 2; t <= kTimers; ++t)
        game.timerTick(t);
    EXPECT_EQ(platform.messages.size(), 1u);
}

TEST_F(GameTest, TheCongratulationTextIsExact) {
    // The runs of 32 spaces and 10 exclamation marks are built by count below, so a character lost
    // in the text can be told from the expected length.
    const std::string prompt(texts::kCongratulationPrompt);
    EXPECT_EQ(prompt, "Congratulations. You Have Done The Impossible.........Solved Tessaloop." +
                          std::string(32, ' ') + "I Didn't Think Anyone Could Do That" +
                          std::string(10, '!'));
}

// --- Shuffle ------------------------------------------------------------------------------------

TEST_F(GameTest, ShuffleReseedsBeforeEveryDrawAndPumpsBeforeEveryMoveOnly) {
    startUp();
    const std::vector<int> moves = shuffleOf({5, 1, 2, 3, 4}, 57);
    platform.scriptShuffle(moves);
    std::vector<Pointer> pointers;
    // Records the pointer as each pump sees it, which is the one time that events could show it to
    // the player during a shuffle. All 57 records have to be Busy.
    platform.everyPump = [&] { pointers.push_back(s().pointer); };
    Board expected = s().board;
    for (int index : moves)
        applyMove(expected, leftClickMove(index));
    game.cmdShuffleClick();
    EXPECT_EQ(platform.pumps, 57);
    // One more than the pumps: the draw for the number of moves has its own reseed, but no pump
    // goes with it. So 57 moves make 57 pumps, 58 reseeds and 58 draws.
    EXPECT_EQ(platform.reseeds, 58);
    EXPECT_EQ(platform.drawsTaken, 58);
    EXPECT_EQ(s().board.cells, expected.cells);
    EXPECT_EQ(std::count(pointers.begin(), pointers.end(), Pointer::Busy), 57);
    EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "");
}

TEST_F(GameTest, ShuffleMovesAtTheEndsOfTheDrawRange) {
    startUp();
    // The largest float below 1 gives the longest shuffle, 99 moves. Of the 99 draws after it the
    // even ones are the same value and pick button 5, the odd ones are 0 and pick button 1, so
    // both ends of each range are met.
    platform.draws = {std::nextafter(1.0f, 0.0f)};
    for (int i = 0; i < 99; ++i)
        platform.draws.push_back(i % 2 ? 0.0f : std::nextafter(1.0f, 0.0f));
    Board expected = s().board;
    for (int i = 0; i < 99; ++i)
        applyMove(expected, leftClickMove(i % 2 ? 1 : 5));
    game.cmdShuffleClick();
    EXPECT_EQ(platform.pumps, 99);
    EXPECT_EQ(s().board.cells, expected.cells);
}

TEST_F(GameTest, ShuffleKeepsTheCountOfEveryColour) {
    startUp();
    game.LevelSetUp(7);
    // Counts the board as it is at the time of the call, so the same lambda serves before and
    // after. In a map a colour that vanished or appeared shows up as a missing or an extra key.
    auto counts = [&] {
        std::map<Colour, int> m;
        for (Colour c : s().board.cells)
            ++m[c];
        return m;
    };
    const auto before = counts();
    platform.draws = {0.9f, 0.13f, 0.77f, 0.5f, 0.31f, 0.99f};  // then zeros: Lower Left
    game.cmdShuffleClick();
    EXPECT_EQ(counts(), before);
}

TEST_F(GameTest, ASecondShuffleDuringAShuffleRunsWholeThenTheFirstGoesOn) {
    startUp();
    const std::vector<int> first = shuffleOf({4}, 41), second = shuffleOf({2}, 45);
    platform.scriptShuffle(first);
    // Pump 10 comes before the tenth move, so nine moves of the first shuffle, indices 0 to 8, are
    // already on the board when the second one starts.
    platform.atPump[10] = [&] {
        platform.scriptShuffle(second);
        // The second shuffle's draws come after the first's remaining ones in the script: reorder.
        std::vector<float> rest(platform.draws.begin() + static_cast<long>(platform.nextDraw),
                                platform.draws.end() - static_cast<long>(second.size() + 1));
        // The second script was appended at the end and holds 46 draws, 45 moves and their number.
        // Both parts are copied out before the resize below, which would otherwise destroy the
        // values they are taken from.
        std::vector<float> inner(platform.draws.end() - static_cast<long>(second.size() + 1),
                                 platform.draws.end());
        // Cutting at nextDraw keeps the draws already taken where they are, so the platform's
        // position stays right. After it come the inner shuffle's draws and then what the outer
        // one has left.
        platform.draws.resize(platform.nextDraw);
        platform.draws.insert(platform.draws.end(), inner.begin(), inner.end());
        platform.draws.insert(platform.draws.end(), rest.begin(), rest.end());
        // The failing case of ASSERT_TRUE returns from this lambda alone; the outer shuffle would
        // still go on and the checks after it would run.
        ASSERT_TRUE(s().cmdShuffle.enabled);
        game.cmdShuffleClick();
        // The inner shuffle hands the level over as if it had run alone, although the outer one
        // still has moves to make. The same check after the outer shuffle shows that its second
        // handing over changes nothing.
        EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "");
    };
    Board expected = s().board;
    for (std::size_t i = 0; i < 9; ++i)
        applyMove(expected, leftClickMove(first[i]));
    for (int index : second)
        applyMove(expected, leftClickMove(index));
    for (std::size_t i = 9; i < first.size(); ++i)
        applyMove(expected, leftClickMove(first[i]));
    game.cmdShuffleClick();
    EXPECT_EQ(platform.pumps, 41 + 45);
    EXPECT_EQ(s().board.cells, expected.cells);
    EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "");
    EXPECT_TRUE(s().timerEnabled(2));
}

// A script's flood: a click on Shuffle in every pump of every shuffle. Shuffles nest as deep as
// the bound, 500 on the usual 8 MB stack and less on a smaller one (each nested shuffle is given
// twice the 4.4 KB it was measured to take, after 256 KB for the rest), each as a shuffle would
// run alone; a click at that depth does nothing, and the flood ends in level 1 in play.
struct FloodCase {
    const char* name;
    // When this is empty setDeepestShuffle() is not called, and the game keeps the bound it starts
    // with.
    std::optional<unsigned long long> stackBytes;  // none: the game is never told its stack
    // The values fit 9 KB for each shuffle after the first 256 KB, cut to the range 1 to 500. For
    // 2 MB, 1792 / 9 gives 199; for 768 KB, 512 / 9 gives 56; for 300 KB, 44 / 9 gives 4. With 256
    // KB or less nothing is left, and the bound is still 1, so that a plain Shuffle works.
    int bound;
};
// Makes a failure report show the case's name where GoogleTest would otherwise print the bytes of
// the struct.
void PrintTo(const FloodCase& c, std::ostream* o) {
    *o << c.name;
}
const FloodCase kFloods[] = {
    {"StackNeverTold", std::nullopt, 500}, {"Stack8MB", 8ULL << 20, 500},
    {"StackUnlimited", ~0ULL, 500},        {"Stack2MB", 2ULL << 20, 199},
    {"Stack768KB", 768ULL << 10, 56},      {"Stack300KB", 300ULL << 10, 4},
    {"Stack256KB", 256ULL << 10, 1},       {"StackNone", 0, 1},
};
class ShuffleFlood : public GameTest, public testing::WithParamInterface<FloodCase> {};
INSTANTIATE_TEST_SUITE_P(Game, ShuffleFlood, testing::ValuesIn(kFloods),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(ShuffleFlood, AFloodOfShuffleClicksNestsShufflesNoDeeperThanTheBound) {
    const FloodCase& c = GetParam();
    if (c.stackBytes) game.setDeepestShuffle(Game::deepestShuffleFor(*c.stackBytes));
    startUp();
    const int kBound = c.bound;
    // Five times the bound is more than enough clicks to reach it and have some refused, and it is
    // finite: once they are used up the nested shuffles run to their ends and the recursion
    // unwinds.
    const int kFlood = 5 * kBound;
    int clicks = 0, depth = 0, deepest = 0, ignored = 0;
    // The hook calls itself through cmdShuffleClick(): a click that is accepted runs a whole
    // shuffle, whose pumps come back here one level deeper before the call returns.
    platform.everyPump = [&] {
        // A pump's depth is that of the shuffle that runs it.
        ++depth;
        deepest = std::max(deepest, depth);
        if (clicks < kFlood) {
            ++clicks;
            // A shuffle that runs takes at least the draw for its number of moves, so an unchanged
            // count after the click means that the game ignored it.
            const int draws = platform.drawsTaken;
            game.cmdShuffleClick();
            if (platform.drawsTaken == draws) ++ignored;
        }
        --depth;
    };
    // Every draw 0: each shuffle makes 40 moves of "Lower  Left".
    game.cmdShuffleClick();
    EXPECT_EQ(clicks, kFlood);
    EXPECT_EQ(deepest, kBound);
    // The small stacks are left out because the bound does not go below 1: with a 256 KB stack,
    // 256 KB and one shuffle's share are already more than there is.
    if (c.stackBytes && *c.stackBytes >= (512ULL << 10)) {
        // 4506 bytes is the measured 4.4 KB. For 2 MB this is 262144 + 199 * 9012 = 2055532 bytes,
        // below the 2097152 of the stack.
        EXPECT_LE((256ULL << 10) + kBound * 2ULL * 4506, *c.stackBytes)
            << "nested shuffles at twice their measured share fit the stack";
    }
    // The clicks that came in the pumps of a shuffle at the bound did nothing; every other one
    // ran a whole shuffle of 40 moves, 41 draws and 41 reseeds.
    EXPECT_GT(ignored, 0);
    // The 1 is the click that starts it all, which is not counted in `clicks`. With a bound of 1
    // all 5 clicks are ignored, which leaves 1 shuffle with 41 draws and 40 pumps.
    const int shuffles = 1 + kFlood - ignored;
    EXPECT_EQ(platform.drawsTaken, 41 * shuffles);
    EXPECT_EQ(platform.reseeds, 41 * shuffles);
    EXPECT_EQ(platform.pumps, 40 * shuffles);
    EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "");
    EXPECT_TRUE(s().levelFlag(1));
    EXPECT_EQ(enabledPolls(), 1);
    EXPECT_TRUE(s().timerEnabled(2));
    EXPECT_FALSE(game.ended());
    // Once the flood has drained, Shuffle is disabled, and the level is shuffled once.
    EXPECT_FALSE(s().cmdShuffle.enabled);
}

TEST_F(GameTest, RegularGameDuringAShuffleRestartsLevelOneAndTheShuffleMixesIt) {
    startUp();
    // Level 4 is chosen so that the restart shows: its scheme and its poll, Timer5, both differ
    // from those of level 1.
    game.LevelSetUp(4);
    const std::vector<int> moves = shuffleOf({1}, 50);
    platform.scriptShuffle(moves);
    platform.atPump[20] = [&] {
        game.regularGameClick();
        EXPECT_EQ(mismatches(s(), ControlMode::Waiting), "");
    };
    game.cmdShuffleClick();
    // The first 19 moves went to level 4's board and were painted over. The 31 that remain, from
    // index 19 on, mix the new level 1.
    EXPECT_EQ(s().board.cells, levelOneAfter(moves, 19).cells);
    EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "");
    // The shuffle picks the poll by the level that is active when it ends, not by the one it
    // started on.
    EXPECT_TRUE(s().timerEnabled(2));
}

TEST_F(GameTest, PatternPlayDuringAShuffleLeavesTheMoveButtonsToThePlayer) {
    startUp();
    const std::vector<int> moves = shuffleOf({3}, 44);
    platform.scriptShuffle(moves);
    platform.atPump[5] = [&] {
        game.patternClick();
        EXPECT_EQ(mismatches(s(), ControlMode::Pattern), "");
    };
    game.cmdShuffleClick();
    // The shuffle runs on after the change of mode and enables the move buttons at its end, which
    // also disables Reset. This gives the state table a row of its own, with the pattern's buttons
    // shown and the moves live.
    EXPECT_EQ(mismatches(s(), ControlMode::PatternAfterShuffle), "");
    EXPECT_EQ(enabledPolls(), 0);
    const auto before = s().board.cells;
    game.cmdMixClick(3);
    EXPECT_NE(s().board.cells, before);
    // Choosing Pattern Play again leads out of that mixed state: the move buttons go off and Reset
    // comes back.
    game.patternClick();
    EXPECT_EQ(mismatches(s(), ControlMode::Pattern), "");
}

// Every way out, taken while a shuffle pumps events between its moves, ends the program at once:
// no further move, MixEnabled never runs, no goal poll left on.
struct WayOut {
    const char* name;
    // A pointer to the handler, so that one test body can take each way out with (game.*take)().
    void (Game::*take)();
    std::size_t moves;  // in the shuffle
    // Counts from 1 and must not exceed `moves`, or the hook would not be reached and the shuffle
    // would end as usual.
    int pump;           // the pump call it comes in
};
class WayOutDuringAShuffle : public GameTest, public testing::WithParamInterface<WayOut> {};
INSTANTIATE_TEST_SUITE_P(Ways, WayOutDuringAShuffle,
                         testing::Values(WayOut{"Exit", &Game::cmdExitClick, 60, 30},
                                         WayOut{"FileExit", &Game::mnuExitClick, 60, 30},
                                         WayOut{"ClosingTheWindow", &Game::unload, 40, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(WayOutDuringAShuffle, EndsAtOnceWithNoFurtherMove) {
    const WayOut& way = GetParam();
    startUp();
    const std::vector<int> moves = shuffleOf({2}, way.moves);
    platform.scriptShuffle(moves);
    platform.atPump[way.pump] = [&] { (game.*way.take)(); };
    Board expected = s().board;
    // The pump comes before its move, so pump - 1 moves have been made by then: 29 for the two
    // exits in pump 30, and 2 for the window closed in pump 3.
    for (int i = 0; i + 1 < way.pump; ++i)
        applyMove(expected, leftClickMove(moves[std::size_t(i)]));
    game.cmdShuffleClick();
    EXPECT_TRUE(game.ended());
    EXPECT_EQ(platform.ends, 1);
    // The count stops at the pump that ended the program, which shows that the shuffle left its
    // loop there and did not just skip the moves.
    EXPECT_EQ(platform.pumps, way.pump);
    EXPECT_EQ(s().board.cells, expected.cells);
    // The shuffle had switched the move buttons off at its start, and its normal end is what turns
    // them on again.
    for (const auto& b : s().cmdMix)
        EXPECT_FALSE(b.enabled) << "MixEnabled never ran";
    EXPECT_EQ(enabledPolls(), 0);
}

TEST_F(GameTest, NothingActsOnceTheProgramHasEnded) {
    startUp();
    game.mnuExitClick();
    const auto cells = s().board.cells;
    game.regularGameClick();
    game.patternClick();
    game.cmdShuffleClick();
    game.allRingsClick(C::Red);
    game.how2PlayClick();
    game.cmdExitClick();
    EXPECT_EQ(s().board.cells, cells);
    EXPECT_EQ(platform.pumps, 0);
    EXPECT_TRUE(platform.messages.empty());
    // The second exit is ignored like the other events, so the platform is told to end once and
    // not twice.
    EXPECT_EQ(platform.ends, 1);
}

// --- Modes --------------------------------------------------------------------------------------

TEST_F(GameTest, RegularGameWhileALevelIsInPlayStopsItsPoll) {
    startUp();
    game.LevelSetUp(3);
    platform.scriptShuffle(shuffleOf({}));
    game.cmdShuffleClick();
    // Level 3 is polled by Timer4. Left on after the restart, it would go on looking for level 3's
    // goal on level 1's board.
    ASSERT_TRUE(s().timerEnabled(4));
    game.regularGameClick();
    EXPECT_EQ(mismatches(s(), ControlMode::Waiting), "");
    EXPECT_TRUE(s().levelFlag(1));
    EXPECT_TRUE(ringIs(5, C::White));
}

TEST_F(GameTest, RegularGameDuringLevelOneKeepsLevelOneUntilShuffledAndSolved) {
    startUp();
    platform.scriptShuffle(shuffleOf({}));
    game.cmdShuffleClick();
    game.regularGameClick();
    // The restarted level 1 shows its goal before it has been shuffled. The tick must find Timer2
    // off, or the level would be won without a move.
    game.timerTick(2);
    EXPECT_TRUE(s().levelFlag(1));
    shuffleAndSolve(shuffleOf({4, 4}));
    game.timerTick(2);
    EXPECT_TRUE(s().levelFlag(2));
}

TEST_F(GameTest, PatternPlayPaintsThePatternAndOpensColoursAndReset) {
    startUp();
    game.LevelSetUp(5);
    game.patternClick();
    EXPECT_EQ(mismatches(s(), ControlMode::Pattern), "");
    const C pattern[kRings] = {C::White, C::Blue, C::White, C::White, C::Blue};
    for (int ring = 1; ring <= kRings; ++ring) {
        EXPECT_TRUE(ringIs(ring, pattern[ring - 1]));
        EXPECT_EQ(s().colours.homeColour(ring), pattern[ring - 1]);
    }
    for (bool all : s().colours.allChecked)
        EXPECT_FALSE(all);
    EXPECT_EQ(s().label1, "This is the Pattern Game.");
    // The flag of level 5 survives, but no poll is on, so it cannot advance; Regular Game later
    // sets the flags afresh.
    EXPECT_TRUE(s().levelFlag(5)) << "the level flags are left as they were";
    EXPECT_EQ(s().pointer, Pointer::Default);
}

TEST_F(GameTest, PatternPlayTwiceIsPatternPlayOnce) {
    startUp();
    game.patternClick();
    game.command1Click();
    // Choosing Pattern Play again repaints the whole pattern and drops this red. Reset behaves
    // otherwise: it keeps a colour chosen from the menu.
    game.ringItemClick(2, C::Red);
    game.patternClick();
    EXPECT_EQ(mismatches(s(), ControlMode::Pattern), "");
    EXPECT_TRUE(ringIs(2, C::Blue));
    EXPECT_TRUE(ringIs(1, C::White));
}

TEST_F(GameTest, ResetRestoresThePatternOrTheColoursChosenSince) {
    startUp();
    game.patternClick();
    // The comma puts both clicks in one statement, so five rounds of the two pattern buttons mix
    // the board before Reset is tried.
    for (int i = 0; i < 5; ++i)
        game.command1Click(), game.command2Click();
    game.cmdResetClick();
    EXPECT_TRUE(ringIs(1, C::White) && ringIs(2, C::Blue) && ringIs(3, C::White) &&
                ringIs(4, C::White) && ringIs(5, C::Blue));
    // The menu choice becomes ring 1's home colour, and Reset paints every ring in its home
    // colour. So ring 1 comes back red, while ring 2 and ring 5 return to the pattern's blue.
    game.ringItemClick(1, C::Red);
    game.command1Click();
    game.cmdResetClick();
    EXPECT_TRUE(ringIs(1, C::Red) && ringIs(2, C::Blue) && ringIs(5, C::Blue));
    EXPECT_EQ(s().pointer, Pointer::Default);
    EXPECT_EQ(mismatches(s(), ControlMode::Pattern), "");
}

TEST_F(GameTest, PatternPlayDuringALevelStopsItsGoal) {
    startUp();
    platform.scriptShuffle(shuffleOf({}));
    game.cmdShuffleClick();
    game.patternClick();
    // Level 1's poll is ticked by hand after the change of mode. Had it acted, the label would now
    // show the message of level 2.
    game.timerTick(2);
    EXPECT_EQ(s().label1, "This is the Pattern Game.");
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(GameTest, RegularGameAfterPatternPlayStartsLevelOne) {
    startUp();
    game.patternClick();
    game.regularGameClick();
    EXPECT_EQ(mismatches(s(), ControlMode::Waiting), "");
    EXPECT_EQ(s().label1, "This is the Real Game!");
    EXPECT_TRUE(s().levelFlag(1));
    for (int n = 2; n <= kLevels; ++n)
        EXPECT_FALSE(s().levelFlag(n));
}

TEST_F(GameTest, NoColorsFollowsRegularGameAlone) {
    // Called before start-up, when Regular Game is not checked yet, so there is nothing for it to
    // act on and the menu stays open.
    game.NoColors();
    EXPECT_TRUE(s().colorsEnabled) << "neither mode is checked before start-up";
    startUp();
    EXPECT_FALSE(s().colorsEnabled);
}

TEST_F(GameTest, MixEnabledAndMixDisabledLeaveResetDisabled) {
    startUp();
    game.patternClick();
    game.MixEnabled();
    EXPECT_FALSE(s().cmdReset.enabled);
    // MixEnabled() has just disabled Reset. Pattern Play enables it again, so that the second
    // check shows what MixDisabled() does by itself.
    game.patternClick();
    game.MixDisabled();
    EXPECT_FALSE(s().cmdReset.enabled);
}

// --- Move events --------------------------------------------------------------------------------

// The modifier keys a press is made with are not the game's to see: moves_window_test presses with
// them held.
TEST_F(GameTest, OnlyTheRightButtonMovesOnMouseDown) {
    startUp();
    game.patternClick();
    const auto start = s().board.cells;
    game.cmdMixMouseDown(3, kLeft);
    game.cmdMixMouseDown(3, kMiddle);
    game.cmdMixMouseDown(3, MouseButton::Other);
    EXPECT_EQ(s().board.cells, start);
    game.cmdMixMouseDown(3, kRight);
    // Only the cells are compared at the end, so a fresh Board with the starting cells copied in
    // is enough; its other fields do not matter.
    Board expected;
    expected.cells = start;
    applyMove(expected, rightButtonMove(3));
    EXPECT_EQ(s().board.cells, expected.cells);
    // The left click turns the same quadrant the other way, so it brings back the cells from
    // before the right press.
    game.cmdMixClick(3);
    EXPECT_EQ(s().board.cells, start);
    // The buttons count from 0 to 5. An index just past either end has to be ignored, not used to
    // look up a move.
    game.cmdMixClick(6);
    game.cmdMixClick(-1);
    EXPECT_EQ(s().board.cells, start);
}

// Both Entire Puzzle buttons, the lower cmdMix(0) and the upper cmdMix(5), turn every ring one
// step: the odd rings anticlockwise, the even rings clockwise; a right press turns them back.
class EntirePuzzleTest : public GameTest, public testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(Buttons, EntirePuzzleTest, testing::Values(0, 5),
                         [](const auto& info) { return "cmdMix" + std::to_string(info.param); });

TEST_P(EntirePuzzleTest, AClickTurnsEveryRingOneStepAndARightPressTurnsItBack) {
    startUp();
    game.LevelSetUp(7);
    // Whole-board moves turn each ring within itself, so on a freshly painted level, with one
    // colour to a ring, the turn could not be seen. The quadrant moves mix the colours first.
    platform.scriptShuffle(shuffleOf({3, 2, 4, 1}));
    game.cmdShuffleClick();
    ASSERT_EQ(mismatches(s(), ControlMode::InPlay), "");
    const Board before = s().board;
    game.cmdMixClick(GetParam());
    ASSERT_NE(s().board.cells, before.cells) << "the mixed board shows the turn";
    // Compares the direction and the step of each ring with a check that does not use the game's
    // own move tables, or a wrong table would confirm itself.
    EXPECT_EQ(testing_support::wholeBoardTurnMismatches(before, s().board), "");
    game.cmdMixMouseDown(GetParam(), kRight);
    EXPECT_EQ(s().board.cells, before.cells);
    EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "");
}

// --- Late and out-of-range events ---------------------------------------------------------------

// Every field of the window's state that differs between the two, or "" when none does.
std::string stateDifferences(const WindowState& a, const WindowState& b) {
    std::string out;
    // A field added to WindowState needs its own note() here; without one, a late event that
    // changes it would pass unnoticed.
    auto note = [&](const char* what, bool same) {
        if (!same) out += std::string(what) + "; ";
    };
    note("cells", a.board.cells == b.board.cells);
    note("holders", a.board.holders == b.board.holders);
    note("style", a.board.style == b.board.style);
    note("ring check marks", a.colours.ringChecked == b.colours.ringChecked);
    note("All Rings check marks", a.colours.allChecked == b.colours.allChecked);
    for (int k = 0; k < kRings; ++k) {
        const RingLabel &la = a.colours.labels[static_cast<std::size_t>(k)],
                        &lb = b.colours.labels[static_cast<std::size_t>(k)];
        note("ring labels", la.caption == lb.caption && la.fore == lb.fore);
    }
    note("cmdMix", a.cmdMix == b.cmdMix);
    note("cmdShuffle", a.cmdShuffle == b.cmdShuffle);
    note("cmdReset", a.cmdReset == b.cmdReset);
    note("cmdExit", a.cmdExit == b.cmdExit);
    note("Command1", a.command1 == b.command1);
    note("Command2", a.command2 == b.command2);
    note("Label1", a.label1 == b.label1);
    note("RegularGame", a.regularGameChecked == b.regularGameChecked);
    note("Pattern", a.patternChecked == b.patternChecked);
    note("Squares", a.squaresChecked == b.squaresChecked);
    note("RoundedSquares", a.roundedSquaresChecked == b.roundedSquaresChecked);
    note("Colors", a.colorsEnabled == b.colorsEnabled);
    note("timers", a.timers == b.timers);
    note("pointer", a.pointer == b.pointer);
    note("level flags", a.levelActive == b.levelActive);
    note("ring done flags", a.ringDone == b.ringDone);
    return out;
}

enum class Scene {
    SolvedInPlay,  // level 1 shuffled by whole-board moves only: its goal shows, Timer2 runs
    PatternPlay,   // the colour menu open
    Ended,         // SolvedInPlay, then Exit
};

struct LateEventCase {
    const char* name;
    // Chosen so that the event would leave a trace if it acted: a goal that is showing, a mixed
    // pattern, or a program that has ended.
    Scene scene;
    std::function<void(Game&)> event;
};

// The out-of-range numbers lie directly beside the valid ranges: timers run from 1 to 9, with
// Timer9 polling level 8, move buttons from 0 to 5 and rings from 1 to 5.
const LateEventCase kLateEvents[] = {
    {"Timer2TickAfterExit", Scene::Ended, [](Game& g) { g.timerTick(2); }},
    {"Timer1TickAfterExit", Scene::Ended, [](Game& g) { g.timerTick(1); }},
    {"MoveClickAfterExit", Scene::Ended, [](Game& g) { g.cmdMixClick(3); }},
    {"RightPressAfterExit", Scene::Ended, [](Game& g) { g.cmdMixMouseDown(3, kRight); }},
    {"ShapesAfterExit", Scene::Ended, [](Game& g) { g.squaresClick(); }},
    {"TimerTick0InPlay", Scene::SolvedInPlay, [](Game& g) { g.timerTick(0); }},
    {"TimerTick10InPlay", Scene::SolvedInPlay, [](Game& g) { g.timerTick(10); }},
    {"TimerTick0InPatternPlay", Scene::PatternPlay, [](Game& g) { g.timerTick(0); }},
    {"TimerTick10InPatternPlay", Scene::PatternPlay, [](Game& g) { g.timerTick(10); }},
    {"RightPressOnButtonMinus1", Scene::SolvedInPlay,
     [](Game& g) { g.cmdMixMouseDown(-1, kRight); }},
    {"RightPressOnButton6", Scene::SolvedInPlay, [](Game& g) { g.cmdMixMouseDown(6, kRight); }},
    {"ClickOnButtonMinus1", Scene::SolvedInPlay, [](Game& g) { g.cmdMixClick(-1); }},
    {"ClickOnButton6", Scene::SolvedInPlay, [](Game& g) { g.cmdMixClick(6); }},
    {"Ring0Item", Scene::PatternPlay, [](Game& g) { g.ringItemClick(0, C::Red); }},
    {"Ring6Item", Scene::PatternPlay, [](Game& g) { g.ringItemClick(6, C::Red); }},
};

// Without this, GoogleTest would describe a failing case by the raw bytes of its struct, as
// std::function cannot be printed.
void PrintTo(const LateEventCase& c, std::ostream* out) {
    *out << c.name;
}

class LateEventTest : public GameTest, public testing::WithParamInterface<LateEventCase> {};
INSTANTIATE_TEST_SUITE_P(Events, LateEventTest, testing::ValuesIn(kLateEvents),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(LateEventTest, LeavesTheWholeStateAsItWas) {
    const LateEventCase& c = GetParam();
    startUp();
    if (c.scene == Scene::PatternPlay) {
        game.patternClick();
        game.command1Click();  // a board no ring item would leave alone
    } else {
        // Forty turns of the whole board leave the goal showing with Timer2 on. A tick that
        // wrongly acted, in play or after Exit, would advance to level 2 and change nearly every
        // field compared.
        platform.scriptShuffle(std::vector<int>(40, 5));
        game.cmdShuffleClick();
        ASSERT_TRUE(s().timerEnabled(2));
        if (c.scene == Scene::Ended) game.cmdExitClick();
    }
    // A full copy, taken before the event. The platform's counts are saved beside it, since an
    // event could pump, reseed or end the program without touching the window's state.
    const WindowState before = s();
    const int pumps = platform.pumps, reseeds = platform.reseeds, ends = platform.ends;
    c.event(game);
    EXPECT_EQ(stateDifferences(s(), before), "");
    EXPECT_EQ(game.ended(), c.scene == Scene::Ended);
    EXPECT_EQ(platform.pumps, pumps);
    EXPECT_EQ(platform.reseeds, reseeds);
    EXPECT_EQ(platform.ends, ends);
    EXPECT_TRUE(platform.messages.empty());
}

// --- Help ---------------------------------------------------------------------------------------

TEST_F(GameTest, HelpBoxesShowTheirTextsAndChangeNothing) {
    startUp();
    platform.scriptShuffle(shuffleOf({}));
    game.cmdShuffleClick();
    // Taken while the level is in play, so the check on the timers shows that its poll is neither
    // stopped nor restarted by the boxes.
    const WindowState before = s();
    game.how2PlayClick();
    game.aboutClick();
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0].second, "How To Play Tessaloop ");
    EXPECT_EQ(platform.messages[1].first, std::string(35, ' ') + "Tessaloop");
    EXPECT_EQ(platform.messages[1].second, "Tessaloop ");
    EXPECT_EQ(s().board.cells, before.board.cells);
    EXPECT_EQ(s().timers, before.timers);
    EXPECT_EQ(mismatches(s(), ControlMode::InPlay), "");
}

TEST(HelpText, HowToPlayIsTheSixPiecesJoined) {
    const std::string pieces[] = {
        "The object of this game is to get all the squares back to their original color.",
        "To begin the game, click the Shuffle button. This will randomly mix the colors of the "
        "entire 10 x 10 square "
        "grid.",
        "To find the original pattern use the Upper Left, Upper Right, Lower Left, Lower Right and "
        "Entire Puzzle "
        "buttons.",
        " Please note that the game is divided into four quadrants, outlined in bold. You may "
        "change the colors of the "
        "puzzle under the ",
        "Menu item, Change Colors. To start the game over,  click the Reset button, which will "
        "bring the squares back "
        "to their original colors. If you have changed colors",
        " during the game, they will remain the same. To end the game, click the Exit button. The "
        "ReadMe.txt file, "
        "which goes into further detail is located on the setup disk.",
    };
    // The lengths add up to the 758 checked at the end. Checking each piece as well tells which
    // one a changed character is in.
    const std::size_t lengths[] = {79, 113, 112, 127, 161, 166};
    std::string joined;
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(pieces[i].size(), lengths[i]) << i;
        joined += pieces[i];
    }
    EXPECT_EQ(texts::kHowToPlayPrompt, joined);
    EXPECT_EQ(texts::kHowToPlayPrompt.size(), 758u);
}

// --- What a screen reader says after a move: the cells and rings at home ---------------------

namespace progress_cases {

struct Case {
    const char* what;
    std::function<void(Board&, ColourMenu&)> make;
    // First the cells at home, out of 100, then the rings at home, out of 5.
    Progress expected;
};

// Level 1's scheme: rings 1 to 4 blue, the centre white, recorded as home colours.
void levelOne(Board& b, ColourMenu& m) {
    allRingsClick(b, m, C::Blue);
    setRing(b, m, 5, C::White);
}

}  // namespace progress_cases

TEST(ProgressTest, CountsTheCellsInTheirRingsHomeColourAndTheRingsWhollySo) {
    using progress_cases::levelOne;
    const std::vector<progress_cases::Case> cases = {
        {"nothing painted, no home colour", [](Board&, ColourMenu&) {}, {0, 0}},
        {"level 1 as set up", levelOne, {100, 5}},
        {"a centre cell and an outer cell swapped",
         [](Board& b, ColourMenu& m) {
             levelOne(b, m);
             // One exchange puts two cells out of place, 100 - 2 = 98, and spoils both rings that
             // it touches, 1 and 5, which leaves 3.
             std::swap(b.at(BoardCell{5, 0}), b.at(BoardCell{1, 7}));
         },
         {98, 3}},
        {"two centre cells in ring 4, two of ring 4's in the centre",
         [](Board& b, ColourMenu& m) {
             levelOne(b, m);
             std::swap(b.at(BoardCell{5, 1}), b.at(BoardCell{4, 0}));
             // Two exchanges misplace four cells, 100 - 4 = 96, but both lie between rings 4 and
             // 5, so still no more than two rings are spoilt.
             std::swap(b.at(BoardCell{5, 3}), b.at(BoardCell{4, 11}));
         },
         {96, 3}},
        {"ring 2 recoloured from the menu: its cells no longer home",
         [](Board& b, ColourMenu& m) {
             levelOne(b, m);
             // The menu paints ring 2 red and makes red its home colour. The loop then writes blue
             // straight into the cells, past the menu, so all 28 cells of the ring are away from
             // home: 100 - 28 = 72, with 4 rings whole.
             ringItemClick(b, m, 2, C::Red);
             for (int i = 0; i < ringSize(2); ++i)
                 b.at(BoardCell{2, i}) = colourOf(C::Blue);
         },
         {72, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new board and menu, so no home colour recorded by one case reaches the
        // next.
        Board b;
        ColourMenu m;
        c.make(b, m);
        const Progress p = progressOf(b, m);
        EXPECT_EQ(p.cellsHome, c.expected.cellsHome);
        EXPECT_EQ(p.ringsHome, c.expected.ringsHome);
    }
}

TEST_F(GameTest, ProgressAfterAShuffleAndItsUndoingIsWholeAndMovesNoState) {
    startUp();
    EXPECT_EQ(progressOf(s().board, s().colours), (Progress{100, 5}));
    platform.scriptShuffle({1, 3, 5});
    game.cmdShuffleClick();
    const WindowState before = s();
    const Progress mixed = progressOf(s().board, s().colours);
    EXPECT_LT(mixed.cellsHome, 100);
    EXPECT_EQ(s().board.cells, before.board.cells) << "reading the progress changes no cell";
    // The shuffle's moves in reverse, each taken back by a right press, as in shuffleAndSolve().
    for (int m : {5, 3, 1})
        game.cmdMixMouseDown(m, kRight);
    EXPECT_EQ(progressOf(s().board, s().colours), (Progress{100, 5}));
}

}  // namespace
}  // namespace tessaloop
