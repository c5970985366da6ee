// The floor of an X11 present: the least a program can do to show the game's
// own changed areas, and nothing else. A window of the game's size, one
// MIT-SHM image, and at every 10-ms tick (absolute deadlines) an
// XShmPutImage of each area the game changed at the same tick of its
// recorded play (recorded_areas.h, played over and over), then one XFlush.
// No drawing, no events read, no reply asked for.
//   gulpo-bench-x11-floor AREAS SECONDS FIRST_TICK
// Prints one JSON line: frames and areas sent.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "recorded_areas.h"

namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;
constexpr int64_t kTickNs = 10'000'000;

int64_t nowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t{ts.tv_sec} * kNanosPerSecond + ts.tv_nsec;
}

void sleepUntil(int64_t deadline) {
  const timespec ts{static_cast<time_t>(deadline / kNanosPerSecond), static_cast<long>(deadline % kNanosPerSecond)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
  }
}

int fail(const char* why) {
  std::fprintf(stderr, "gulpo: gulpo-bench-x11-floor: %s\n", why);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: gulpo-bench-x11-floor AREAS SECONDS FIRST_TICK\n");
    return 2;
  }
  const gulpo::bench::RecordedAreas recorded = gulpo::bench::readRecordedAreas(argv[1], std::atol(argv[3]));
  const auto ticks = static_cast<int64_t>(std::atof(argv[2]) * 100);

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return fail("cannot open the X display");
  if (XShmQueryExtension(display) == False) return fail("the X server has no MIT-SHM");
  const int screen = DefaultScreen(display);
  const auto width = static_cast<unsigned>(recorded.windowWidth);
  const auto height = static_cast<unsigned>(recorded.windowHeight);
  const Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, width, height, 0, 0, BlackPixel(display, screen));
  XSelectInput(display, window, StructureNotifyMask);
  XMapWindow(display, window);
  XEvent event{};
  do XNextEvent(display, &event);
  while (event.type != MapNotify);
  XSelectInput(display, window, NoEventMask);

  XShmSegmentInfo segment{};
  XImage* image =
      XShmCreateImage(display, DefaultVisual(display, screen), static_cast<unsigned>(DefaultDepth(display, screen)),
                      ZPixmap, nullptr, &segment, width, height);
  if (image == nullptr) return fail("XShmCreateImage failed");
  segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
  if (segment.shmid < 0) return fail("shmget failed");
  segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
  segment.readOnly = False;
  if (XShmAttach(display, &segment) == False) return fail("XShmAttach failed");
  XSync(display, False);
  shmctl(segment.shmid, IPC_RMID, nullptr);
  GC gc = XCreateGC(display, window, 0, nullptr);

  int64_t frames = 0;
  int64_t areas = 0;
  int64_t deadline = nowNs();
  for (int64_t tick = 0; tick < ticks; ++tick) {
    deadline += kTickNs;
    sleepUntil(deadline);
    const auto* first = recorded.begin(static_cast<long>(tick));
    const auto* last = recorded.end(static_cast<long>(tick));
    for (const auto* r = first; r != last; ++r) {
      XShmPutImage(display, window, gc, image, r->x, r->y, r->x, r->y, static_cast<unsigned>(r->width),
                   static_cast<unsigned>(r->height), False);
      ++areas;
    }
    if (first != last) {
      XFlush(display);
      ++frames;
    }
  }
  XShmDetach(display, &segment);
  XCloseDisplay(display);
  std::printf("{\"frames\": %lld, \"areas\": %lld}\n", static_cast<long long>(frames), static_cast<long long>(areas));
  return 0;
}
