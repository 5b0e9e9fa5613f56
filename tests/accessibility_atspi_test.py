#!/usr/bin/python3
"""The window as a screen reader meets it, through AT-SPI, driven by real keys.

Run by accessibility_atspi_test.sh on a private X server and D-Bus session
with the window already open. Types a colour, copies the code with the
keyboard, reads its details through the focus key, changes the print
condition and the rendering from its menu, and checks the names,
descriptions, announcements and the clipboard on the way. Prints what failed
and exits 1.
"""
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

LETTERS = ["C, cyan ink", "M, magenta ink", "Y, yellow ink", "K, black ink"]
FIELD = (Atspi.Role.TEXT, Atspi.Role.ENTRY)  # newer Qt calls a one-line field an entry
heard = []  # what the window announced, in order
focus = []  # what took the focus, in order (menus are not in the tree)


def hear(message):
    if not heard or heard[-1] != message:  # one event may reach us as two types
        heard.append(message)


def on_event(event):
    if event.type.startswith("object:announcement"):
        hear(str(event.any_data))
    elif event.type.startswith("object:state-changed:focused"):
        if event.detail1:
            focus.append(event.source)
    elif event.detail1 and event.source.get_role() == Atspi.Role.NOTIFICATION:
        hear(event.source.get_name())  # Qt 6.4: an announcement is a notification that shows


# Qt hears of each listener through the registry, in order and some time
# later; the focus listener comes last, so once a focus change reaches us
# (see below) Qt sends every kind of event this test waits for.
listener = Atspi.EventListener.new(on_event)
listener.register("object:announcement")
listener.register("object:state-changed:showing")
listener.register("object:state-changed:focused")


def pump(seconds=0.05):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(what, condition, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump()
        try:
            if condition():
                return
        except GLib.Error:
            pass  # an object went away while it was read
    fail(what)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    print("announced: %r" % heard, file=sys.stderr)
    sys.exit(1)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "60", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


def clipboard():
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard"],
                            capture_output=True, text=True, timeout=10)
    return result.stdout


def set_clipboard(text):
    # xclip stays in the background, holding the text, until the window takes it over.
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text, text=True,
                   check=True, timeout=10)


def application():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "huebox":
            return app
    return None


