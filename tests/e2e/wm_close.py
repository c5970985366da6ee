"""Clicks a window's close box the way a window manager does: a WM_PROTOCOLS
client message carrying WM_DELETE_WINDOW. (xdotool's windowclose destroys the
window instead, which is not what a user's click does.)

Usage as a program: wm_close.py DISPLAY WINDOW_ID
"""
import sys

from Xlib import X, display, protocol


def send_delete_window(disp, window_id):
    window = disp.create_resource_object("window", window_id)
    message = protocol.event.ClientMessage(
        window=window,
        client_type=disp.intern_atom("WM_PROTOCOLS"),
        data=(32, [disp.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]),
    )
    window.send_event(message, event_mask=X.NoEventMask)
    disp.flush()


if __name__ == "__main__":
    d = display.Display(sys.argv[1])
    send_delete_window(d, int(sys.argv[2], 0))
    d.close()
