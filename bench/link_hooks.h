// The harness watches the unchanged front-end library through the linker:
// it is linked with --wrap for the two calls below, so that the loop's calls
// reach the recorder first. The game itself is linked without them.
//   FrmGulpo::advance   the loop hands the real clock to the window model
//   SDL_RenderPresent   a frame goes on screen
#pragma once

namespace gulpo::bench {

class LoopRecorder;

// The recorder that the wrapped calls report to, or nullptr for none.
void watchLoop(LoopRecorder* recorder);

}  // namespace gulpo::bench
