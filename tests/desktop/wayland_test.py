"""The program as a native Wayland client of weston.

Two compositors: weston's headless backend (no seat: no keyboard, no pointer)
for starting, calculating and the help window, driven over the accessibility
bus; and weston's X11 backend inside an Xvfb, whose seat takes real key and
pointer events from xdotool, for every way of maximising a window. Under
weston the title bar is drawn by the program's toolkit, with a maximise
button; a compositor's shortcuts maximise and make full screen any window.
None of these may end the program, resize its fixed-size windows or lose
what was typed.

Usage: wayland_test.py PROGRAM [OnHeadlessWeston | OnWestonWithASeat]
(one class a process: the accessibility library keeps its first bus).
"""

import sys
import unittest

import stacks
from atspi_test import HELP_TITLE, MAIN_TITLE, find

# The title bar and borders Qt's Wayland client draws around a window.
DECORATION_LEFT, DECORATION_TOP, DECORATION_RIGHT, DECORATION_BOTTOM = 3, 30, 3, 3
BUTTON_WIDTH, BUTTON_SPACING, BUTTONS_RIGHT_MARGIN = 18, 5, 8
BACKGROUND = bytes((0x10, 0x30, 0x50))  # weston's background, as the stack sets it


def do_action(node, *names):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in names:
            action.doAction(i)
            return
    raise AssertionError("%s offers none of %s" % (node.name, names))


def text_of(node):
    return node.queryText().getText(0, -1)


def content_size(frame):
    import pyatspi
    extents = frame.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return extents.width, extents.height


class ProgramOnWeston(stacks.StackTest):
    backend = None

    @classmethod
    def start(cls, stack):
        if cls.backend == "x11":
            stack.start_xvfb()
        stack.start_weston(cls.backend)
        stack.start_accessibility_bus()
        stack.start_program("wayland")
        cls.app, cls.main = stack.accessible_program(MAIN_TITLE)

    def assert_running(self):
        log = self.stack.log("tarifolux")
        self.assertTrue(self.stack.program_running(), log)
        self.assertNotIn("Protocol error", log)

    def tearDown(self):
        self.assert_running()

    def open_help(self):
        do_action(find(self.main, "menu item", "zur Hilfeseite"), "Press", "Toggle")
        return stacks.wait_for("the help window", lambda: find(self.app, "frame", HELP_TITLE))

    def close_help(self, help_window):
        do_action(find(help_window, "menu item", "Ende"), "Press", "Toggle")
        stacks.wait_for("the help window to close",
                        lambda: find(self.app, "frame", HELP_TITLE) is None)


class OnHeadlessWeston(ProgramOnWeston):
    backend = "headless"

    def test_1_both_windows_have_their_client_areas(self):
        import pyatspi
        client = find(self.main, "filler")
        self.assertEqual(content_size(client), (630, 447))
        self.assertEqual(content_size(find(self.main, "menu bar"))[0], 630)
        self.assertTrue(client.getState().contains(pyatspi.STATE_SHOWING))
        help_window = self.open_help()
        box = find(help_window, "text", "Hilfe")
        self.assertEqual(content_size(box), (522, 454))
        self.assertTrue(box.getState().contains(pyatspi.STATE_SHOWING))
        self.assertTrue(text_of(box).startswith("Hallo und herzlich willkommen"))
        self.close_help(help_window)
        self.assertIsNotNone(find(self.app, "frame", MAIN_TITLE))

    def test_2_a_calculation_gives_its_results(self):
        find(self.main, "text", "Startpreis:").queryEditableText().setTextContents("12,50")
        find(self.main, "text", "Höchstgebot").queryEditableText().setTextContents("100")
        shipping = find(find(self.main, "combo box", "Versand"), "text")
        shipping.queryEditableText().setTextContents(" Päckchen = 4,30")
        for name in ("Galerie", "plus Einstellgebühren?!"):
            do_action(find(self.main, "check box", name), "Toggle", "Press")
        do_action(find(self.main, "push button", "klick, zum Berechnen!"), "Press")
        results = [find(self.main, "label", description=d) for d in
                   ("Einst.gebühren=", "ebay - Provision=", "Summe aus:", "Soll-Überweisung=")]
        stacks.wait_for("the results", lambda: [r.name for r in results]
                        == ["1,55", "4,5", "5,85", "105,85"])


def find_windows(shot):
    """The outlines (x, y, width, height) of the windows on weston's plain
    background in a screenshot: rows of the same run of other colours."""
    width, height, data = shot
    open_runs = {}  # (x0, x1) -> first row
    outlines = []
    previous = set()
    for y in range(height + 1):
        runs = set()
        if y < height:
            row = data[y * width * 3:(y + 1) * width * 3]
            x = 0
            while x < width:
                if row[x * 3:x * 3 + 3] == BACKGROUND:
                    x += 1
                    continue
                start = x
                while x < width and row[x * 3:x * 3 + 3] != BACKGROUND:
                    x += 1
                if x - start >= 100:
                    runs.add((start, x))
        for run in previous - runs:
            first = open_runs.pop(run)
            outlines.append((run[0], first, run[1] - run[0], y - first))
        for run in runs - previous:
            open_runs[run] = y
        previous = runs
    return [o for o in outlines if o[3] >= 100]


