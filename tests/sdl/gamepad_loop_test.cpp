// A gamepad driving the real loop in this process: SDL's virtual joystick
// stands in for the hardware, a scripted game behind the loop interface
// records what reaches it. Runs on a real X display (ctest starts one), where
// the window has the keyboard focus that SDL wants before it passes on a
// pad's input.
#include <gtest/gtest.h>

#include <dirent.h>

#include <functional>
#include <string>
#include <vector>

#include "app/frm_gulpo.h"
#include "app/loop_interface.h"
#include "sdl/draw/game_window.h"
#include "sdl/draw/painter.h"
#include "sdl/input/gamepad.h"
#include "sdl/loop/real_time_loop.h"
#include "sdl/shell/sdl_session.h"

namespace gulpo::sdl {
namespace {

// Ceiling for the window to get the keyboard focus: a real hang still fails.
constexpr int64_t kFocusCeilingMs = 10'000;
// Between two steps: each lands on a wake of its own.
constexpr int64_t kStepMs = 30;

// A game that plays nothing: it runs a script of pad actions, one every
// kStepMs (or at the next wake, when late) once the window has the focus, records every key that reaches it
// and ends after the last step.
class ScriptedGame final : public LoopInterface {
 public:
  explicit ScriptedGame(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {}

  int64_t nextDue() const override {
    // The loop asks once a wake, before it waits.
    stepThisWake_ = true;
    if (ended_) return -1;
    return (started_ < 0 ? now_ : started_ + static_cast<int64_t>(next_ + 1) * kStepMs) + TickerFacility::kBaseTick;
  }
  void advance(int64_t until, CatchUp) override {
    now_ = until;
    if (started_ < 0) {
      if (SDL_GetKeyboardFocus() == nullptr) {
        if (until > kFocusCeilingMs) ended_ = timedOut_ = true;
        return;
      }
      started_ = until;
    }
    // One step a wake, however late the wake: each step's keys come in
    // before the next step, and the last step's before the end. The loop
    // also catches up before each key it delivers; on a busy machine that
    // may be a step's time later, but it is the same wake.
    if (!stepThisWake_ || started_ + static_cast<int64_t>(next_ + 1) * kStepMs > until) return;
    stepThisWake_ = false;
    if (next_ < steps_.size()) {
      keysBefore_.push_back(keys_.size());
      steps_[next_]();
    } else {
      ended_ = true;
    }
    ++next_;
  }
  void key(KeyPress press) override { keys_.push_back(press.code); }
  void close() override { ended_ = true; }
  bool ended() const override { return ended_; }
  const Controls& controls() const override { return shown_.controls(); }
  const TickerFacility& schedule() const override { return shown_.schedule(); }

  // The keys that arrived after each step, step by step.
  std::vector<std::vector<uint16_t>> keysByStep() const {
    std::vector<std::vector<uint16_t>> byStep;
    for (size_t i = 0; i < keysBefore_.size(); ++i) {
      const size_t end = i + 1 < keysBefore_.size() ? keysBefore_[i + 1] : keys_.size();
      byStep.emplace_back(keys_.begin() + static_cast<std::ptrdiff_t>(keysBefore_[i]),
                          keys_.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return byStep;
  }
  bool timedOut() const { return timedOut_; }

 private:
  FrmGulpo shown_{1};  // only drawn, never advanced
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
  int64_t now_ = 0;
  int64_t started_ = -1;
  bool ended_ = false;
  bool timedOut_ = false;
  mutable bool stepThisWake_ = false;
  std::vector<uint16_t> keys_;
  std::vector<size_t> keysBefore_;
};

int threadCount() {
  int count = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* entry = readdir(tasks)) count += entry->d_name[0] != '.';
    closedir(tasks);
  }
  return count;
}

class GamepadLoop : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError(); }
  void TearDown() override {
    if (pad_ != nullptr) SDL_JoystickClose(pad_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }

  // A pad with the standard controller's buttons and axes plugged in.
  void plugIn() {
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index_, 0) << SDL_GetError();
    pad_ = SDL_JoystickOpen(index_);
    ASSERT_NE(pad_, nullptr) << SDL_GetError();
  }
  std::function<void()> button(SDL_GameControllerButton b, bool down) {
    return [this, b, down] { SDL_JoystickSetVirtualButton(pad_, b, down ? 1 : 0); };
  }
  std::function<void()> axis(SDL_GameControllerAxis a, int value) {
    return [this, a, value] { SDL_JoystickSetVirtualAxis(pad_, a, static_cast<Sint16>(value)); };
  }
  std::function<void()> unplug() {
    return [this] {
      SDL_JoystickClose(pad_);
      pad_ = nullptr;
      SDL_JoystickDetachVirtual(index_);
      index_ = -1;
    };
  }
  std::function<void()> keyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    return [key, mod] {
      SDL_Event event{};
      event.type = SDL_KEYDOWN;
      event.key.state = SDL_PRESSED;
      event.key.windowID = SDL_GetWindowID(SDL_GetKeyboardFocus());
      event.key.keysym.sym = key;
      event.key.keysym.mod = mod;
      SDL_PushEvent(&event);
    };
  }

