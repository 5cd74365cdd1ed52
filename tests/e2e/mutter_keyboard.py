#!/usr/bin/python3
"""mutter_keyboard.py FIFO: types into a headless mutter through its remote-desktop D-Bus API.

mutter ends a remote-desktop session when the client that made it leaves the bus, so one process
keeps the session and reads commands, one to a line, from the named pipe:
  key NAME...    presses and releases each key (an X keysym name: Return, Tab, space, Escape)
  type TEXT      types the text, character by character
  ctrl NAME      the key with Control held
Prints "ready" once the session runs, and "done" after each command.
"""
import sys
import time

from gi.repository import Gio, GLib

SERVICE = "org.gnome.Mutter.RemoteDesktop"
KEYSYMS = {"Return": 0xFF0D, "Tab": 0xFF09, "Escape": 0xFF1B, "space": 0x20,
           "Shift_L": 0xFFE1, "Control_L": 0xFFE3, "ISO_Left_Tab": 0xFE20}
DELAY = 0.04


def call(bus, path, interface, method, args=None):
    return bus.call_sync(SERVICE, path, interface, method, args, None,
                         Gio.DBusCallFlags.NONE, 10000, None)


def keysym(bus, session, sym, pressed):
    call(bus, session, SERVICE + ".Session", "NotifyKeyboardKeysym",
         GLib.Variant("(ub)", (sym, pressed)))


def tap(bus, session, sym):
    keysym(bus, session, sym, True)
    time.sleep(DELAY)
    keysym(bus, session, sym, False)
    time.sleep(DELAY)


def character(ch):
    code = ord(ch)
    # Latin-1 keysyms are the characters' own codes; the rest are 0x01000000 plus the code.
    return code if code < 0x100 else 0x01000000 + code


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    session = call(bus, "/org/gnome/Mutter/RemoteDesktop", SERVICE,
                   "CreateSession").unpack()[0]
    call(bus, session, SERVICE + ".Session", "Start")
    # The first key of a session never reaches a client.
    tap(bus, session, KEYSYMS["Shift_L"])
    print("ready", flush=True)
    with open(sys.argv[1], encoding="utf-8") as commands:
        for line in commands:
            verb, _, rest = line.rstrip("\n").partition(" ")
            if verb == "key":
                for name in rest.split():
                    tap(bus, session, KEYSYMS[name])
            elif verb == "type":
                for ch in rest:
                    tap(bus, session, character(ch))
            elif verb == "ctrl":
                keysym(bus, session, KEYSYMS["Control_L"], True)
                time.sleep(DELAY)
                tap(bus, session, character(rest) if len(rest) == 1 else KEYSYMS[rest])
                keysym(bus, session, KEYSYMS["Control_L"], False)
            print("done", flush=True)


if __name__ == "__main__":
    main()
