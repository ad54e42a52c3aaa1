// The game's event handlers and the routines they share.
#include "game/game.h"

#include <algorithm>

#include "game/texts.h"

namespace tessaloop {

// --- The window ---------------------------------------------------------------------------------

void Game::load() {
    if (ended_ || s_.timerEnabled(1)) return;  // the start-up tick sets up level 1, not creation
    LevelSetUp(1);
    busy();
    idle();
}

void Game::activate() {
    if (ended_) return;
    idle();
}

void Game::unload() {
    EndGame();
}

void Game::EndGame() {
    if (ended_) return;
    ended_ = true;
    platform_.endProgram();
}

void Game::cmdExitClick() {
    EndGame();
}
void Game::mnuExitClick() {
    EndGame();
}

void Game::timerTick(int timer) {
    if (ended_ || timer < 1 || timer > kTimers || !s_.timerEnabled(timer)) return;
    if (timer == 1) {
        // Start-up: the eight all-ring schemes, then level 1 through the Load handler.
        busy();
        for (int i = 0; i < kColourItems; ++i)
            allRingsClick(colourItemAt(i));
        s_.timerEnabled(1) = false;
        // A level shuffled before this tick has its poll running; level 1 starts afresh and waits
        // for Shuffle, so that poll must not go on to find the fresh board solved.
        disableGoalPolls();
        load();
        ClearAllRings();
        return;
    }
    const int levelNumber = timer - 1;
    if (!goalHolds(levelNumber)) return;
    if (levelNumber < kLevels) {
        LevelSetUp(levelNumber + 1);
        disableGoalPolls();
        return;
    }
    disableGoalPolls();
    platform_.showMessage(texts::kCongratulationPrompt, texts::kCongratulationTitle);
    if (ended_) return;
    patternClick();
}

// The goal poll's test: each ring the level paints on its own must show that colour on every cell.
bool Game::goalHolds(int levelNumber) {
    s_.ringDone.fill(false);
    const Level& lv = level(levelNumber);
    bool holds = true;
    for (int i = 0; i < lv.paintCount; ++i) {
        const PaintCall& call = lv.paints[static_cast<std::size_t>(i)];
        if (call.ring == 0) continue;  // the base colour is not tested
        const Colour goal = colourOf(call.colour);
        bool done = true;
        for (int j = 0; j < ringSize(call.ring) && done; ++j)
            done = s_.board.at(BoardCell{call.ring, j}) == goal;
        s_.ringDone[static_cast<std::size_t>(call.ring - 1)] = done;
        holds = holds && done;
    }
    return holds;
}

void Game::disableGoalPolls() {
    for (int timer = 2; timer <= kTimers; ++timer)
        s_.timerEnabled(timer) = false;
}

// --- Moves --------------------------------------------------------------------------------------

void Game::cmdMixClick(int index) {
    if (ended_ || index < 0 || index >= kMoveButtons) return;
    applyMove(s_.board, leftClickMove(index));
}

void Game::cmdMixMouseDown(int index, MouseButton button) {
    // The right press undoes the left click; any other button does nothing here.
    if (ended_ || button != MouseButton::Right || index < 0 || index >= kMoveButtons) return;
    applyMove(s_.board, rightButtonMove(index));
}

void Game::command1Click() {
    if (ended_) return;
    fourQuadrantsMove(s_.board);
}

void Game::command2Click() {
    if (ended_) return;
    wholeGridMove(s_.board);
}

void Game::cmdShuffleClick() {
    if (ended_ || shuffleDepth_ >= kDeepestShuffle) return;
    // The stack holds every running shuffle with the toolkit's event delivery under it; a flood
    // of queued clicks would nest shuffles until it gives out.
    struct Nesting {
        int& depth;
        explicit Nesting(int& d) : depth(++d) {}
        ~Nesting() { --depth; }
    } nesting(shuffleDepth_);
    busy();
    random_.reseed();
    const int moves = shuffleMoveCount(random_.draw());
    for (int i = 1; i <= moves; ++i) {
        // Repaints, ticks and commands run between two moves, never inside one.
        if (!platform_.pumpEvents() || ended_) return;
        random_.reseed();
        cmdMixClick(shuffleMoveIndex(random_.draw()));
    }
    for (int n = 1; n <= kLevels; ++n)
        s_.timerEnabled(pollTimerOf(n)) = s_.levelFlag(n) && s_.regularGameChecked;
    MixEnabled();
    idle();
}

// --- Colours and shapes -------------------------------------------------------------------------

void Game::ringItemClick(int ring, ColourItem item) {
    if (ended_ || ring < 1 || ring > kRings) return;
    tessaloop::ringItemClick(s_.board, s_.colours, ring, item);
}

void Game::allRingsClick(ColourItem item) {
    if (ended_) return;
    tessaloop::allRingsClick(s_.board, s_.colours, item);
}

void Game::ClearAllRings() {
    clearAllRings(s_.colours);
}

void Game::cmdResetClick() {
    if (ended_) return;
    busy();
    repaintFromRecord(s_.board, s_.colours);
    idle();
}

void Game::setStyle(CellStyle style) {
    s_.board.style = style;
    s_.squaresChecked = style == CellStyle::Square;
    s_.roundedSquaresChecked = style == CellStyle::RoundedSquare;
}

void Game::squaresClick() {
    if (ended_) return;
    setStyle(CellStyle::Square);
}

void Game::roundedSquaresClick() {
    if (ended_) return;
    setStyle(CellStyle::RoundedSquare);
}

// --- Game controls and modes --------------------------------------------------------------------

void Game::MixDisabled() {
    for (auto& b : s_.cmdMix)
        b = {false, true};
    s_.cmdShuffle.enabled = true;
    s_.cmdReset.enabled = false;
}

void Game::MixEnabled() {
    for (auto& b : s_.cmdMix)
        b = {true, true};
    s_.cmdShuffle.enabled = false;
    s_.cmdReset.enabled = false;
}

void Game::NoColors() {
    s_.colorsEnabled = !s_.regularGameChecked;
}

void Game::GameControlsSet() {
    busy();
    s_.cmdReset.enabled = false;
    s_.regularGameChecked = true;
    s_.patternChecked = false;
    NoColors();
    s_.command1.visible = false;
    s_.command2.visible = false;
    s_.cmdShuffle.visible = true;
    MixDisabled();
    ClearAllRings();
    // The Shapes marks always show the style the cells really have.
    setStyle(s_.board.style);
}

void Game::LevelSetUp(int levelNumber) {
    GameControlsSet();
    const Level& lv = level(levelNumber);
    for (int i = 0; i < lv.paintCount; ++i) {
        const PaintCall& call = lv.paints[static_cast<std::size_t>(i)];
        if (call.ring == 0)
            tessaloop::allRingsClick(s_.board, s_.colours, call.colour);
        else
            setRing(s_.board, s_.colours, call.ring, call.colour);
    }
    s_.label1 = lv.message;
    for (int n = 1; n <= kLevels; ++n)
        s_.levelActive[static_cast<std::size_t>(n - 1)] = n == levelNumber;
    idle();
}

void Game::regularGameClick() {
    if (ended_) return;
    disableGoalPolls();
    GameControlsSet();
    LevelSetUp(1);
}

void Game::patternClick() {
    if (ended_) return;
    disableGoalPolls();
    busy();
    s_.regularGameChecked = false;
    s_.patternChecked = true;
    s_.command1.visible = true;
    s_.command2.visible = true;
    s_.cmdShuffle.visible = false;
    MixDisabled();
    s_.cmdReset.enabled = true;  // after MixDisabled, which disables it
    ringItemClick(1, ColourItem::White);
    ringItemClick(2, ColourItem::Blue);
    ringItemClick(3, ColourItem::White);
    ringItemClick(4, ColourItem::White);
    ringItemClick(5, ColourItem::Blue);
    s_.label1 = texts::kPatternMessage;
    NoColors();  // after RegularGame was unchecked: opens the colour menu
    idle();
}

// --- Help ---------------------------------------------------------------------------------------

void Game::how2PlayClick() {
    if (ended_) return;
    platform_.showMessage(texts::kHowToPlayPrompt, texts::kHowToPlayTitle);
}

void Game::aboutClick() {
    if (ended_) return;
    platform_.showMessage(texts::kAboutPrompt, texts::kAboutTitle);
}

}  // namespace tessaloop