  // Runs the loop over the script; the keys each step gave.
  std::vector<std::vector<uint16_t>> play(std::vector<std::function<void()>> steps) {
    ScriptedGame game(std::move(steps));
    GameWindow window(1);
    Painter painter(window);
    painter.beforeFirstPresent([&window] { window.showDrawn(); });
    RealTimeLoop loop(game, window, painter);
    loop.run();
    EXPECT_FALSE(game.timedOut()) << "the window never got the keyboard focus";
    return game.keysByStep();
  }

  SdlSession session_;
  int index_ = -1;
  SDL_Joystick* pad_ = nullptr;
};

using Keys = std::vector<std::vector<uint16_t>>;

TEST_F(GamepadLoop, DpadStickAndBackGiveTheKeyCodes) {
  plugIn();
  const Keys keys = play({
      button(SDL_CONTROLLER_BUTTON_DPAD_UP, true),     // 0
      button(SDL_CONTROLLER_BUTTON_DPAD_UP, false),    // 1
      button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true),  // 2
      button(SDL_CONTROLLER_BUTTON_DPAD_UP, true),     // 3: a diagonal, up came last
      button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false),
      button(SDL_CONTROLLER_BUTTON_DPAD_UP, false),
      axis(SDL_CONTROLLER_AXIS_LEFTX, 16000),   // 6: inside the dead zone
      axis(SDL_CONTROLLER_AXIS_LEFTX, 20000),   // 7: past half its travel
      axis(SDL_CONTROLLER_AXIS_LEFTX, 14000),   // 8: above 40 %, still held
      axis(SDL_CONTROLLER_AXIS_LEFTX, 30000),   // 9: no second press
      axis(SDL_CONTROLLER_AXIS_LEFTX, 13000),   // 10: let go
      axis(SDL_CONTROLLER_AXIS_LEFTY, -32768),  // 11
      axis(SDL_CONTROLLER_AXIS_LEFTY, 0),
      button(SDL_CONTROLLER_BUTTON_A, true),  // 13: nothing else is mapped
      button(SDL_CONTROLLER_BUTTON_START, true),
      axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767),
      axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767),
      button(SDL_CONTROLLER_BUTTON_BACK, true),  // 17
      button(SDL_CONTROLLER_BUTTON_BACK, false),
  });
  const Keys expected{{kVkUp}, {},      {kVkRight}, {kVkUp}, {}, {}, {}, {kVkRight},  {}, {},
                      {},      {kVkUp}, {},         {},      {}, {}, {}, {kVkEscape}, {}};
  EXPECT_EQ(keys, expected);
}

// Unplugging mid-game, with a direction held, presses nothing; the keyboard
// goes on as before, and the keys that switch fullscreen never reach the game.
TEST_F(GamepadLoop, UnpluggingChangesNothingElse) {
  plugIn();
  const Keys keys = play({
      button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true),
      unplug(),
      keyDown(SDLK_LEFT),
      keyDown(SDLK_F11),
      keyDown(SDLK_RETURN, KMOD_LALT),
      keyDown(SDLK_RETURN),
  });
  const Keys expected{{kVkDown}, {}, {kVkLeft}, {}, {}, {kVkReturn}};
  EXPECT_EQ(keys, expected);
}

// A pad plugged in mid-game works from then on; before it, nothing waits for one.
TEST_F(GamepadLoop, PluggedInMidGame) {
  const Keys keys = play({
      keyDown(SDLK_UP), [this] { plugIn(); }, button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true),
      button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false),
      keyDown(SDLK_DOWN),  // the keyboard as before, beside the pad
  });
  const Keys expected{{kVkUp}, {}, {kVkLeft}, {}, {kVkDown}};
  EXPECT_EQ(keys, expected);
}

// With no pad, the game-controller part starts no thread of its own.
TEST(Gamepads, NoThreadWithoutAPad) {
  SdlSession session;
  const int before = threadCount();
  Gamepads pads;
  pads.start();
  EXPECT_FALSE(pads.any());
  EXPECT_EQ(threadCount(), before);
}

}  // namespace
}  // namespace gulpo::sdl
