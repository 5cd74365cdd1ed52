#!/usr/bin/python3
# screen_reader.py COMMAND ...: reads a running program over AT-SPI, as a screen reader such as
# Orca does, on the session bus of the environment. Every command waits for what it needs (the
# program may still be starting on a loaded machine) and fails with a message saying what it did
# not find.
#
#   windows PID SECONDS NAME...  waits until the program has a top-level window of each name, then
#                                prints "role<TAB>name" of every top-level window
#   text PID SECONDS NAME         waits for an object of that name and writes its text (through
#                                the text interface) to standard output exactly, in UTF-8
#   dump PID                      prints role, name, description and text of every object in the
#                                program's tree, one record of four lines each
#   watch                         prints each text change any program announces, as one JSON
#                                object a line, until it is ended; "listening" first, once the
#                                registry knows of the listener
import json
import sys
import time

import pyatspi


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


def command_windows(pid, seconds, names):
    def all_there():
        app = application(pid)
        if app is None:
            return None
        shown = windows(app)
        have = {w.name for w in shown if w is not None}
        return shown if all(name in have for name in names) else None

    for window in wait_for(seconds, "window named %s" % " and ".join(names), all_there):
        print("%s\t%s" % (window.getRoleName(), window.name))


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


def command_dump(pid):
    app = application(pid)
    if app is None:
        fail("no application with process %d" % pid)
    out = sys.stdout.buffer
    for node in walk(app):
        text = text_of(node)
        for field in (node.getRoleName(), node.name or "", node.description or "",
                      "" if text is None else text):
            out.write(field.encode("utf-8", "surrogatepass") + b"\n")


def command_watch():
    def changed(event):
        record = {"type": event.type, "role": event.source.getRoleName(),
                  "name": event.source.name, "start": event.detail1, "length": event.detail2,
                  "text": event.any_data if isinstance(event.any_data, str) else None}
        print(json.dumps(record), flush=True)

    pyatspi.Registry.registerEventListener(changed, "object:text-changed")
    print("listening", flush=True)
    pyatspi.Registry.start()


def main():
    args = sys.argv[1:]
    if len(args) >= 4 and args[0] == "windows":
        command_windows(int(args[1]), int(args[2]), args[3:])
    elif len(args) == 4 and args[0] == "text":
        command_text(int(args[1]), int(args[2]), args[3])
    elif len(args) == 2 and args[0] == "dump":
        command_dump(int(args[1]))
    elif args == ["watch"]:
        command_watch()
    else:
        fail("usage: windows PID SECONDS NAME... | text PID SECONDS NAME | dump PID | watch")


main()