def everything(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from everything(child)


def find_all(roles, showing_only=True):
    roles = roles if isinstance(roles, tuple) else (roles,)
    found = []
    for node in everything(app):
        if node.get_role() not in roles:
            continue
        if showing_only and not node.get_state_set().contains(Atspi.StateType.SHOWING):
            continue
        found.append(node)
    return found


def focused():
    if focus:
        return focus[-1]
    for node in everything(app):
        if node.get_state_set().contains(Atspi.StateType.FOCUSED):
            return node
    return None


def focused_is(roles, name):
    roles = roles if isinstance(roles, tuple) else (roles,)
    node = focused()
    return node is not None and node.get_role() in roles and node.get_name() == name


def code():
    labels = [label for label in find_all(Atspi.Role.LABEL)
              if label.get_name() not in LETTERS
              and label.get_parent().get_role() != Atspi.Role.TOOL_TIP]
    for label in labels:
        if label.get_parent().get_name() == "":  # in the window, not in its tooltip
            return label
    fail("no code label among %r" % [label.get_name() for label in labels])


def expect(what, actual, expected):
    if actual != expected:
        fail("%s: %r, expected %r" % (what, actual, expected))


def details_showing():
    return any(tip.get_state_set().contains(Atspi.StateType.SHOWING)
               for tip in find_all(Atspi.Role.TOOL_TIP, showing_only=False))


app = None
end = time.monotonic() + 20
while app is None and time.monotonic() < end:
    app = application()
    pump(0.2)
if app is None:
    fail("huebox never appeared on the accessibility bus")
wait_for("the window's frame", lambda: find_all(Atspi.Role.FRAME)[0].get_name() == "Huebox")

# The letters speak as inks, the fields are named by them, the code says
# what is missing.
expect("letters", sorted(label.get_name() for label in find_all(Atspi.Role.LABEL)
                         if len(label.get_name()) > 1 and not label.get_name().startswith(("#", "No "))),
       sorted(LETTERS))
expect("fields", [field.get_name() for field in find_all(FIELD)], LETTERS)
expect("the code at start", code().get_name(),
       "No colour yet: C, M, Y and K are empty. "
       "Type the inks, or paste a colour code with Ctrl+V for its inks.")
expect("the code's description at start", code().get_description(), "HTML colour code")


# Qt reads the listeners already registered and only then subscribes to news
# of new ones: a listener registered in between goes unheard until the next
# news. So if no focus change arrives, the focus listener is registered anew.
focus_tries = []


def focus_change_reaches_us():
    if focus_tries:
        listener.deregister("object:state-changed:focused")
        listener.register("object:state-changed:focused")
    focus_tries.append(True)
    key("Tab", "shift+Tab")
    pump(0.5)
    return bool(focus)


wait_for("a focus change reaching the test", focus_change_reaches_us, seconds=30)
wait_for("the focus at start", lambda: focused_is(FIELD, LETTERS[0]))

# Typing a colour: the code is announced as it changes.
for value in ["20", "40", "60"]:
    type_text(value)
    key("Tab")
type_text("10")
wait_for("the code after typing", lambda: code().get_name() == "#b88a5c")
wait_for("the new code announced", lambda: heard and heard[-1] == "#b88a5c")

# The keyboard copy, from a field.
key("ctrl+shift+c")
wait_for("Ctrl+Shift+C copying the code", lambda: clipboard() == "#b88a5c")
wait_for("the copy announced", lambda: heard[-1] == "Copied #b88a5c")
wait_for("the focus after the copy", lambda: focused_is(FIELD, LETTERS[3]))

# The focus key: the code, read with its details, which show beside it.
key("F6")
wait_for("the focus on the code", lambda: focused() is not None
         and focused().get_name().startswith("#b88a5c on screen, rgb(184, 138, 92); contrast "))
description = code().get_description()
if "#c5986c as printed on coated paper (FOGRA39)" not in description:
    fail("the code's description lacks the printed colour: %r" % description)
wait_for("the details showing for the focus", details_showing)
key("Escape")
wait_for("Escape closing the details", lambda: not details_showing())
set_clipboard("before")
key("ctrl+c")
wait_for("Ctrl+C on the focused code copying it", lambda: clipboard() == "#b88a5c")

# Its menu from the keyboard opens on its first entry; the last entry is
# the rendering, the one before it the print condition; its second choice is
# uncoated paper. The details come back with it.
key("shift+F10")
wait_for("the code's menu", lambda: focused_is(Atspi.Role.MENU_ITEM, "Copy"))
key("Up")
wait_for("the rendering entry", lambda: "Rendering" in focused().get_name())
key("Up")
wait_for("the print condition entry", lambda: "condition" in focused().get_name())
key("Return")
wait_for("the print conditions", lambda: "FOGRA39" in focused().get_name())
key("Down")
wait_for("uncoated paper", lambda: "FOGRA29" in focused().get_name())
key("Return")
wait_for("the details on uncoated paper",
         lambda: "as printed on uncoated paper (FOGRA29)" in code().get_description())
wait_for("the focus back on the code", lambda: focused().get_role() == Atspi.Role.LABEL
         and "uncoated paper (FOGRA29)" in focused().get_name())

# The rendering's third choice simulates the paper; the details say so.
key("shift+F10")
wait_for("the code's menu again", lambda: focused_is(Atspi.Role.MENU_ITEM, "Copy"))
key("Up")
wait_for("the rendering entry again", lambda: "Rendering" in focused().get_name())
key("Return")
wait_for("the renderings", lambda: "Relative colorimetric" in focused().get_name())
key("Down")
key("Down")
wait_for("the paper simulated", lambda: "Paper simulated" in focused().get_name())
key("Return")
wait_for("the details with the paper simulated",
         lambda: "as printed on uncoated paper (FOGRA29) with the paper simulated"
         in code().get_description())

# Tab goes back into the chain.
key("Tab")
wait_for("Tab from the code to the first field", lambda: focused_is(FIELD, LETTERS[0]))

# The field's own menu: each entry named without its key.
key("Menu")
key("Down")
wait_for("the field's menu", lambda: focused_is(Atspi.Role.MENU_ITEM, "Undo"))
menu = focused().get_parent()
names = [menu.get_child_at_index(i).get_name() for i in range(menu.get_child_count())]
if "Select All" not in names or any("\t" in name or "Ctrl" in name for name in names):
    fail("field menu entries carry their keys in their names: %r" % names)
key("Escape")
wait_for("the field again", lambda: focused_is(FIELD, LETTERS[0]))

# Emptying a field: the placeholder says why.
key("ctrl+a", "BackSpace")
wait_for("the placeholder's name", lambda: code().get_name() == "No colour yet: C is empty.")
wait_for("the placeholder announced", lambda: heard[-1] == "No colour yet: C is empty.")
print("accessibility through AT-SPI: all checks passed; announced %r; the focus listener "
      "registered %d time(s)" % (heard, len(focus_tries)))
