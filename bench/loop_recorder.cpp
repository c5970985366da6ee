/*
 * Turns the loop's calls into the figures that report() prints. beforeAdvance() and afterAdvance()
 * bracket each advance. The first charges the time since the last mark to the moving or the still
 * phase and, when a base tick is due, records its lateness and the base ticks dropped. The second
 * lists what fired, but only for the longest late wake. beforePresent() counts frames and composes
 * the scene to spot unchanged ones. Every entry point times its own CPU work with OwnTime, so that
 * report() can take it off the game's share.
 */
#include "loop_recorder.h"

#include <algorithm>
#include <ctime>
#include <set>
#include <sstream>

#include "host/monotonic_clock.h"

namespace gulpo::bench {

namespace {

constexpr int64_t kBase = TickerFacility::kBaseTick;

// The recorder's own work is timed on the thread clock, the phases on the process clock.
int64_t cpuNs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

// A ticker due between base ticks fires at the next one.
int64_t baseOf(int64_t dueMs) { return (dueMs + kBase - 1) / kBase * kBase; }

// Nearest rank on a sorted copy. With 5 values, p 0.5 gives index 2.5 → 2 and p 0.99 gives 4.46 →
// 4, the largest; an empty list gives 0.
double percentile(std::vector<int64_t> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return static_cast<double>(values[at]);
}

double ms(int64_t ns) { return static_cast<double>(ns) / host::kNanosPerMs; }

// A whole of zero gives 0 rather than a division by zero.
double percentOf(int64_t part, int64_t whole) {
  return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0;
}

}  // namespace

// The time is charged to the phase of the last mark, the same phase whose cpuNs already holds it,
// so the subtraction in report() matches.
class LoopRecorder::OwnTime {
 public:
  explicit OwnTime(LoopRecorder& r) : r_(r), startNs_(cpuNs(CLOCK_THREAD_CPUTIME_ID)) {}
  ~OwnTime() { (r_.markMoving_ ? r_.moving_ : r_.still_).recorderCpuNs += cpuNs(CLOCK_THREAD_CPUTIME_ID) - startNs_; }

