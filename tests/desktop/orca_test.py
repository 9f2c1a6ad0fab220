"""What the screen reader Orca speaks of both windows, driven by real key presses.

The program runs under Xvfb with openbox, on a private D-Bus session with the
AT-SPI registry; speech-dispatcher speaks with espeak-ng into ALSA's null
device, and Orca runs with settings and a home of its own and writes what it
speaks into its debug log ("SPEECH OUTPUT" lines), which the test reads. Every
key is pressed and released with xdotool as a person presses it; a key with a
modifier is the modifier held down, the key pressed and released, and the
modifier released.

The steps build on each other, in the order of their names: a price typed as
the window opens, the sixteen focus stops and the entries' values, the results after a calculation, the "UPS" box,
the menus by F10 and by Alt, the help text in Orca's review mode, and the way
back to the main window.

Usage: orca_test.py PROGRAM
"""

import re
import sys
import unittest

import stacks

MAIN_TITLE = stacks.main_title(sys.argv[1])
HELP_TITLE = stacks.HELP_TITLE

# What Orca speaks as the focus arrives at each stop, starting after the start
# price entry, which has the focus when the window opens and holds the price
# typed then; the last Tab comes back to it. An entry is spoken as its name,
# then its whole value.
FOCUS_STOPS = [
    ["Sofortkauf?! text.", "0 selected."],
    ["Bilder editable combo box.", "Gratisbild."],
    ["zwei Kategorien check box not checked."],
    ["Fettdruck check box not checked."],
    ["Kategorie-Top-Angebote check box not checked."],
    ["Top-Angebote check box not checked."],
    ["Highlight check box not checked."],
    ["Galerie check box not checked."],
    ["Top-Galerie check box not checked."],
    ["Startzeitplanung check box not checked."],
    ["Höchstgebot text.", "0 selected."],
    ["Versand editable combo box.", " Versandkosten?"],
    ["plus Einstellgebühren?! check box not checked."],
    ["plus Provision?! check box not checked."],
    ["klick, zum Berechnen! push button."],
    ["Startpreis: text.", "12,50 selected."],
]

# The result fields in reading order: the words beside each, as the window
# shows them, and the name each is heard by.
RESULTS = [("Einst.gebühren=", "Einstellgebühren"), ("ebay - Provision=", "Provision"),
           ("Summe aus:", "Summe"), ("Soll-Überweisung=", "Soll-Überweisung")]
FIRST_RESULT = RESULTS[0][1]

# xdotool's names of the keys that type these characters.
KEY_NAMES = {",": "comma"}

_SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?= ?\[?\{)", re.S)
_CONTINUED = re.compile(r"\n {18}")


def utterances(log):
    """Everything Orca has spoken so far, in order."""
    return [_CONTINUED.sub("\n", text) for text in _SPOKEN.findall(log)]


class OrcaSpeaks(stacks.StackTest):
    @classmethod
    def start(cls, stack):
        cls.app, cls.main = stack.open_on_x11(MAIN_TITLE, screen_reader=True)
        cls.mark = 0
        # The window opens with the focus in the start price entry.
        cls.expect_said("Startpreis: text.")

    def tearDown(self):
        self.assertTrue(self.stack.program_running(), self.stack.log("tarifolux"))

    # -- speaking and keys -----------------------------------------------------

    @classmethod
    def said(cls):
        """What Orca has spoken since the last step began."""
        return utterances(cls.stack.spoken_log())[cls.mark:]

    @classmethod
    def expect_said(cls, *expected):
        """Waits until Orca has spoken each of the expected utterances, in this
        order, since the step began, and returns all it spoke."""
        def arrived():
            heard = cls.said()
            position = 0
            for text in heard:
                if position < len(expected) and text == expected[position]:
                    position += 1
            return heard if position == len(expected) else None
        try:
            return stacks.wait_for("Orca to say %r" % (expected,), arrived, timeout=30)
        except stacks.TimedOut as failure:
            raise AssertionError("Orca said %r, not %r" % (cls.said(), expected)) from failure

    @classmethod
    def expect_said_matching(cls, what, test):
        """Waits until one utterance since the step began passes the test."""
        def arrived():
            heard = cls.said()
            return heard if any(test(text) for text in heard) else None
        try:
            return stacks.wait_for(what, arrived, timeout=30)
        except stacks.TimedOut as failure:
            raise AssertionError("waiting for %s, Orca said %r" % (what, cls.said())) from failure

    @classmethod
    def step(cls, *keys):
        """Starts a step: presses the keys, one after the other. A key given as
        "ctrl+a" is Ctrl held down, A pressed and released, Ctrl released."""
        cls.mark = len(utterances(cls.stack.spoken_log()))
        for key in keys:
            *modifiers, name = key.split("+")
            for modifier in modifiers:
                cls.stack.xdotool("keydown", modifier)
            cls.stack.xdotool("keydown", name)
            cls.stack.xdotool("keyup", name)
            for modifier in reversed(modifiers):
                cls.stack.xdotool("keyup", modifier)

    @classmethod
    def tap(cls, key):
        """Starts a step: taps the key, released as soon as pressed."""
        cls.mark = len(utterances(cls.stack.spoken_log()))
        cls.stack.xdotool("key", "--delay", "0", key)

    def show(self, title, heard):
        print("%s: %r" % (title, heard), flush=True)

    # -- the main window --------------------------------------------------------

    def test_0_a_price_typed_as_the_window_opens_replaces_the_start_price(self):
        # The start price is selected, so the first key typed replaces it.
        self.show("start", self.expect_said("Startpreis: text.", "1 selected."))
        entry = find(self.main, "text", "Startpreis:")
        self.step("1", "2", "comma", "5", "0")
        try:
            stacks.wait_for("the entry to hold 12,50",
                            lambda: entry.queryText().getText(0, -1) == "12,50", timeout=30)
        except stacks.TimedOut:
            self.fail("the entry holds %r" % entry.queryText().getText(0, -1))
        self.show("typed 12,50", self.said())
        # Calculated as typed: the button from there is one Shift+Tab away.
        self.step("shift+Tab")
        self.expect_said("klick, zum Berechnen! push button.")
        self.step("space")
        heard = self.expect_said_matching("the results", lambda t: FIRST_RESULT in t)
        self.show("space", heard)
        self.assertEqual(self.result("Einst.gebühren="), "0,8")
        self.assertEqual([t for t in heard if FIRST_RESULT in t], [self.notification()])
        self.step("Tab")
        self.show("Tab", self.expect_said("Startpreis: text.", "12,50 selected."))

    def test_1_every_stop_is_spoken_by_its_name_and_an_entry_by_its_whole_value(self):
        for expected in FOCUS_STOPS:
            with self.subTest(expected[0]):
                self.step("Tab")
                self.show("Tab", self.expect_said(*expected))

    def test_1a_a_stop_says_its_name_first_and_its_value_once(self):
        # From the start price entry: an entry, a combo box and a check box.
        # Before the name, only the key and Orca's word that the entry left
        # behind lost its selection may come. Orca speaks every change of a
        # selection: the box's edit field, whose text Tab selects after the
        # box was announced, is heard once more, after the name and value.
        stops = [("Sofortkauf?! text.", ["Sofortkauf?! text.", "0 selected."], []),
                 ("Bilder editable combo box.", ["Bilder editable combo box.", "Gratisbild."],
                  ["Gratisbild", "selected"]),
                 ("zwei Kategorien check box not checked.",
                  ["zwei Kategorien check box not checked."], [])]
        for name, expected, edit_field in stops:
            with self.subTest(name):
                self.step("Tab")
                heard = self.expect_said(*expected)
                self.show("Tab", heard)
                words = [t for t in heard if t.strip() != "tab"]
                self.assertIn(name, words)
                before = words[:words.index(name)]
                self.assertEqual([t for t in before if t != "Text unselected."], [], heard)
                after = words[words.index(name):]
                self.assertEqual(after[:len(expected)], expected, heard)
                # The value once: after these, no word of the stop but its
                # edit field's selection.
                value = expected[-1].split(" selected.")[0].rstrip(".")
                rest = after[len(expected):]
                self.assertEqual([t for t in rest if value in t and t not in edit_field], [], heard)
        for back in ["Bilder editable combo box.", "Sofortkauf?! text.", "Startpreis: text."]:
            self.step("shift+Tab")
            self.expect_said(back)

    def test_1b_an_opened_list_says_its_item_and_each_item_moved_to(self):
        # From the start price entry, Combo1 is four stops back and Combo2 two
        # ahead. Alt+Down opens a list with its item marked: the box's own, or
        # the first when the box holds none of them.
        for way, back, opened, below in [
                (["shift+Tab"] * 4, ["Tab"] * 4, "kein Versand = 0,00", "Büchersendung = 1,40"),
                (["Tab"] * 2, ["shift+Tab"] * 2, "Gratisbild", "2 Bilder")]:
            with self.subTest(opened):
                for key in way:
                    self.step(key)
                    self.expect_said_matching("the next stop", lambda t: True)
                self.expect_said_matching("the combo box", lambda t: "combo box" in t)
                self.step("alt+Down")
                self.show("alt+Down", self.expect_said_matching(
                    "the item " + opened, lambda t: t.strip() == opened + "."))
                self.step("Down")
                self.show("Down", self.expect_said_matching(
                    "the item " + below, lambda t: t.strip() == below + "."))
                self.step("Up")
                self.show("Up", self.expect_said_matching(
                    "the item " + opened, lambda t: t.strip() == opened + "."))
                self.step("Escape")
                self.show("Escape", self.expect_said_matching(
                    "the combo box again", lambda t: "editable combo box" in t))
                for key in back:
                    self.step(key)
                    self.expect_said_matching("the next stop", lambda t: True)
                self.expect_said("Startpreis: text.", "12,50 selected.")

    def test_2_an_entry_is_spoken_with_every_character(self):
        entry = find(self.main, "text", "Startpreis:")
        for value in ["12,50", "12a"]:
            with self.subTest(value):
                self.step("ctrl+a", *[KEY_NAMES.get(c, c) for c in value])
                stacks.wait_for("the entry to hold " + value,
                                lambda: entry.queryText().getText(0, -1) == value)
                # Orca speaks the focus only when it comes to a new control.
                self.step("Tab")
                self.expect_said("Sofortkauf?! text.")
                self.step("shift+Tab")
                self.show("back to " + value, self.expect_said("Startpreis: text.",
                                                               value + " selected."))

    def test_3_the_box_is_heard_instead_of_the_results(self):
        # "12a" is in the start price entry; from it, Shift+Tab reaches the button.
        self.step("shift+Tab")
        self.expect_said("klick, zum Berechnen! push button.")
        self.step("space")
        heard = self.expect_said_matching(
            "the box's text", lambda t: "mindestens ein Zeichen ist falsch" in t)
        self.show("space with 12a", heard)
        self.assertIn("alert UPS.", heard)
        self.assertFalse([t for t in heard if FIRST_RESULT in t], heard)
        self.step("Return")
        heard = self.expect_said("klick, zum Berechnen! push button.")
        self.show("OK", heard)
        # Nothing of the results came with or after the box.
        self.assertFalse([t for t in heard if FIRST_RESULT in t], heard)

    def test_4_the_results_are_heard_once_after_a_calculation(self):
        # Back to the start price entry, a valid price, and back to the button.
        self.step("Tab")
        self.expect_said("Startpreis: text.", "12a selected.")
        self.step("ctrl+a", "1", "2", "comma", "5", "0", "shift+Tab")
        self.expect_said("klick, zum Berechnen! push button.")
        # Space presses the button; the results are heard with the focus
        # still on it. Tab then leaves it, also when they are not heard.
        self.step("space")
        pressed = self.mark
        try:
            self.expect_said_matching("the results", lambda t: FIRST_RESULT in t)
        except AssertionError:
            pass
        button = find(self.main, "push button", "klick, zum Berechnen!")
        focused_on_button = button.getState().contains(pyatspi().STATE_FOCUSED)
        self.step("Tab")
        self.expect_said("Startpreis: text.", "12,50 selected.")
        heard = utterances(self.stack.spoken_log())[pressed:]
        self.show("space with 12,50, then Tab", heard)
        # The results as the window shows them, read over the accessibility
        # bus, each named in full and in Euro, with no sign read out.
        self.assertEqual(self.result("Einst.gebühren="), "0,8")
        notification = self.notification()
        results = [t for t in heard if FIRST_RESULT in t]
        self.assertEqual(results, [notification])
        self.assertTrue(focused_on_button)
        # Pressed again, with the same results: heard again, once.
        self.step("shift+Tab")
        self.expect_said("klick, zum Berechnen! push button.")
        self.step("space")
        pressed = self.mark
        heard = self.expect_said_matching("the results again", lambda t: FIRST_RESULT in t)
        self.step("Tab")
        self.expect_said("Startpreis: text.", "12,50 selected.")
        heard = utterances(self.stack.spoken_log())[pressed:]
        self.show("space again, then Tab", heard)
        self.assertEqual([t for t in heard if FIRST_RESULT in t], [notification])

    def notification(self):
        """The results as Orca speaks them: the notification's role, then
        each result by its name, its value as the field shows it and "Euro"."""
        return "notification " + " ".join(
            "%s %s Euro." % (name, self.result(words)) for words, name in RESULTS)

    def result(self, words):
        field = find(self.main, "label", description=words)
        self.assertIsNotNone(field, words)
        return field.name

    # -- the menus from the keyboard ---------------------------------------------

    def test_5_f10_and_alt_reach_the_menu_bar_every_time(self):
        for key in ["F10", "alt", "F10", "alt", "alt", "F10", "alt", "alt"]:
            with self.subTest(key):
                self.step(key)
                self.expect_said("Hilfe.")
                self.step("Escape")
                self.expect_said("Startpreis: text.", "12,50.")
        # Alt tapped quickly: released before the screen reader has answered
        # for the press.
        for tap in range(12):
            with self.subTest("quick Alt %d" % tap):
                self.tap("alt")
                self.expect_said("Hilfe.")
                self.step("Escape")
                self.expect_said("Startpreis: text.", "12,50.")

    def test_6_f10_down_return_opens_the_help_window(self):
        self.step("F10")
        self.expect_said("Hilfe.")
        self.step("Down")
        self.expect_said("zur Hilfeseite.")
        self.step("Return")
        self.show("Return on zur Hilfeseite", self.expect_said(
            HELP_TITLE + " frame.", "Hilfe text.", self.help_lines()[0]))

    def help_lines(self):
        box = find(find(self.app, "frame", HELP_TITLE), "text", "Hilfe")
        text = box.queryText().getText(0, -1)
        return [line for line in text.split("\n") if line]

    def test_7_review_mode_reads_the_help_text_line_by_line(self):
        lines = self.help_lines()
        # KP_Up says the current line, KP_Page_Up the next one, KP_Home the
        # one before: Orca's flat review on the desktop keyboard layout.
        self.step("KP_Up")
        self.show("KP_Up", self.expect_said(lines[0]))
        self.step("KP_Page_Up")
        self.show("KP_Page_Up", self.expect_said(lines[1]))
        self.step("KP_Page_Up")
        self.show("KP_Page_Up", self.expect_said(lines[2]))
        self.step("KP_Page_Up")
        heard = self.expect_said_matching("the line of asterisks", lambda t: "star" in t)
        self.show("KP_Page_Up", heard)
        self.assertEqual(set(lines[3]), {"*"})
        self.step("KP_Home")
        self.show("KP_Home", self.expect_said(lines[2]))

    def test_8_alt_and_zur_eingabe_lead_back_to_the_main_window(self):
        self.step("alt")
        self.expect_said("Eingabe.")
        self.step("Escape")
        self.expect_said("Hilfe text.")
        self.step("F10")
        self.expect_said("Eingabe.")
        self.step("Down")
        self.expect_said("zur Eingabe.")
        self.step("Return")
        self.show("Return on zur Eingabe", self.expect_said(
            MAIN_TITLE + " frame.", "Startpreis: text."))
        # The first Alt after coming back reaches the menu bar too.
        self.step("alt")
        self.expect_said("Hilfe.")
        self.step("Escape")
        self.expect_said("Startpreis: text.")
        # Alt, Down and Return open the help window again.
        self.step("alt")
        self.expect_said("Hilfe.")
        self.step("Down")
        self.expect_said("zur Hilfeseite.")
        self.step("Return")
        self.expect_said(HELP_TITLE + " frame.")


def pyatspi():
    import pyatspi as module  # only once the buses are there
    return module


def find(root, role, name=None, description=None):
    import pyatspi
    return pyatspi.findDescendant(
        root, lambda n: n is not None and n.getRoleName() == role
        and (name is None or n.name == name)
        and (description is None or n.description == description))


if __name__ == "__main__":
    stacks.StackTest.program = sys.argv.pop(1)
    unittest.main(verbosity=2)
