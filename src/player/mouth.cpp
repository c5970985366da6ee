#include "player/mouth.h"

#include "player/pictures.h"
#include "window/window_record.h"

namespace gulpo {

namespace {
constexpr int32_t kOpenAt = 20;  // the count wraps to -20 as the mouth opens
constexpr int32_t kCloseAt = 0;
}  // namespace

void tmrBoucheTick(WindowRecord& w) {
  GameState& s = w.state;
  s.MouthCount += 1;
  // The picture is that of the heading current now, whatever it was at the last change.
  if (playerHolder(w.ui, s.Direction, true) == nullptr) return;
  if (s.MouthCount == kOpenAt) {
    s.MouthCount = -kOpenAt;
    copyPicture(w.ui.imgGulpo, *playerHolder(w.ui, s.Direction, true));
  } else if (s.MouthCount == kCloseAt) {
    copyPicture(w.ui.imgGulpo, *playerHolder(w.ui, s.Direction, false));
  }
}

}  // namespace gulpo