 private:
  LoopRecorder& r_;
  int64_t startNs_;
};

// Anything moves when any ghoul ticker, or either of tmrLeftRight and tmrUpDown, is enabled.
bool LoopRecorder::actorsMove() const {
  const TickerFacility& tickers = game_.schedule();
  for (Ticker t : kGhoulTickers) {
    if (tickers.enabled(t)) return true;
  }
  return tickers.enabled(Ticker::tmrLeftRight) || tickers.enabled(Ticker::tmrUpDown);
}

// The first call only sets the mark. The span between two marks goes to the phase read at the
// earlier one, which is the state the last advance left until this one.
void LoopRecorder::chargeTimeSinceLastMark() {
  const int64_t now = host::monotonicNanoseconds();
  const int64_t cpu = cpuNs(CLOCK_PROCESS_CPUTIME_ID);
  if (markNs_ >= 0) {
    Phase& phase = markMoving_ ? moving_ : still_;
    phase.wallNs += now - markNs_;
    phase.cpuNs += cpu - markCpuNs_;
  }
  markNs_ = now;
  markCpuNs_ = cpu;
  markMoving_ = actorsMove();
}

void LoopRecorder::beforeAdvance(int64_t until) {
  // Read before the recorder does any work, so its own time is not counted in the lateness.
  const int64_t calledNs = host::monotonicNanoseconds();
  chargeTimeSinceLastMark();
  const OwnTime own(*this);
  // Reset so that afterAdvance() ignores an advance that runs no tick.
  pendingBase_ = -1;
  const int64_t due = game_.schedule().nextBaseTick();
  const int64_t base = until / kBase * kBase;
  // The previous advance set the longest late wake, so this first due tick after it is its next
  // wake.
  if (fillNextWake_ && due >= 0) {
    longestLateWake_->nextWakeMs = due;
    fillNextWake_ = false;
  }
  // Nothing runs when no ticker is scheduled, the first due base tick lies past until, or the game
  // already stands at this base tick.
  if (due < 0 || base < due || base <= game_.schedule().now()) return;  // nothing is due yet

  pendingBase_ = base;
  // startNs_ is the real time of virtual 0, so this is how long after its due base tick's real
  // time the call came.
  pendingLatenessNs_ = calledNs - (startNs_ + due * host::kNanosPerMs);
  latenessNs_.push_back(pendingLatenessNs_);
  ++deliveredWakes_;

  // Every base tick from the first due one up to the one that fires, at which
  // some ticker was due, is a tick dropped.
  pendingDue_.clear();
  std::set<int64_t> dropped;
  for (int i = 0; i < kTickerCount; ++i) {
    const auto t = static_cast<Ticker>(i);
    if (!game_.schedule().enabled(t)) continue;
    pendingDue_.emplace_back(t, game_.schedule().due(t));
    // Each enabled ticker's due times are walked by its period and rounded up to a base tick;
    // every one before the firing tick is dropped. The set counts a tick shared by several tickers
    // once. For example, with a base tick of 10, due 25, period 20 and base 60: 30 and 50 are
    // dropped, and 70 stops the walk.
    for (int64_t d = game_.schedule().due(t); baseOf(d) < base; d += game_.schedule().period(t))
      dropped.insert(baseOf(d));
  }
  droppedBaseTicks_ += static_cast<int64_t>(dropped.size());

  // Only a wake past its due tick competes, ranked by the ms between due and firing; the fired
  // list and nextWakeMs are filled later.
  if (base > due && (!longestLateWake_ || base - due > longestLateWake_->firedAtMs - longestLateWake_->dueMs)) {
    longestLateWake_ = LateWake{due, base, pendingLatenessNs_, static_cast<int64_t>(dropped.size()), {}, 0};
  }
}

void LoopRecorder::afterAdvance() {
  const OwnTime own(*this);
  // Only the advance that just set the longest late wake lists what fired.
  if (pendingBase_ < 0 || !longestLateWake_ || longestLateWake_->firedAtMs != pendingBase_) return;
  // A ticker due by the base tick fired there once: its next due time is one
  // period on from that base tick.
  for (const auto& [ticker, dueBefore] : pendingDue_) {
    // A ticker first due after the firing tick did not fire at this advance.
    if (baseOf(dueBefore) > pendingBase_) continue;
    std::ostringstream line;
    line << tickerName(ticker);
    if (game_.schedule().enabled(ticker)) {
      line << " next " << game_.schedule().due(ticker);
    } else {
      line << " then disabled";
    }
    longestLateWake_->fired.push_back(line.str());
  }
  fillNextWake_ = true;
}

void LoopRecorder::beforePresent() {
  const OwnTime own(*this);
  ++frames_;
  (actorsMove() ? moving_ : still_).frames++;
  // frame_ receives the scene the game shows now and is compared with the previous frame's; the
  // swap keeps it as lastFrame_ without a copy.
  composer_.compose(game_.controls(), 1, frame_);
  // The first frame has nothing to compare with.
  if (frames_ > 1 && frame_ == lastFrame_) ++unchangedFrames_;
  std::swap(frame_, lastFrame_);
}

std::string LoopRecorder::report(int64_t endNs) {
  // Closes the last stretch at the present time, not at endNs.
  chargeTimeSinceLastMark();
  const int64_t elapsedNs = endNs - startNs_;
  // Delivered ticks are the base ticks the model reached minus those dropped.
  const int64_t modelBase = game_.schedule().now() / kBase;

  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(3);
  out << "{\"elapsed_ms\": " << ms(elapsedNs)                                            //
      << ", \"base_ticks_expected\": " << elapsedNs / (kBase * host::kNanosPerMs)        //
      << ", \"base_ticks_delivered\": " << modelBase - droppedBaseTicks_                 //
      << ", \"base_ticks_dropped\": " << droppedBaseTicks_                               //
      << ", \"wakes_with_ticks\": " << deliveredWakes_                                   //
      << ", \"lateness_p50_ms\": " << percentile(latenessNs_, 0.50) / host::kNanosPerMs  //
      << ", \"lateness_p99_ms\": " << percentile(latenessNs_, 0.99) / host::kNanosPerMs  //
      << ", \"lateness_max_ms\": " << percentile(latenessNs_, 1.0) / host::kNanosPerMs   //
      << ", \"moving_s\": " << ms(moving_.wallNs) / 1000                                 //
      << ", \"still_s\": " << ms(still_.wallNs) / 1000                                   //
      << ", \"cpu_moving_pct\": " << percentOf(moving_.cpuNs - moving_.recorderCpuNs, moving_.wallNs)
      << ", \"cpu_still_pct\": " << percentOf(still_.cpuNs - still_.recorderCpuNs, still_.wallNs)
      << ", \"recorder_cpu_pct\": " << percentOf(moving_.recorderCpuNs + still_.recorderCpuNs, elapsedNs)
      << ", \"frames\": " << frames_                     //
      << ", \"frames_moving\": " << moving_.frames       //
      << ", \"frames_still\": " << still_.frames         //
      << ", \"frames_unchanged\": " << unchangedFrames_  //
      << ", \"exposes\": " << exposes_;
  // Present only if some wake came after its due tick.
  if (longestLateWake_) {
    const LateWake& w = *longestLateWake_;
    out << ", \"late_wake\": {\"due_ms\": " << w.dueMs << ", \"fired_at_ms\": " << w.firedAtMs
        << ", \"lateness_ms\": " << ms(w.latenessNs) << ", \"dropped_base_ticks\": " << w.droppedBaseTicks
        << ", \"next_wake_ms\": " << w.nextWakeMs << ", \"fired\": [";
    for (size_t i = 0; i < w.fired.size(); ++i) out << (i ? ", " : "") << '"' << w.fired[i] << '"';
    out << "]}";
  }
  out << "}";
  return out.str();
}

}  // namespace gulpo::bench
