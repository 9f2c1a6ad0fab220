"""The real desktop stacks for the program's desktop tests.

Each test starts what it needs here: an X server (Xvfb), a window manager, a
Wayland compositor (weston), a private D-Bus session bus with the
accessibility bus and registry, and the program itself. Every server gets its
own display number or socket and its own temporary folder, in its own process
group, and is ended by that group's id when the test ends, so that tests
running side by side and the developer's own desktop are never touched.

Waits are bounded polls for readiness: generous, so that a loaded machine
makes a test slower but never makes it fail.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

READY_TIMEOUT = 90.0  # seconds: the longest wait for anything to get ready

# Variables that would lead a process to the developer's own desktop.
_DESKTOP_VARIABLES = (
    "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "DBUS_SESSION_BUS_ADDRESS",
    "AT_SPI_BUS_ADDRESS", "XDG_RUNTIME_DIR", "XDG_SESSION_TYPE", "XAUTHORITY",
    "QT_QPA_PLATFORM", "QT_WAYLAND_DECORATION", "QT_WAYLAND_DISABLE_WINDOWDECORATION",
    "QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_SCALE_FACTOR",
)


# openbox as shipped, plus a key to maximise the active window: Ctrl+Alt+M.
OPENBOX_CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard>
    <keybind key="C-A-m"><action name="ToggleMaximize"/></keybind>
  </keyboard>
  <mouse>
    <context name="Titlebar">
      <mousebind button="Left" action="Drag"><action name="Move"/></mousebind>
      <mousebind button="Left" action="DoubleClick"><action name="ToggleMaximize"/></mousebind>
    </context>
  </mouse>
</openbox_config>
"""


# Starts Orca as /usr/bin/orca does, with two changes for a test: its debug
# log is written line by line rather than through a buffer, and it does not
# refuse to start when another Orca of the same user runs (another test's,
# on another display and bus).
ORCA_LAUNCHER = """
import builtins, importlib.machinery, sys, types
command = types.ModuleType("orca_command")
importlib.machinery.SourceFileLoader("orca_command", "/usr/bin/orca").exec_module(command)
command.open = lambda name, mode="r": builtins.open(name, mode, buffering=1)
command.otherOrcas = lambda: []
sys.argv = ["orca"] + sys.argv[1:]
sys.exit(command.main())
"""


HELP_TITLE = "hilfe für die tarifolux von   www.tarifolux.example"


def main_title(program):
    """The main window's title, with the version the program gives."""
    version = subprocess.run([program, "--version"], capture_output=True, text=True,
                             check=True, timeout=READY_TIMEOUT).stdout.split()[-1]
    return "tarifolux von   www.tarifolux.example   V" + version


class TimedOut(AssertionError):
    pass


def wait_for(what, probe, timeout=None, interval=0.1):
    """Polls probe() until it gives something true, and returns that."""
    timeout = timeout or READY_TIMEOUT
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimedOut("waited %.0f s for %s" % (timeout, what))
        time.sleep(interval)


