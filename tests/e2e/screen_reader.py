#!/usr/bin/python3
# screen_reader.py COMMAND ...: reads a running program over AT-SPI, as a screen reader such as
# Orca does, on the session bus of the environment. Every command waits for what it needs (the
# program may still be starting on a loaded machine) and fails with a message saying what it did
# not find.
#
#   windows PID SECONDS NAME...  waits until the program has a top-level window of each name, then
#                                prints every top-level window
#   text PID SECONDS NAME         waits for an object of that name and writes its text (through
#                                the text interface) to standard output exactly, in UTF-8
#   focused PID SECONDS NAME      waits until the object of that name has the focus and writes its
#                                text, as text does
#   dump PID                      prints every object in the program's tree
#   menu SECONDS                  prints "listening" once the registry knows of it, then waits for
#                                an item of a menu to take the focus and prints every item of
#                                that menu: role, name and the key binding of its first action
#                                (null without one), as Orca reads them
#   watch                         prints every event any program announces, until it is ended;
#                                "listening" first, once the registry knows of the listener
#   announced LOG NAME FILE       succeeds when the events printed by watch into LOG hold the
#                                insertion of FILE's content (UTF-8), exactly, into object NAME
#
# Objects and events are printed one a line as JSON: role, name, description and text (through
# the text interface, null without one); type, role and name of the source, the two details and
# the text carried.
import json
import sys
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    sys.exit("screen_reader.py: " + message)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue  # an application that left while being asked
    return None


def wait_for(seconds, what, find):
    deadline = time.monotonic() + seconds
    while True:
        found = find()
        if found is not None:
            return found
        if time.monotonic() > deadline:
            fail("after %d seconds still no %s" % (seconds, what))
        time.sleep(0.1)


def walk(node, depth=0):
    if node is None:
        return
    if depth > 60:
        fail("the tree is deeper than 60: a cycle?")
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def windows(app):
    return [app.getChildAtIndex(i) for i in range(app.childCount)]


def line(fields):
    return json.dumps(fields, ensure_ascii=False)


def record(node):
    return line({"role": node.getRoleName(), "name": node.name or "",
                 "description": node.description or "", "text": text_of(node)})


def command_windows(pid, seconds, names):
    def all_there():
        app = application(pid)
        if app is None:
            return None
        shown = windows(app)
        have = {w.name for w in shown if w is not None}
        return shown if all(name in have for name in names) else None

    for window in wait_for(seconds, "window named %s" % " and ".join(names), all_there):
        print(record(window))


def command_text(pid, seconds, name):
    def named():
        app = application(pid)
        if app is None:
            return None
        return next((node for node in walk(app) if node.name == name), None)

    node = wait_for(seconds, "object named %r" % name, named)
    text = text_of(node)
    if text is None:
        fail("%r (%s) has no text interface" % (name, node.getRoleName()))
    sys.stdout.buffer.write(text.encode("utf-8", "surrogatepass"))


def command_focused(pid, seconds, name):
    def focused():
        app = application(pid)
        if app is None:
            return None
        return next((node for node in walk(app) if node.name == name and
                     node.getState().contains(pyatspi.STATE_FOCUSED)), None)

    node = wait_for(seconds, "focused object named %r" % name, focused)
    text = text_of(node)
    if text is None:
        fail("%r (%s) has no text interface" % (name, node.getRoleName()))
    sys.stdout.buffer.write(text.encode("utf-8", "surrogatepass"))


def command_dump(pid):
    app = application(pid)
    if app is None:
        fail("no application with process %d" % pid)
    for node in walk(app):
        print(record(node))


def command_menu(seconds):
    problem = []

    def focused(event):
        try:
            if event.detail1 != 1 or event.source.getRoleName() != "menu item":
                return
            menu = event.source.parent
            for i in range(menu.childCount):
                print(item_record(menu.getChildAtIndex(i)), flush=True)
        except Exception as error:
            problem.append("the menu could not be read: %s" % error)
        pyatspi.Registry.stop()

    def too_late():
        problem.append("after %d seconds still no menu item focused" % seconds)
        pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
    GLib.timeout_add_seconds(seconds, too_late)
    print("listening", flush=True)
    pyatspi.Registry.start()
    if problem:
        fail(problem[0])


def item_record(node):
    try:
        action = node.queryAction()
        keys = action.getKeyBinding(0) if action.nActions > 0 else None
    except NotImplementedError:
        keys = None
    return line({"role": node.getRoleName(), "name": node.name or "", "keys": keys})


def command_watch():
    def announced(event):
        try:
            role, name = event.source.getRoleName(), event.source.name
        except Exception:
            role, name = None, None  # the object went away meanwhile
        data = event.any_data if isinstance(event.any_data, str) else None
        print(line({"type": event.type, "role": role, "name": name, "detail1": event.detail1,
                    "detail2": event.detail2, "text": data}), flush=True)

    pyatspi.Registry.registerEventListener(announced, "object", "window", "focus")
    print("listening", flush=True)
    pyatspi.Registry.start()


def command_announced(log, name, expected_file):
    with open(expected_file, encoding="utf-8", newline="") as f:
        expected = f.read()
    with open(log, encoding="utf-8") as f:
        events = [json.loads(line) for line in f if line.startswith("{")]
    if not any(e["type"] == "object:text-changed:insert" and e["name"] == name and
               e["text"] == expected for e in events):
        fail("no insertion of the expected text into %r among %d events" % (name, len(events)))


def main():
    sys.stdout.reconfigure(encoding="utf-8", errors="surrogatepass")
    args = sys.argv[1:]
    if len(args) >= 4 and args[0] == "windows":
        command_windows(int(args[1]), int(args[2]), args[3:])
    elif len(args) == 4 and args[0] == "text":
        command_text(int(args[1]), int(args[2]), args[3])
    elif len(args) == 4 and args[0] == "focused":
        command_focused(int(args[1]), int(args[2]), args[3])
    elif len(args) == 2 and args[0] == "dump":
        command_dump(int(args[1]))
    elif len(args) == 4 and args[0] == "announced":
        command_announced(args[1], args[2], args[3])
    elif len(args) == 2 and args[0] == "menu":
        command_menu(int(args[1]))
    elif args == ["watch"]:
        command_watch()
    else:
        fail("usage: windows PID SECONDS NAME... | text PID SECONDS NAME | "
             "focused PID SECONDS NAME | dump PID | menu SECONDS | watch | announced LOG NAME FILE")


main()
