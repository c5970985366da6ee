"""The commits of the game's window surfaces, read from its WAYLAND_DEBUG log:
for each, the surface, the size of the buffer it holds, whether the commit
attached a buffer of another size, and the pixels it damaged (the union of
its damage rectangles, in buffer pixels, cut to the buffer), and of those
the ones the compositor redraws: a surface's damage under an opaque
subsurface is hidden, and weston leaves it out."""
import re
from dataclasses import dataclass

REQUEST = re.compile(r"\]\s+->\s+(\w+)@(\d+)\.(\w+)\((.*)\)\s*$")
OBJECT = re.compile(r"(\w+)@(\d+)")


@dataclass
class Commit:
    surface: int
    toplevel: bool  # the toplevel's own surface, or else one of its subsurfaces
    size: tuple  # the buffer's (width, height) in pixels
    resized: bool  # the commit attached a buffer of another size than before (or the first)
    damaged: int  # pixels
    shown: int  # of those, the pixels that no opaque subsurface covers: what the compositor redraws


def union_area(rects):
    """Pixels covered by (x, y, w, h) rectangles, overlaps counted once."""
    xs = sorted({x for r in rects for x in (r[0], r[0] + r[2])})
    area = 0
    for left, right in zip(xs, xs[1:]):
        spans = sorted((r[1], r[1] + r[3]) for r in rects if r[0] <= left and r[0] + r[2] >= right)
        covered, top = 0, None
        for start, end in spans:
            if top is None or start > top:
                covered += end - start
                top = end
            elif end > top:
                covered += end - top
                top = end
        area += covered * (right - left)
    return area


def intersect(a, b):
    left, top = max(a[0], b[0]), max(a[1], b[1])
    right, bottom = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return (left, top, right - left, bottom - top) if right > left and bottom > top else None


def _ints(args):
    return [int(a) for a in args.split(", ") if re.fullmatch(r"-?\d+", a)]


def window_commits(log):
    """The commits of the toplevel's surface and of its subsurfaces, in order."""
    requests = [(found.group(1), int(found.group(2)), found.group(3), found.group(4))
                for found in map(REQUEST.search, log.splitlines()) if found]
    # Subsurfaces may be made before their parent takes its role.
    toplevels = {int(OBJECT.findall(args)[1][1]) for kind, _, request, args in requests
                 if kind == "xdg_wm_base" and request == "get_xdg_surface"}
    subsurfaces = {}  # wl_subsurface -> its surface, of the toplevel's
    for kind, _, request, args in requests:
        if kind == "wl_subcompositor" and request == "get_subsurface":
            objects = OBJECT.findall(args)
            if int(objects[2][1]) in toplevels:
                subsurfaces[int(objects[0][1])] = int(objects[1][1])
    children = set(subsurfaces.values())
    buffer_sizes, scales, regions, opaque, places = {}, {}, {}, {}, {}
    pending = {}  # surface -> (attached buffer size or None, [damage rects in buffer pixels])
    current = {}  # surface -> buffer size it holds
    commits = []

    def covered(rects, scale):
        """Of `rects` (a toplevel's buffer pixels), the pixels under opaque subsurfaces."""
        under = []
        for child in children:
            x, y = places.get(child, (0, 0))
            for ox, oy, ow, oh in opaque.get(child, []):
                cover = ((ox + x) * scale, (oy + y) * scale, ow * scale, oh * scale)
                under += [part for part in (intersect(rect, cover) for rect in rects) if part]
        return union_area(under)

    for kind, number, request, args in requests:
        objects = [(name, int(n)) for name, n in OBJECT.findall(args)]
        if kind == "wl_shm_pool" and request == "create_buffer":
            numbers = _ints(args.split(", ", 1)[1])
            buffer_sizes[objects[0][1]] = (numbers[1], numbers[2])
        elif kind == "wl_compositor" and request == "create_region":
            regions[objects[0][1]] = []
        elif kind == "wl_region" and request == "add":
            regions.setdefault(number, []).append(tuple(_ints(args)))
        elif kind == "wl_subsurface" and request == "set_position" and number in subsurfaces:
            places[subsurfaces[number]] = tuple(_ints(args))
        elif kind != "wl_surface" or number not in toplevels | children:
            continue
        elif request == "set_opaque_region":
            opaque[number] = list(regions.get(objects[0][1], [])) if objects else []
        elif request == "set_buffer_scale":
            scales[number] = _ints(args)[0]
        elif request == "attach":
            size = buffer_sizes.get(objects[0][1]) if objects else (0, 0)
            pending.setdefault(number, [None, []])[0] = size
        elif request in ("damage", "damage_buffer"):
            x, y, w, h = _ints(args)
            scale = scales.get(number, 1) if request == "damage" else 1
            pending.setdefault(number, [None, []])[1].append((x * scale, y * scale, w * scale, h * scale))
        elif request == "commit":
            attached, rects = pending.pop(number, [None, []])
            before = current.get(number)
            if attached is not None:
                current[number] = attached
            size = current.get(number, (0, 0))
            cut = [part for part in (intersect(rect, (0, 0) + size) for rect in rects) if part]
            damaged = union_area(cut)
            shown = damaged - covered(cut, scales.get(number, 1)) if number in toplevels else damaged
            commits.append(Commit(number, number in toplevels, size, attached is not None and attached != before,
                                  damaged, shown))
    return commits


def frame_commits(log):
    """The commits that show the game: the toplevel's surface's (SDL's) and
    the busiest subsurface's (the frames), leaving out the title bar's."""
    commits = window_commits(log)
    counts = {}
    for commit in commits:
        if not commit.toplevel:
            counts[commit.surface] = counts.get(commit.surface, 0) + 1
    # The title bar's surfaces commit a few times, at its changes only.
    frames = max(counts, key=counts.get) if counts and max(counts.values()) >= 10 else None
    return [c for c in commits if c.toplevel or c.surface == frames]


def unshown_title_bar_commits(log, frames_after=5):
    """Commits of the title bar's surfaces (synchronised subsurfaces of the
    toplevel's, shown only with its next commit) after which the game sent
    `frames_after` frames or more without that commit."""
    commits = window_commits(log)
    frames = {c.surface for c in frame_commits(log) if not c.toplevel}
    waiting, unshown = None, 0  # frames sent since the oldest title bar commit not yet shown
    for c in commits:
        if c.toplevel:
            waiting = None
        elif c.surface in frames:
            if waiting is not None:
                waiting += 1
                if waiting == frames_after:
                    unshown += 1
        elif waiting is None:
            waiting = 0
    return unshown
