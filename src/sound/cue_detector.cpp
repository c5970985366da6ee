#include "sound/cue_detector.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace gulpo::sound {

namespace {

std::optional<Cue> bannerCue(std::string_view caption) {
  if (caption == "Ready?") return Cue::Ready;
  if (caption == "Set...") return Cue::Set;
  if (caption == "GO!") return Cue::Go;
  if (caption == "OUCH!") return Cue::Ouch;
  if (caption == "WON!") return Cue::Won;
  if (caption == "LOST!") return Cue::Lost;
  return std::nullopt;
}

// The score readout as a number, or nothing if it shows none.
std::optional<int64_t> readScore(const std::string& caption) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(caption.data(), caption.data() + caption.size(), value);
  if (caption.empty() || error != std::errc{} || end != caption.data() + caption.size()) return std::nullopt;
  return value;
}

}  // namespace

CueList CueDetector::observe(const Controls& now) {
  CueList cues;
  // A banner is heard as it appears or changes, not while it stays: "OUCH!"
  // is written while the label is hidden and heard when it is shown.
  const std::string banner = now.lblStart.visible ? now.lblStart.caption : std::string();
  if (banner != banner_) {
    if (const auto cue = bannerCue(banner)) cues.add(*cue);
    banner_ = banner;
  }
  // Each dot adds 10; a score that falls is a new game, which is not heard.
  if (const auto score = readScore(now.lblScore.caption)) {
    int delay = 0;
    for (int64_t eaten = score_ / 10 + 1; eaten <= *score / 10; ++eaten, delay += kBlipSpacingMs) {
      cues.add(eaten % 2 == 1 ? Cue::DotLow : Cue::DotHigh, delay);
    }
    score_ = *score;
  }
  if (!(now.lblTime.color == clock_)) {
    if (now.lblTime.color == kOrange) cues.add(Cue::ClockOrange);
    if (now.lblTime.color == kRed) cues.add(Cue::ClockRed);
    clock_ = now.lblTime.color;
  }
  return cues;
}

}  // namespace gulpo::sound
