"""What a screen reader hears of both windows, over the real accessibility bus.

The program runs under Xvfb with openbox, on a private D-Bus session with the
AT-SPI registry, accessibility on. The test listens to the focus events as a
screen reader does, moves the focus with real Tab key presses (xdotool), and
checks at each of the 16 focus stops the name that is announced: the focused
node's name, or the label it is labelled by. It also checks the result
fields' descriptions, the help text box's name, and that under a real window
manager maximising the fixed-size window does nothing.

Usage: atspi_test.py PROGRAM
"""

import os
import sys
import unittest

import stacks

# The focus stops in Tab order, starting after the start price entry, which
# has the focus when the window opens; the last Tab comes back to it.
FOCUS_STOPS = [
    ("text", "Sofortkauf?!"),
    ("combo box", "Bilder"),
    ("check box", "zwei Kategorien"),
    ("check box", "Fettdruck"),
    ("check box", "Kategorie-Top-Angebote"),
    ("check box", "Top-Angebote"),
    ("check box", "Highlight"),
    ("check box", "Galerie"),
    ("check box", "Top-Galerie"),
    ("check box", "Startzeitplanung"),
    ("text", "Höchstgebot"),
    ("combo box", "Versand"),
    ("check box", "plus Einstellgebühren?!"),
    ("check box", "plus Provision?!"),
    ("push button", "klick, zum Berechnen!"),
    ("text", "Startpreis:"),
]

# The result fields: what each is described by, and its caption at start.
RESULT_FIELDS = [
    ("Einst.gebühren=", "0,25"),
    ("ebay - Provision=", "0"),
    ("Summe aus:", "0"),
    ("Soll-Überweisung=", "0"),
]

MAIN_TITLE = stacks.main_title(sys.argv[1])
HELP_TITLE = stacks.HELP_TITLE


def spoken_name(node):
    """What a screen reader announces for a node: its name, or failing
    that, the names of the labels it is labelled by."""
    import pyatspi
    if node.name:
        return node.name
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return " ".join(relation.getTarget(i).name for i in range(relation.getNTargets()))
    return ""


def find(root, role, name=None, description=None):
    import pyatspi
    return pyatspi.findDescendant(
        root, lambda n: n is not None and n.getRoleName() == role
        and (name is None or n.name == name)
        and (description is None or n.description == description))


class FocusListener:
    """Collects the focus events of the program, as a screen reader gets them."""

    def __init__(self):
        import pyatspi
        from gi.repository import GLib
        self._context = GLib.MainContext.default()
        self.events = []
        pyatspi.Registry.registerEventListener(self._on_event, "object:state-changed:focused")

    def _on_event(self, event):
        if event.detail1 == 1 and event.source is not None:
            app = event.source.getApplication()
            if app is not None and app.name == "tarifolux":
                self.events.append((event.source.getRoleName(), spoken_name(event.source)))

    def pump(self):
        while self._context.iteration(False):
            pass

    def next_focus(self, seen):
        """Waits for a focus event after the first `seen` ones."""
        def arrived():
            self.pump()
            return len(self.events) > seen
        stacks.wait_for("a focus event", arrived, interval=0.02)
        return self.events[seen]


