// The floor of a Wayland present: the least a client can do to show the
// game's own changed areas, and nothing else. A top-level window of the
// game's size with one wl_shm buffer, drawn once; at every frame callback one
// commit that attaches the buffer again and damages the areas the game
// changed in the ticks since the last commit (recorded_areas.h, played over
// and over, at 10 ms a tick). No decorations, no drawing.
//   gulpo-bench-wayland-floor AREAS SECONDS FIRST_TICK
// Prints one JSON line: frames (commits) and areas sent.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "recorded_areas.h"
#include "xdg_shell_protocol.h"

namespace {

constexpr int64_t kTickNs = 10000000;

struct Floor {
  struct wl_compositor* compositor;
  struct wl_shm* shm;
  struct wl_proxy* base;
  struct wl_surface* surface;
  struct wl_buffer* buffer;
  gulpo::bench::RecordedAreas recorded;
  bool configured;
  bool closed;
  int64_t start, end;
  long sentTicks;  // ticks whose areas went out
  long frames, areas;
};

int64_t nowNs() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
}

int fail(const char* why) {
  fprintf(stderr, "gulpo: gulpo-bench-wayland-floor: %s\n", why);
  return 1;
}

void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
  auto* f = static_cast<Floor*>(data);
  (void)version;
  if (strcmp(interface, "wl_compositor") == 0)
    f->compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
  if (strcmp(interface, "wl_shm") == 0)
    f->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  if (strcmp(interface, "xdg_wm_base") == 0)
    f->base = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
}

void globalRemove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}

const struct wl_registry_listener registryListener = {global, globalRemove};

void ping(void* data, struct wl_proxy* base, uint32_t serial) {
  (void)data;
  xdgPong(base, serial);
}

const struct XdgWmBaseListener baseListener = {ping};

void surfaceConfigure(void* data, struct wl_proxy* surface, uint32_t serial) {
  static_cast<Floor*>(data)->configured = true;
  xdgAckConfigure(surface, serial);
}

const struct XdgSurfaceListener surfaceListener = {surfaceConfigure};

void toplevelConfigure(void* data, struct wl_proxy* toplevel, int32_t w, int32_t h, struct wl_array* states) {
  (void)data;
  (void)toplevel;
  (void)w;
  (void)h;
  (void)states;
}

void toplevelClose(void* data, struct wl_proxy* toplevel) {
  (void)toplevel;
  static_cast<Floor*>(data)->closed = true;
}

const struct XdgToplevelListener toplevelListener = {toplevelConfigure, toplevelClose};

void commitFrame(struct Floor* f);

void frameDone(void* data, struct wl_callback* callback, uint32_t time) {
  (void)time;
  wl_callback_destroy(callback);
  commitFrame(static_cast<Floor*>(data));
}

const struct wl_callback_listener frameListener = {frameDone};

// The areas of the ticks since the last commit, one commit, and the next
// frame callback asked for.
void commitFrame(struct Floor* f) {
  const int64_t now = nowNs();
  if (now >= f->end) {
    f->closed = true;
    return;
  }
  const auto due = static_cast<long>((now - f->start) / kTickNs);
  for (; f->sentTicks <= due; ++f->sentTicks) {
    for (const auto* a = f->recorded.begin(f->sentTicks); a != f->recorded.end(f->sentTicks); ++a) {
      wl_surface_damage_buffer(f->surface, a->x, a->y, a->width, a->height);
      ++f->areas;
    }
  }
  wl_surface_attach(f->surface, f->buffer, 0, 0);
  wl_callback_add_listener(wl_surface_frame(f->surface), &frameListener, f);
  wl_surface_commit(f->surface);
  ++f->frames;
}

// A listener struct as libwayland takes it: an array of function pointers.
template <typename Listener>
void (**listener(const Listener* l))(void) {
  return reinterpret_cast<void (**)(void)>(const_cast<Listener*>(l));
}

struct wl_buffer* makeBuffer(struct wl_shm* shm, int width, int height) {
  const int stride = width * 4;
  const auto size = static_cast<size_t>(stride) * static_cast<size_t>(height);
  const int fd = memfd_create("gulpo-bench-floor", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) return nullptr;
  void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) return nullptr;
  auto* pixels = static_cast<uint32_t*>(memory);
  for (size_t i = 0; i < size / 4; ++i) pixels[i] = 0xff202020;
  struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(size));
  struct wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: gulpo-bench-wayland-floor AREAS SECONDS FIRST_TICK\n");
    return 2;
  }
  Floor f{};
  f.recorded = gulpo::bench::readRecordedAreas(argv[1], std::atol(argv[3]));
  struct wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return fail("cannot connect to the Wayland compositor");
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registryListener, &f);
  wl_display_roundtrip(display);
  if (f.compositor == nullptr || f.shm == nullptr || f.base == nullptr)
    return fail("the compositor lacks xdg_wm_base or wl_shm");
  wl_proxy_add_listener(f.base, listener(&baseListener), &f);

  f.surface = wl_compositor_create_surface(f.compositor);
  struct wl_proxy* xdgSurface = xdgGetSurface(f.base, f.surface);
  wl_proxy_add_listener(xdgSurface, listener(&surfaceListener), &f);
  struct wl_proxy* toplevel = xdgGetToplevel(xdgSurface);
  wl_proxy_add_listener(toplevel, listener(&toplevelListener), &f);
  xdgSetTitle(toplevel, "gulpo-bench-wayland-floor");
  wl_surface_commit(f.surface);
  while (!f.configured)
    if (wl_display_dispatch(display) < 0) return fail("the compositor closed the connection");

  f.buffer = makeBuffer(f.shm, f.recorded.windowWidth, f.recorded.windowHeight);
  if (f.buffer == nullptr) return fail("cannot make the shared-memory buffer");
  // The first frame shows the whole window; the ticks count from here.
  f.start = nowNs();
  f.end = f.start + static_cast<int64_t>(std::atof(argv[2]) * 1e9);
  wl_surface_attach(f.surface, f.buffer, 0, 0);
  wl_surface_damage_buffer(f.surface, 0, 0, f.recorded.windowWidth, f.recorded.windowHeight);
  wl_callback_add_listener(wl_surface_frame(f.surface), &frameListener, &f);
  wl_surface_commit(f.surface);
  while (!f.closed)
    if (wl_display_dispatch(display) < 0) return fail("the compositor closed the connection");
  wl_display_disconnect(display);
  std::printf("{\"frames\": %ld, \"areas\": %ld}\n", f.frames, f.areas);
  return 0;
}
