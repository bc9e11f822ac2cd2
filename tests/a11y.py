#!/usr/bin/python3
"""Reads what a screen reader reads of the running game, through the accessibility bus.

    a11y.py showing       one line per control on the screen: role, name and text, tab-separated
    a11y.py focused       the control with the keyboard focus: role and name, tab-separated
    a11y.py press TITLE   does the press action of the window with that title, as a screen
                          reader does when its user activates the window
    a11y.py type NAME TEXT  puts TEXT into the text box on the screen named NAME
    a11y.py click NAME [WINDOW]  does the press action of the button on the screen named NAME
                          (in the window with the title WINDOW)
    a11y.py named SECONDS NAME...  listens, as a screen reader does, until a control of the game
                          has been given each NAME, or the seconds are over; prints "listening"
                          once it listens, and afterwards the names it is still waiting for
"""
import sys
import time

import pyatspi


def game():
    for _ in range(100):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "vorlan-cup":
                return app
        time.sleep(0.1)
    sys.exit("the game is not on the accessibility bus")


def role_of(node):
    # AT-SPI names this role "push button" up to Debian 12 and "button" after it.
    if node.getRole() == pyatspi.ROLE_PUSH_BUTTON:
        return "push button"
    return node.getRoleName()


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


def is_showing(node):
    return node is not None and pyatspi.STATE_SHOWING in node.getState().getStates()


def showing(node, out):
    if is_showing(node):
        out.append("\t".join([role_of(node), node.name or "", text_of(node)]))
        for child in node:
            showing(child, out)


def find(node, test):
    """The first control on the screen, in or below node, that passes test."""
    if not is_showing(node):
        return None
    if test(node):
        return node
    for child in node:
        found = find(child, test)
        if found is not None:
            return found
    return None


def do_press(node, what):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i).lower() in ("press", "click"):
            actions.doAction(i)
            return
    sys.exit("%s offers no press action" % what)


def window_or_control(title, role=None, name=None):
    """The window with the title (any, where it is None), or the control in it."""
    for _ in range(100):
        for window in game():
            if window is None or title not in (None, window.name):
                continue
            if role is None:
                return window
            found = find(window, lambda node: role_of(node) == role and node.name == name)
            if found is not None:
                return found
        time.sleep(0.1)
    sys.exit("no %s %r on the screen" % (role or "window", name or title))


def named(seconds, names):
    from gi.repository import GLib

    waiting = set(names)

    def heard(event):
        waiting.discard(event.source.name if event.source is not None else None)
        if not waiting:
            pyatspi.Registry.stop()

    # Registering asks the registry, which tells the game, before this goes on: what the game
    # does from here on is heard.
    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name")
    GLib.timeout_add(int(float(seconds) * 1000), pyatspi.Registry.stop)
    print("listening", flush=True)
    pyatspi.Registry.start()
    print("\n".join(sorted(waiting)), flush=True)
    sys.exit(1 if waiting else 0)


def main():
    if sys.argv[1:] == ["showing"]:
        lines = []
        for window in game():
            showing(window, lines)
        print("\n".join(lines))
    elif sys.argv[1:] == ["focused"]:
        for window in game():
            node = find(window, lambda node: pyatspi.STATE_FOCUSED in node.getState().getStates())
            if node is not None:
                print("\t".join([role_of(node), node.name or ""]))
    elif len(sys.argv) == 3 and sys.argv[1] == "press":
        do_press(window_or_control(sys.argv[2]), "the window %r" % sys.argv[2])
    elif len(sys.argv) == 4 and sys.argv[1] == "type":
        control = window_or_control(None, "text", sys.argv[2])
        control.queryEditableText().setTextContents(sys.argv[3])
    elif len(sys.argv) in (3, 4) and sys.argv[1] == "click":
        title = sys.argv[3] if len(sys.argv) == 4 else None
        button = window_or_control(title, "push button", sys.argv[2])
        do_press(button, "the button %r" % sys.argv[2])
    elif len(sys.argv) >= 4 and sys.argv[1] == "named":
        named(sys.argv[2], sys.argv[3:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
