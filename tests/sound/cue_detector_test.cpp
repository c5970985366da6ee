/*
 * Tests that CueDetector turns changes in the window's controls into sound cues with delays. The
 * table test builds a fresh layout for each step, applies `before`, lets a new detector take a
 * first look, applies `change`, and compares only what the second look returns. The two tests
 * after it check the very first look at an opening window, and a whole game advanced one base tick
 * at a time from the window opening.
 */
#include "sound/cue_detector.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/frm_gulpo.h"

namespace gulpo::sound {
namespace {

// Keeps only cue and delay, so that whole lists compare with EXPECT_EQ and print readably when
// they differ.
std::vector<std::pair<Cue, int>> list(const CueList& cues) {
  std::vector<std::pair<Cue, int>> out;
  for (const Cued& cued : cues) out.emplace_back(cued.cue, cued.delayMs);
  return out;
}

// The window as it opens, seen once, then changed by `change` and seen again.
struct Step {
  const char* name;
  std::function<void(Controls&)> before;  // applied before the first look
  std::function<void(Controls&)> change;
  // The cues the second look must return, in order, each with its delay in ms.
  std::vector<std::pair<Cue, int>> heard;
};

// Sets the start banner's caption and visibility together; `visible` defaults to shown.
void banner(Controls& ui, const char* caption, bool visible = true) {
  ui.lblStart.caption = caption;
  ui.lblStart.visible = visible;
}

TEST(CueDetector, HearsWhatTheWindowShowsChange) {
  const auto nothing = [](Controls&) {};
  // Going from "20" to "40" is two dots in one step, heard as DotLow at once and DotHigh
  // kBlipSpacingMs later; a score falling to "0" and a clock going back to green stay silent.
  const std::vector<Step> steps = {
      {"a banner that stays", nothing, nothing, {}},
      {"Set...", nothing, [](Controls& ui) { banner(ui, "Set..."); }, {{Cue::Set, 0}}},
      {"GO!", nothing, [](Controls& ui) { banner(ui, "GO!"); }, {{Cue::Go, 0}}},
      {"the banner hidden", nothing, [](Controls& ui) { ui.lblStart.visible = false; }, {}},
      {"OUCH! written while hidden",
       [](Controls& ui) { ui.lblStart.visible = false; },
       [](Controls& ui) { banner(ui, "OUCH!", false); },
       {}},
      {"OUCH! shown",
       [](Controls& ui) { banner(ui, "OUCH!", false); },
       [](Controls& ui) { ui.lblStart.visible = true; },
       {{Cue::Ouch, 0}}},
      {"a win outranks the catch before it",
       [](Controls& ui) { banner(ui, "OUCH!", false); },
       [](Controls& ui) { banner(ui, "WON!"); },
       {{Cue::Won, 0}}},
      {"LOST!",
       [](Controls& ui) { ui.lblStart.visible = false; },
       [](Controls& ui) { banner(ui, "LOST!"); },
       {{Cue::Lost, 0}}},
      {"Ready? again after an end",
       [](Controls& ui) { banner(ui, "OUCH!"); },
       [](Controls& ui) { banner(ui, "Ready?"); },
       {{Cue::Ready, 0}}},
      {"the first dot", nothing, [](Controls& ui) { ui.lblScore.caption = "10"; }, {{Cue::DotLow, 0}}},
      {"the second dot",
       [](Controls& ui) { ui.lblScore.caption = "10"; },
       [](Controls& ui) { ui.lblScore.caption = "20"; },
       {{Cue::DotHigh, 0}}},
      {"two dots in one step",
       [](Controls& ui) { ui.lblScore.caption = "20"; },
       [](Controls& ui) { ui.lblScore.caption = "40"; },
       {{Cue::DotLow, 0}, {Cue::DotHigh, kBlipSpacingMs}}},
      {"a new game's score",
       [](Controls& ui) { ui.lblScore.caption = "1840"; },
       [](Controls& ui) { ui.lblScore.caption = "0"; },
       {}},
      {"the clock turning orange", nothing, [](Controls& ui) { ui.lblTime.color = kOrange; }, {{Cue::ClockOrange, 0}}},
      {"the clock turning red",
       [](Controls& ui) { ui.lblTime.color = kOrange; },
       [](Controls& ui) { ui.lblTime.color = kRed; },
       {{Cue::ClockRed, 0}}},
      {"the clock green again",
       [](Controls& ui) { ui.lblTime.color = kRed; },
       [](Controls& ui) { ui.lblTime.color = kGreen; },
       {}},
  };
  // Each step gets its own layout and detector, so no step's state leaks into the next.
  for (const Step& step : steps) {
    Controls ui = initialLayout();
    step.before(ui);
    CueDetector detector;
    // This first look takes in the `before` state, and its cues are thrown away.
    detector.observe(ui);
    step.change(ui);
    EXPECT_EQ(list(detector.observe(ui)), step.heard) << step.name;
  }
}

TEST(CueDetector, TheWindowOpeningIsHeard) {
  CueDetector detector;
  // Unlike the table steps, this first look is compared: an untouched layout is heard as Ready
  // with no delay.
  EXPECT_EQ(list(detector.observe(initialLayout())), (std::vector<std::pair<Cue, int>>{{Cue::Ready, 0}}));
}

// The game itself, looked at after every base tick as the loop does: the
// countdown's three beeps a second apart, then a blip for each dot the
// player eats running right from its start tile, every 300 ms.
TEST(CueDetector, FollowsAGameFromTheWindowOpening) {
  FrmGulpo game(1);
  CueDetector detector;
  std::vector<std::pair<Cue, int64_t>> heard;
  // Advances like the loop, one kBaseTick at a time up to 3000 inclusive, and records each cue at
  // the tick that produced it.
  for (int64_t t = 0; t <= 3000; t += TickerFacility::kBaseTick) {
    game.advance(t);
    for (const Cued& cued : detector.observe(game.controls())) heard.emplace_back(cued.cue, t);
  }
  // The beeps fall 1000 ms apart at 0, 1000 and 2000; the dots follow at 2310, 2610 and 2910, 300
  // ms apart, alternating low and high.
  const std::vector<std::pair<Cue, int64_t>> want = {{Cue::Ready, 0},     {Cue::Set, 1000},     {Cue::Go, 2000},
                                                     {Cue::DotLow, 2310}, {Cue::DotHigh, 2610}, {Cue::DotLow, 2910}};
  EXPECT_EQ(heard, want);
}

}  // namespace
}  // namespace gulpo::sound