class Stack:
    """The processes of one test, ended in reverse order when it ends."""

    def __init__(self, program):
        self.program = program
        self.folder = tempfile.mkdtemp(prefix="tarifolux-desktop-")
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)
        # Services that the session bus starts, and the screen reader, write
        # into the home folder: the whole session gets one of its own.
        home = os.path.join(self.folder, "home")
        os.mkdir(home, 0o700)
        self.env = {k: v for k, v in os.environ.items() if k not in _DESKTOP_VARIABLES}
        self.env.update({
            "HOME": home,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(self.folder, "config"),
            "XDG_CACHE_HOME": os.path.join(self.folder, "cache"),
            "XDG_DATA_HOME": os.path.join(self.folder, "data"),
            "NO_AT_BRIDGE": "0",
        })
        self._processes = []  # (name, Popen)
        self.app = None

    # -- lifetime ------------------------------------------------------------

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        for _name, process in reversed(self._processes):
            _end_group(process)
        self._processes.clear()
        shutil.rmtree(self.folder, ignore_errors=True)

    def log(self, name):
        with open(os.path.join(self.folder, name + ".log"), errors="replace") as f:
            return f.read()

    def _start(self, name, args, env=None, pass_fds=()):
        out = open(os.path.join(self.folder, name + ".log"), "w")
        process = subprocess.Popen(args, env=env or self.env, stdin=subprocess.DEVNULL,
                                   stdout=out, stderr=subprocess.STDOUT, pass_fds=pass_fds,
                                   start_new_session=True, cwd=self.folder,
                                   preexec_fn=_end_with_parent)
        out.close()
        self._processes.append((name, process))
        return process

    # -- servers -------------------------------------------------------------

    def start_xvfb(self, width=1280, height=1024):
        """An X server on a display number of its own choosing."""
        read_end, write_end = os.pipe()
        self._start("xvfb", ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                             "-screen", "0", "%dx%dx24" % (width, height)],
                    pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number.isdigit():
            raise TimedOut("Xvfb gave no display number:\n" + self.log("xvfb"))
        self.env["DISPLAY"] = ":" + number
        wait_for("the X server", lambda: self.run_ok(["xdpyinfo"]) or self.run_ok(["xwininfo", "-root"]))
        return self.env["DISPLAY"]

    def start_openbox(self):
        # Seen now and then on a busy machine: openbox cannot open a display
        # that other clients open. It is started again, at most three times.
        config = os.path.join(self.folder, "openbox.xml")
        with open(config, "w") as f:
            f.write(OPENBOX_CONFIG)
        for _attempt in range(3):
            openbox = self._start("openbox", ["openbox", "--sm-disable", "--config-file", config])
            wait_for("openbox to manage the screen", lambda: openbox.poll() is not None or
                     "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.output(["xprop", "-root"]))
            if openbox.poll() is None:
                return
        raise AssertionError("openbox ended:\n" + self.log("openbox"))

    def start_weston(self, backend):
        """weston on its own socket: "headless" (no seat) or "x11" (inside the
        Xvfb started before, with the keyboard and pointer of that server).
        Its background is one plain colour, with no panel and no on-screen
        keyboard, so a window's outline can be found in a screenshot."""
        config = os.path.join(self.folder, "weston.ini")
        with open(config, "w") as f:
            f.write("[core]\nidle-time=0\n[shell]\nbackground-color=0xff103050\n"
                    "panel-position=none\nlocking=false\nanimation=none\n"
                    "startup-animation=none\nclose-animation=none\nfocus-animation=none\n"
                    # No on-screen keyboard over the windows.
                    "[input-method]\npath=\n")
        socket = "wayland-tarifolux"
        args = ["weston", "--config=" + config, "--socket=" + socket, "--idle-time=0"]
        if backend == "headless":
            args += ["--backend=headless-backend.so", "--width=1280", "--height=1024"]
        else:
            args += ["--backend=x11-backend.so", "--use-pixman", "--width=1280", "--height=1024"]
        weston = self._start("weston", args)
        path = os.path.join(self.env["XDG_RUNTIME_DIR"], socket)
        wait_for("weston's socket", lambda: weston.poll() is not None or os.path.exists(path))
        if weston.poll() is not None:
            raise AssertionError("weston ended:\n" + self.log("weston"))
        self.env["WAYLAND_DISPLAY"] = socket
        if backend == "x11":
            wait_for("weston's window", lambda: self.weston_window())
        return socket

    def weston_window(self):
        tree = self.output(["xwininfo", "-root", "-children"])
        for line in tree.splitlines():
            if "Weston Compositor" in line:
                return line.split()[0]
        return None

    def start_accessibility_bus(self):
        """A private D-Bus session bus, and on it the accessibility bus with
        its registry, as a desktop session starts them for a screen reader."""
        read_end, write_end = os.pipe()
        self._start("dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                             "--print-address=%d" % write_end], pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            address = pipe.readline().strip()
        if not address:
            raise TimedOut("dbus-daemon gave no address:\n" + self.log("dbus"))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self._start("at-spi-bus", ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        wait_for("the accessibility bus", lambda: self._has_owner("org.a11y.Bus"))
        bus = self.output(["dbus-send", "--session", "--print-reply=literal",
                           "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"])
        self.a11y_address = bus.strip()
        self._start("registryd", ["/usr/libexec/at-spi2-registryd"],
                    env=dict(self.env, AT_SPI_BUS_ADDRESS=self.a11y_address))
        wait_for("the accessibility registry",
                 lambda: "true" in self.output(
                     ["dbus-send", "--bus=" + self.a11y_address, "--print-reply",
                      "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                      "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.atspi.Registry"]))
        # The test's own process talks to the same buses. The program finds
        # the accessibility bus through the session bus, as on a desktop:
        # Qt 6.4 given AT_SPI_BUS_ADDRESS connects but never registers.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["AT_SPI_BUS_ADDRESS"] = self.a11y_address
        if "DISPLAY" in self.env:
            os.environ["DISPLAY"] = self.env["DISPLAY"]
        else:
            os.environ.pop("DISPLAY", None)

    def start_speech(self):
        """speech-dispatcher with espeak-ng on a socket of its own, its sound
        going to ALSA's null device: without a sound device to play to, the
        speech server stalls, and its client with it. Its configuration is
        the system's, with only the sound output changed."""
        config = os.path.join(self.folder, "speech-dispatcher")
        shutil.copytree("/etc/speech-dispatcher", config)
        with open(os.path.join(config, "speechd.conf"), "a") as f:
            f.write('\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                    'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                    'DefaultModule espeak-ng\nDefaultLanguage "de"\n')
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "speechd.sock")
        logs = os.path.join(self.folder, "speechd-logs")
        os.mkdir(logs)
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
        speechd = self._start("speechd", ["speech-dispatcher", "--run-single", "--timeout", "0",
                                          "--config-dir", config, "--log-dir", logs,
                                          "--communication-method", "unix_socket",
                                          "--socket-path", socket])
        wait_for("speech-dispatcher's socket",
                 lambda: speechd.poll() is not None or os.path.exists(socket))
        if speechd.poll() is not None:
            raise AssertionError("speech-dispatcher ended:\n" + self.log("speechd"))

    def start_orca(self):
        """The screen reader Orca, with settings of its own and its debug log
        written line by line, so that what it has spoken can be read while
        it runs."""
        settings = os.path.join(self.folder, "orca-settings")
        os.makedirs(settings, exist_ok=True)
        self.orca_log = os.path.join(self.folder, "orca-debug.log")
        orca = self._start("orca", ["/usr/bin/python3", "-c", ORCA_LAUNCHER,
                                    "--user-prefs", settings, "--debug",
                                    "--debug-file", self.orca_log])
        # Orca says it is on before it looks for a window that has the focus
        # already; a window shown before that look would take the focus
        # unspoken. Its event loop starts after the look.
        wait_for("Orca to speak and wait for events", lambda: orca.poll() is not None or (
            "SPEECH OUTPUT: 'Screen reader on.'" in self.spoken_log()
            and "ORCA: Starting registry" in self.spoken_log()))
        if orca.poll() is not None:
            raise AssertionError("Orca ended:\n" + self.log("orca"))
        return orca

    def spoken_log(self):
        try:
            with open(self.orca_log, errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def _has_owner(self, name):
        return "true" in self.output(["dbus-send", "--session", "--print-reply",
                                      "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                                      "org.freedesktop.DBus.NameHasOwner", "string:" + name])

    # -- the program -----------------------------------------------------------

    def start_program(self, platform):
        env = dict(self.env, QT_QPA_PLATFORM=platform, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.app = self._start("tarifolux", [self.program], env=env)
        return self.app

    def accessible_program(self, main_title):
        """The program and its main window as the accessibility bus shows
        them, once they are there."""
        import pyatspi  # only now: it connects to the buses started before

        def application():
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.name == "tarifolux" and app.childCount > 0:
                    return app
            return None
        app = wait_for("the program on the accessibility bus", application)
        main = wait_for("the main window", lambda: pyatspi.findDescendant(
            app, lambda n: n is not None and n.getRoleName() == "frame" and n.name == main_title))
        return app, main

    def open_on_x11(self, main_title, screen_reader=False):
        """Xvfb with openbox and the accessibility bus (and, for a screen
        reader, speech and Orca), then the program, until its main window is
        shown. Gives the program and its main window on the bus."""
        self.start_xvfb()
        self.start_openbox()
        self.start_accessibility_bus()
        if screen_reader:
            self.start_speech()
            self.start_orca()
        self.start_program("xcb")
        app, main = self.accessible_program(main_title)
        wait_for("the main window to be shown", lambda: self.output(
            ["xdotool", "search", "--onlyvisible", "--name", "^tarifolux von"]).strip())
        return app, main

    def program_running(self):
        return self.app is not None and self.app.poll() is None

    # -- helpers ---------------------------------------------------------------

    def output(self, args):
        try:
            return subprocess.run(args, env=self.env, capture_output=True, text=True,
                                  timeout=READY_TIMEOUT).stdout
        except (OSError, subprocess.SubprocessError):
            return ""

    def run_ok(self, args):
        try:
            return subprocess.run(args, env=self.env, capture_output=True,
                                  timeout=READY_TIMEOUT).returncode == 0
        except (OSError, subprocess.SubprocessError):
            return False

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True, timeout=READY_TIMEOUT)

    def screenshot(self):
        """The whole X screen as (width, height, rgb bytes)."""
        size = self.output(["xwininfo", "-root"])
        width = int(size.split("Width:")[1].split()[0])
        height = int(size.split("Height:")[1].split()[0])
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                              env=self.env, capture_output=True, check=True,
                              timeout=READY_TIMEOUT).stdout
        return width, height, data


class StackTest(unittest.TestCase):
    """Tests on one stack, started once for the class by start(stack) and
    ended after its last test, or at once when starting it fails."""

    program = None  # the program's path, set by the test script from its arguments

    @classmethod
    def start(cls, stack):
        raise NotImplementedError

    @classmethod
    def setUpClass(cls):
        cls.stack = Stack(cls.program)
        try:
            cls.start(cls.stack)
        except BaseException:
            cls.stack.close()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.stack.close()


def _end_with_parent():
    """Ends the child when the test process ends, were it ever killed."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def _end_group(process):
    """Ends a process and whatever it started, by its process group's id:
    asked first, then forced for whatever of the group is left."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        if sig == signal.SIGTERM and process.poll() is not None:
            continue
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            pass
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            pass