class ScreenReaderOnX11(stacks.StackTest):
    @classmethod
    def start(cls, stack):
        cls.app, cls.main = stack.open_on_x11(MAIN_TITLE)

    def tearDown(self):
        self.assertTrue(self.stack.program_running(), self.stack.log("tarifolux"))

    def test_1_tab_announces_every_stop_by_its_row(self):
        import pyatspi
        window = self.stack.output(["xdotool", "search", "--onlyvisible", "--name",
                                    "^tarifolux von"]).split()[0]
        self.stack.xdotool("windowactivate", "--sync", window)
        start = find(self.main, "text", "Startpreis:")
        stacks.wait_for("the start price entry to have the focus",
                        lambda: start.getState().contains(pyatspi.STATE_FOCUSED))
        listener = FocusListener()
        heard = []
        for _ in FOCUS_STOPS:
            seen = len(listener.events)
            self.stack.xdotool("key", "--window", window, "Tab")
            heard.append(listener.next_focus(seen))
        self.assertEqual(heard, FOCUS_STOPS)

    def test_2_result_fields_are_described_by_their_caption(self):
        for description, caption in RESULT_FIELDS:
            with self.subTest(description):
                field = find(self.main, "label", description=description)
                self.assertIsNotNone(field)
                self.assertEqual(field.name, caption)

    def test_3_combo_boxes_keep_their_text_as_value(self):
        for name, text in (("Bilder", "Gratisbild"), ("Versand", " Versandkosten?")):
            with self.subTest(name):
                combo = find(self.main, "combo box", name)
                self.assertIsNotNone(combo)
                edit = find(combo, "text")
                self.assertEqual(edit.queryText().getText(0, -1), text)

    def test_3a_the_texts_carry_their_language(self):
        # The application's locale, as the accessibility bus asks the program.
        self.assertEqual(self.application_locale(), "de_DE")
        # The entries' text, one run of attributes naming the language.
        for role, name in (("text", "Startpreis:"), ("text", "Höchstgebot")):
            with self.subTest(name):
                text = find(self.main, role, name).queryText()
                attributes, start, end = text.getAttributes(0)
                self.assertEqual((attributes, start, end),
                                 ("language:de-DE", 0, text.characterCount))

    def application_locale(self):
        """The locale the program gives for its messages (Application.GetLocale
        on the accessibility bus, asked of the bus name that has Qt's root)."""
        import re
        bus = ["--bus=" + os.environ["AT_SPI_BUS_ADDRESS"], "--print-reply"]
        names = self.stack.output(["dbus-send", *bus, "--dest=org.freedesktop.DBus",
                                   "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"])
        pid = str(self.stack.app.pid)
        for name in re.findall(r'string "(:[0-9.]+)"', names):
            owner = self.stack.output(
                ["dbus-send", *bus, "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                 "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:" + name])
            if owner.split()[-1:] == [pid]:
                reply = self.stack.output(
                    ["dbus-send", *bus, "--dest=" + name, "/org/a11y/atspi/accessible/root",
                     "org.a11y.atspi.Application.GetLocale", "uint32:1"])
                return re.findall(r'string "(.*)"', reply)[0]
        self.fail("the program has no name on the accessibility bus")

    def test_4_help_text_box_is_named(self):
        item = find(self.main, "menu item", "zur Hilfeseite")
        item.queryAction().doAction(0)
        help_window = stacks.wait_for("the help window",
                                      lambda: find(self.app, "frame", HELP_TITLE))
        box = find(help_window, "text")
        self.assertEqual(box.name, "Hilfe")
        self.assertGreater(box.queryText().characterCount, 1000)
        find(help_window, "menu item", "Ende").queryAction().doAction(0)
        stacks.wait_for("the help window to close",
                        lambda: find(self.app, "frame", HELP_TITLE) is None)

    def test_5_maximise_does_nothing_under_a_window_manager(self):
        window = self.stack.output(["xdotool", "search", "--onlyvisible", "--name",
                                    "^tarifolux von"]).split()[0]
        size_before = _window_size(self.stack, window)
        # openbox maximises the active window on its key, and a window on a
        # double click on its title bar.
        x, y = _title_bar_point(self.stack, window)
        paths = [("maximise key", ["key", "ctrl+alt+m"]),
                 ("double click on the title", ["mousemove", str(x), str(y), "click",
                                                "--repeat", "2", "--delay", "80", "1"])]
        for step, (name, action) in enumerate(paths):
            with self.subTest(name):
                self.stack.xdotool("windowactivate", "--sync", window)
                self.stack.xdotool(*action)
                # The window manager handles its events in order: once it has
                # moved the window as asked after the action, it has answered it.
                self.stack.xdotool("windowmove", "--sync", window, str(40 + step), "60")
                self.assertEqual(_window_size(self.stack, window), size_before)
                self.assertNotIn("MAXIMIZED", self.stack.output(["xprop", "-id", window,
                                                                 "_NET_WM_STATE"]))
        self.assertIsNotNone(find(self.main, "text", "Startpreis:"))


def _window_size(stack, window):
    geometry = stack.output(["xdotool", "getwindowgeometry", window])
    return geometry.split("Geometry:")[1].split()[0]


def _title_bar_point(stack, window):
    """A point on the window manager's title bar above the window."""
    geometry = stack.output(["xdotool", "getwindowgeometry", window])
    position = geometry.split("Position:")[1].split()[0]
    x, y = (int(v) for v in position.split(","))
    return x + 100, max(y - 10, 1)


if __name__ == "__main__":
    stacks.StackTest.program = sys.argv.pop(1)
    unittest.main(verbosity=2)
