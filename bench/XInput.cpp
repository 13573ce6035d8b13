/*
 * Works over two separate X connections: DamageClock's thread reads events on one and publishes
 * the latest repaint time through an atomic, while XInput sends fake input and its cover's
 * requests on the other.
 */
#include "XInput.hpp"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <pthread.h>

#include "XWatch.hpp"

namespace zelmo::bench {

// Returns only once Run() has its XWatch open, so later repaints are not missed. The atomics are
// declared before thread_ and so are initialised before Run() uses them.
DamageClock::DamageClock() : thread_([this] { Run(); }) {
  while (!ready_) std::this_thread::yield();
}

DamageClock::~DamageClock() {
  stop_ = true;
  thread_.join();
}

double DamageClock::OwnCpuMs() const {
  // The clock belongs to a live thread, so this must come before the join; native_handle() is not
  // const, hence the cast.
  clockid_t clock{};
  pthread_getcpuclockid(const_cast<std::thread&>(thread_).native_handle(), &clock);
  return ClockMs(clock);
}

void DamageClock::Run() {
  XWatch watch;
  ready_ = true;
  while (!stop_)
    watch.Wait(20, [this](const XEventSeen& e) {
      // Events read in one Wait() share one time; creating or destroying a window leaves last_
      // alone.
      if (e.kind == XEventSeen::Damaged || e.kind == XEventSeen::Mapped) last_ = e.ms;
    });
}

struct XInput::Impl {
  Display* dpy = XOpenDisplay(nullptr);
  ::Window cover = None;
};

XInput::XInput() : impl_(std::make_unique<Impl>()) {
  if (!impl_->dpy) throw std::runtime_error("cannot open the X display");
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(impl_->dpy, &event, &error, &major, &minor))
    throw std::runtime_error("the X server has no XTest extension");
}

XInput::~XInput() {
  if (impl_->cover != None) XDestroyWindow(impl_->dpy, impl_->cover);
  XCloseDisplay(impl_->dpy);
}

void XInput::Move(int x, int y) {
  // The last argument is a delay, and CurrentTime is 0: no delay.
  XTestFakeMotionEvent(impl_->dpy, -1, x, y, CurrentTime);
  Flush();
}

void XInput::Click() {
  XTestFakeButtonEvent(impl_->dpy, 1, True, CurrentTime);
  XTestFakeButtonEvent(impl_->dpy, 1, False, CurrentTime);
  Flush();
}

void XInput::Enter() {
  const KeyCode code = XKeysymToKeycode(impl_->dpy, XK_Return);
  XTestFakeKeyEvent(impl_->dpy, code, True, CurrentTime);
  XTestFakeKeyEvent(impl_->dpy, code, False, CurrentTime);
  Flush();
}

void XInput::ShowCover(int x, int y, int width, int height) {
  Display* d = impl_->dpy;
  if (impl_->cover == None) {
    XSetWindowAttributes a{};
    // Keeps the window manager from framing or placing the cover.
    a.override_redirect = True;
    a.background_pixel = WhitePixel(d, DefaultScreen(d));
    impl_->cover = XCreateWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
  }
  XMapRaised(d, impl_->cover);
  Flush();
}

void XInput::HideCover() {
  if (impl_->cover != None) XUnmapWindow(impl_->dpy, impl_->cover);
  Flush();
}

void XInput::Flush() { XFlush(impl_->dpy); }

}  // namespace zelmo::bench