class OnWestonWithASeat(ProgramOnWeston):
    """Every way of maximising, in turn, on one running program."""

    backend = "x11"

    def window_outline(self, frame):
        """Waits until the window is on the screen at its fixed size."""
        content_width, content_height = content_size(frame)
        width = content_width + DECORATION_LEFT + DECORATION_RIGHT
        height = content_height + DECORATION_TOP + DECORATION_BOTTOM

        def outline():
            if not self.stack.program_running():
                return "ended"
            self.stack.xdotool("mousemove", "0", "0")
            for x, y, w, h in find_windows(self.stack.screenshot()):
                # The rounded corners take a row or two off the top and bottom.
                if w == width and height - 6 <= h <= height:
                    return (x, y - (height - h) // 2)
            return None
        found = stacks.wait_for("the window on the screen at its size", outline)
        self.assert_running()
        return found

    def type_and_see(self, node):
        """Types a key into the focused entry and waits to see it arrive:
        whatever the compositor sent before has been handled by then."""
        before = text_of(node)
        self.stack.xdotool("type", "7")
        stacks.wait_for("the typed key", lambda: not self.stack.program_running()
                        or (len(text_of(node)) == len(before) + 1 and "7" in text_of(node)))
        self.assert_running()
        self.stack.xdotool("key", "BackSpace")
        stacks.wait_for("the key taken back", lambda: not self.stack.program_running()
                        or text_of(node) == before)
        self.assert_running()

    def maximise_button(self, frame):
        x, y = self.window_outline(frame)
        width = content_size(frame)[0] + DECORATION_LEFT + DECORATION_RIGHT
        right = x + width
        left = right - BUTTON_WIDTH * 2 - BUTTON_SPACING - BUTTONS_RIGHT_MARGIN
        return left + BUTTON_WIDTH // 2, y + DECORATION_TOP // 2

    def test_every_way_of_maximising_leaves_the_program_and_its_entries(self):
        entry = find(self.main, "text", "Startpreis:")
        self.window_outline(self.main)
        # The start price entry has the focus: type over it with real keys.
        self.stack.xdotool("key", "ctrl+a")
        self.stack.xdotool("type", "12,50")
        stacks.wait_for("the typed price", lambda: text_of(entry) == "12,50")

        def title_button():
            x, y = self.maximise_button(self.main)
            self.stack.xdotool("mousemove", str(x), str(y), "click", "1")

        def title_double_click():
            x, y = self.window_outline(self.main)
            self.stack.xdotool("mousemove", str(x + 150), str(y + 15), "click",
                               "--repeat", "2", "--delay", "80", "1")

        def shortcut(keys):
            return lambda: self.stack.xdotool("key", keys)

        paths = [
            ("maximise button", title_button),
            ("double click on the title", title_double_click),
            ("compositor's maximise shortcut", shortcut("super+shift+m")),
            ("compositor's full-screen shortcut", shortcut("super+shift+f")),
            ("maximise button again", title_button),
        ]
        for name, path in paths:
            with self.subTest(name):
                path()
                self.window_outline(self.main)
                self.type_and_see(entry)
                self.assertEqual(text_of(entry), "12,50")

        with self.subTest("minimise button"):
            x, y = self.maximise_button(self.main)
            self.stack.xdotool("mousemove", str(x - BUTTON_WIDTH - BUTTON_SPACING), str(y),
                               "click", "1")
            stacks.wait_for("the window to leave the screen", lambda: not find_windows(
                self.stack.screenshot()) or not self.stack.program_running())
            self.assert_running()
            self.assertEqual(text_of(entry), "12,50")

        # With the main window minimised, the help window is alone on the screen.
        with self.subTest("help window's maximise button"):
            help_window = self.open_help()
            box = find(help_window, "text", "Hilfe")
            x, y = self.maximise_button(help_window)
            self.stack.xdotool("mousemove", str(x), str(y), "click", "1")
            self.window_outline(help_window)
            self.type_and_see(box)
            self.close_help(help_window)

        # The program still calculates with what was typed.
        do_action(find(self.main, "check box", "Galerie"), "Toggle", "Press")
        do_action(find(self.main, "push button", "klick, zum Berechnen!"), "Press")
        fee = find(self.main, "label", description="Einst.gebühren=")
        stacks.wait_for("the insertion fee for the typed price", lambda: fee.name == "1,55")


if __name__ == "__main__":
    stacks.StackTest.program = sys.argv.pop(1)
    unittest.main(verbosity=2)
