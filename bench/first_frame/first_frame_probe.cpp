// SPDX-License-Identifier: MIT
// Starts a program on the X server of $DISPLAY and waits until one of its
// top-level windows shows the background picture: the cold start as the
// person at the screen sees it. Prints the milliseconds from exec to that
// frame and the program's resident set at that moment, then ends it.
//
// A second probe in the same run stops at the first paint of a top-level
// window of the program after it is mapped (its first X DAMAGE event while
// viewable), whatever the pixels show: where the first painted frame does
// not yet show the picture, the two probes disagree.
//
// Usage: first_frame_probe PROGRAM [ARGUMENT...]   (for example wine orvandel.exe)
// Output: first_frame_ms=<ms> first_paint_ms=<ms> rss_kib=<KiB>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "bench/first_frame/picture_check.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTimeout = std::chrono::seconds(30);

// Windows come and go while we look at them; a vanished one is no error.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

long windowPid(Display* display, Window window) {
  static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    if (type == XA_CARDINAL && format == 32 && count == 1) pid = *reinterpret_cast<long*>(data);
    XFree(data);
  }
  return pid;
}

// True once `window`, a top-level window of `pid`, is viewable and shows the picture.
bool showsPicture(Display* display, Window window, pid_t pid) {
  if (windowPid(display, window) != pid) return false;
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
    return false;
  }
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  const bool shown =
      looksLikeBackgroundPicture(attributes.width, attributes.height, [image](int x, int y) {
        return static_cast<unsigned long>(XGetPixel(image, x, y)) & 0xffffff;
      });
  XDestroyImage(image);
  return shown;
}

long residentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: first_frame_probe PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "first_frame_probe: no X display\n");
    return 2;
  }
  XSetErrorHandler(ignoreErrors);
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fprintf(stderr, "first_frame_probe: the X server has no DAMAGE extension\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  // Every window created on the root, the program's included.
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(ConnectionNumber(display));
    execvp(argv[1], argv + 1);
    _exit(127);
  }

  std::map<Window, Damage> watched;
  std::map<Window, bool> mapped;
  bool done = false;
  bool painted = false;
  Clock::time_point shownAt, paintedAt;
  long rss = -1;
  while (!done && Clock::now() - start < kTimeout) {
    if (XPending(display) == 0) {
      pollfd fd{ConnectionNumber(display), POLLIN, 0};
      // A bounded wait for the next event; on a quiet spell, look again at
      // every window in case a frame slipped in before its damage was watched.
      if (poll(&fd, 1, 50) == 0) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) break;
        for (const auto& [window, damage] : watched) {
          if (showsPicture(display, window, pid)) {
            done = true;
            break;
          }
        }
        if (done) {
          shownAt = Clock::now();
          // A frame that slipped in unseen was painted by now at the latest.
          if (!painted) {
            painted = true;
            paintedAt = shownAt;
          }
          rss = residentKib(pid);
        }
        continue;
      }
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
      const Window window = event.xcreatewindow.window;
      if (!watched.count(window)) {
        watched[window] = XDamageCreate(display, window, XDamageReportNonEmpty);
        // Its own map and unmap, also once a window manager has taken it in.
        XSelectInput(display, window, StructureNotifyMask);
      }
    } else if (event.type == MapNotify && watched.count(event.xmap.window)) {
      mapped[event.xmap.window] = true;
    } else if (event.type == UnmapNotify && watched.count(event.xunmap.window)) {
      mapped[event.xunmap.window] = false;
    } else if (event.type == damageEvent + XDamageNotify) {
      const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
      const Clock::time_point at = Clock::now();
      XDamageSubtract(display, notify.damage, None, None);
      if (!painted && mapped[notify.drawable] && windowPid(display, notify.drawable) == pid) {
        painted = true;
        paintedAt = at;
      }
      if (showsPicture(display, notify.drawable, pid)) {
        shownAt = Clock::now();
        if (!painted) {
          painted = true;
          paintedAt = at;
        }
        rss = residentKib(pid);
        done = true;
      }
    }
  }

  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  XCloseDisplay(display);
  if (!done) {
    std::fprintf(stderr, "first_frame_probe: %s showed no background picture\n", argv[1]);
    return 1;
  }
  const auto ms = [start](Clock::time_point at) {
    return std::chrono::duration<double, std::milli>(at - start).count();
  };
  std::printf("first_frame_ms=%.3f first_paint_ms=%.3f rss_kib=%ld\n", ms(shownAt), ms(paintedAt),
              rss);
  return 0;
}
