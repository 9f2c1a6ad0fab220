// first_frame TITLE COMMAND [ARGUMENT...]
//
// Starts COMMAND under the X server of $DISPLAY and tells how long it takes
// until its top-level window whose title begins with TITLE shows its first
// frame; then ends the program that owns the window, so that a /usr/bin/time
// in COMMAND reports the program's peak memory up to that frame.
//
// It takes the window manager's place: the server hands it the program's
// request to map a window, so it can ask for that window's Expose events and
// track the drawing into it (X Damage) before the window is on screen, and
// maps it then. It prints one line:
//
//   expose_ms=E frame_ms=F
//
// E: from just before COMMAND is started until the window's first Expose
// event, when the server tells the program its window is on screen;
// F: until the first drawing into the window after that Expose, when the
// program has put its first frame on screen.
//
// The program that owns the window is told by the window's _NET_WM_PID; it
// gets SIGTERM. Exit status 0 when both moments were seen, else 1.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kTimeoutMs = 60'000;

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

bool anotherManager = false;

// Windows may be gone by the time a request about them arrives: that is no error here.
int onXError(Display*, XErrorEvent* error) {
    if (error->request_code == X_ChangeWindowAttributes && error->error_code == BadAccess) {
        anotherManager = true;
    }
    return 0;
}

// A window property as a copy of its items, or nothing when it is not set.
struct Property {
    int format = 0;
    std::vector<unsigned char> bytes;
    unsigned long count = 0;
};

Property readProperty(Display* display, Window window, const char* name, Atom type, long length) {
    Property property;
    Atom actualType = None;
    unsigned long rest = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, length, False,
                           type, &actualType, &property.format, &property.count, &rest,
                           &data) == Success &&
        data != nullptr) {
        // Items of format 32 are held as longs by Xlib.
        const std::size_t itemSize = property.format == 32   ? sizeof(long)
                                     : property.format == 16 ? sizeof(short)
                                                             : 1;
        property.bytes.assign(data, data + property.count * itemSize);
        XFree(data);
    }
    return property;
}

std::string windowTitle(Display* display, Window window) {
    const Property name = readProperty(display, window, "_NET_WM_NAME",
                                       XInternAtom(display, "UTF8_STRING", False), 1024);
    std::string title(name.bytes.begin(), name.bytes.end());
    if (title.empty()) {
        char* legacy = nullptr;
        if (XFetchName(display, window, &legacy) != 0 && legacy != nullptr) {
            title = legacy;
            XFree(legacy);
        }
    }
    return title;
}

pid_t windowPid(Display* display, Window window) {
    const Property pid = readProperty(display, window, "_NET_WM_PID", XA_CARDINAL, 1);
    if (pid.format != 32 || pid.count != 1) {
        return 0;
    }
    long value = 0;
    std::memcpy(&value, pid.bytes.data(), sizeof value);
    return static_cast<pid_t>(value);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TITLE COMMAND [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const std::string wanted = argv[1];

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_frame: cannot open the display\n");
        return 2;
    }
    int damageEventBase = 0;
    int damageErrorBase = 0;
    if (!XDamageQueryExtension(display, &damageEventBase, &damageErrorBase)) {
        std::fprintf(stderr, "first_frame: the X server has no Damage extension\n");
        return 2;
    }
    XSetErrorHandler(onXError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    if (anotherManager) {
        std::fprintf(stderr, "first_frame: another window manager runs on this display\n");
        return 2;
    }

    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("first_frame: fork");
        return 2;
    }
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[2], argv + 2);
        std::perror("first_frame: exec");
        _exit(127);
    }

    Window target = None;
    Damage damage = None;
    double exposeMs = -1;
    double frameMs = -1;
    bool childGone = false;
    while (frameMs < 0 && !childGone && nowMs() - start < kTimeoutMs) {
        if (XPending(display) == 0) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 100);
            int status = 0;
            childGone = waitpid(child, &status, WNOHANG) == child;
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapRequest) {
            const Window window = event.xmaprequest.window;
            if (target == None && windowTitle(display, window).starts_with(wanted)) {
                target = window;
                XSelectInput(display, window, ExposureMask);
                damage = XDamageCreate(display, window, XDamageReportNonEmpty);
            }
            XMapWindow(display, window);
            XFlush(display);
        } else if (event.type == ConfigureRequest) {
            const XConfigureRequestEvent& request = event.xconfigurerequest;
            XWindowChanges changes{};
            changes.x = request.x;
            changes.y = request.y;
            changes.width = request.width;
            changes.height = request.height;
            changes.border_width = request.border_width;
            changes.sibling = request.above;
            changes.stack_mode = request.detail;
            XConfigureWindow(display, request.window, static_cast<unsigned>(request.value_mask),
                             &changes);
            XFlush(display);
        } else if (event.type == Expose && event.xexpose.window == target && exposeMs < 0) {
            exposeMs = nowMs() - start;
        } else if (event.type == damageEventBase + XDamageNotify) {
            const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
            if (notify.drawable == target) {
                if (exposeMs >= 0) {
                    frameMs = nowMs() - start;
                } else {
                    // Drawing before the window is on screen is no frame yet.
                    XDamageSubtract(display, damage, None, None);
                    XFlush(display);
                }
            }
        }
    }

    pid_t owner = target != None ? windowPid(display, target) : 0;
    if (owner <= 0) {
        owner = child;
    }
    if (!childGone) {
        kill(owner, SIGTERM);
        int status = 0;
        waitpid(child, &status, 0);
    }
    XCloseDisplay(display);

    if (exposeMs < 0 || frameMs < 0) {
        std::fprintf(stderr, "first_frame: no frame of a window titled \"%s\" was seen\n",
                     wanted.c_str());
        return 1;
    }
    std::printf("expose_ms=%.3f frame_ms=%.3f\n", exposeMs, frameMs);
    return 0;
}
