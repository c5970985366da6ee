// The frames the loop shows are seen through the linker: the harness is
// linked with --wrap=SDL_RenderPresent, so that the painter's call reaches the
// recorder first. The game itself is linked without it. (The loop's advances
// are seen through the loop interface: see watched_game.h.)
#pragma once

namespace gulpo::bench {

class LoopRecorder;

// The recorder that the wrapped call reports to, or nullptr for none.
void watchFrames(LoopRecorder* recorder);

}  // namespace gulpo::bench
