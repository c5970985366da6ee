"""A window manager reduced to what the game's fit on screen depends on: it
reports the frame it would put around a window (_NET_FRAME_EXTENTS, asked
for before the window is shown through _NET_REQUEST_FRAME_EXTENTS), a work
area (_NET_WORKAREA), maps the windows it is asked to and may force them to
a size of its own (at the screen's top-left corner). It draws no frame.

Usage: fake_wm.py DISPLAY LEFT,RIGHT,TOP,BOTTOM [--no-frame-requests] [--workarea-height H] [--force WxH]
Prints "ready" once it manages the screen.
"""
import argparse
import sys

from Xlib import X, Xatom, display


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("display")
    parser.add_argument("extents")
    parser.add_argument("--no-frame-requests", action="store_true")
    parser.add_argument("--workarea-height", type=int)
    parser.add_argument("--force")
    args = parser.parse_args(argv[1:])
    extents = [int(v) for v in args.extents.split(",")]
    forced = tuple(int(v) for v in args.force.split("x")) if args.force else None

    x = display.Display(args.display)
    screen = x.screen()
    root = screen.root
    atom = x.intern_atom
    root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    check = root.create_window(-10, -10, 1, 1, 0, screen.root_depth)
    check.change_property(atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32, [check.id])
    check.change_property(atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, b"fake_wm")
    root.change_property(atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32, [check.id])
    supported = [atom("_NET_FRAME_EXTENTS"), atom("_NET_WORKAREA")]
    if not args.no_frame_requests:
        supported.append(atom("_NET_REQUEST_FRAME_EXTENTS"))
    root.change_property(atom("_NET_SUPPORTED"), Xatom.ATOM, 32, supported)
    height = args.workarea_height or screen.height_in_pixels
    root.change_property(atom("_NET_WORKAREA"), Xatom.CARDINAL, 32, [0, 0, screen.width_in_pixels, height])
    x.sync()
    print("ready", flush=True)

    def set_extents(window):
        window.change_property(atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL, 32, extents)

    while True:
        event = x.next_event()
        if event.type == X.ClientMessage and event.client_type == atom("_NET_REQUEST_FRAME_EXTENTS"):
            if not args.no_frame_requests:
                set_extents(event.window)
        elif event.type == X.MapRequest:
            set_extents(event.window)
            if forced:
                event.window.configure(x=0, y=0, width=forced[0], height=forced[1])
            event.window.map()
        elif event.type == X.ConfigureRequest:
            changes = {}
            for name, flag in (("x", X.CWX), ("y", X.CWY), ("width", X.CWWidth), ("height", X.CWHeight)):
                if event.value_mask & flag:
                    changes[name] = getattr(event, name)
            if forced:
                changes.update(x=0, y=0, width=forced[0], height=forced[1])
            if changes:
                event.window.configure(**changes)
        x.flush()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
