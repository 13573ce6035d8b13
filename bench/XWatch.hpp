// Watches the top-level windows of an X display from a connection of its own:
// when each is created, mapped and destroyed, and (through the Damage
// extension) each time its pixels change. Used by the display benchmarks.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "Clock.hpp"

namespace zelmo::bench {

struct XEventSeen {
  enum Kind { Created, Mapped, Damaged, Destroyed } kind;
  ::Window window;
  double ms;  // when it was read
};

class XWatch {
 public:
  explicit XWatch(const char* display = nullptr) : dpy_(XOpenDisplay(display)) {
    if (!dpy_) throw std::runtime_error("cannot open the X display");
    int error = 0;
    if (!XDamageQueryExtension(dpy_, &damageEvent_, &error))
      throw std::runtime_error("the X server has no Damage extension");
    int major = 1, minor = 1;
    XDamageQueryVersion(dpy_, &major, &minor);
    // Windows and damages may vanish before we get to them.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    root_ = DefaultRootWindow(dpy_);
    XSelectInput(dpy_, root_, SubstructureNotifyMask);
    XSync(dpy_, False);
  }
  ~XWatch() { XCloseDisplay(dpy_); }
  XWatch(const XWatch&) = delete;
  XWatch& operator=(const XWatch&) = delete;

  Display* Dpy() const { return dpy_; }

  // Waits up to `timeoutMs` for events, then hands each waiting one to
  // `onEvent`. Returns whether any arrived.
  template <class F>
  bool Wait(double timeoutMs, F&& onEvent) {
    if (XPending(dpy_) == 0) {
      pollfd p{ConnectionNumber(dpy_), POLLIN, 0};
      if (poll(&p, 1, timeoutMs < 0 ? 0 : static_cast<int>(timeoutMs + 0.999)) <= 0) return false;
    }
    const double ms = NowMs();
    bool any = false;
    while (XPending(dpy_) > 0) {
      XEvent e;
      XNextEvent(dpy_, &e);
      if (e.type == damageEvent_ + XDamageNotify) {
        const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
        onEvent(XEventSeen{XEventSeen::Damaged, d.drawable, ms});
        any = true;
      } else if (e.type == CreateNotify && e.xcreatewindow.parent == root_) {
        const ::Window w = e.xcreatewindow.window;
        damages_[w] = XDamageCreate(dpy_, w, XDamageReportRawRectangles);
        onEvent(XEventSeen{XEventSeen::Created, w, ms});
        any = true;
      } else if (e.type == MapNotify && e.xmap.event == root_) {
        onEvent(XEventSeen{XEventSeen::Mapped, e.xmap.window, ms});
        any = true;
      } else if (e.type == DestroyNotify && e.xdestroywindow.event == root_) {
        damages_.erase(e.xdestroywindow.window);  // the server freed its damage
        onEvent(XEventSeen{XEventSeen::Destroyed, e.xdestroywindow.window, ms});
        any = true;
      }
    }
    return any;
  }

  // The window's title (_NET_WM_NAME, else WM_NAME).
  std::string Title(::Window w) const {
    for (const char* name : {"_NET_WM_NAME", "WM_NAME"}) {
      Atom type = None;
      int format = 0;
      unsigned long count = 0, after = 0;
      unsigned char* data = nullptr;
      const Atom property = XInternAtom(dpy_, name, False);
      if (XGetWindowProperty(dpy_, w, property, 0, 1024, False, AnyPropertyType, &type, &format,
                             &count, &after, &data) == Success &&
          data) {
        std::string title(reinterpret_cast<char*>(data), count);
        XFree(data);
        if (format == 8 && !title.empty()) return title;
      }
    }
    return {};
  }

  // Whether any pixel of the window is other than black.
  bool NonBlack(::Window w) const {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(dpy_, w, &a) || a.map_state != IsViewable) return false;
    XImage* image = XGetImage(dpy_, w, 0, 0, static_cast<unsigned>(a.width),
                              static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (!image) return false;
    bool found = false;
    for (int y = 0; y < image->height && !found; ++y) {
      if (image->bits_per_pixel == 32) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
        for (int x = 0; x < image->width && !found; ++x) found = (row[x] & 0xFFFFFFu) != 0;
      } else {
        for (int x = 0; x < image->width && !found; ++x)
          found = (XGetPixel(image, x, y) & 0xFFFFFFu) != 0;
      }
    }
    XDestroyImage(image);
    return found;
  }

 private:
  Display* dpy_;
  ::Window root_ = None;
  int damageEvent_ = 0;
  std::map<::Window, Damage> damages_;
};

}  // namespace zelmo::bench
