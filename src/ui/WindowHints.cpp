/*
 * Writes frame properties straight onto a window's X window, over the xcb connection Qt already
 * holds. ApplyFrameHints turns a FrameHints into bit masks, looks up the atoms and replaces the
 * properties. ApplyTopmost changes the stay-on-top flag and then calls ApplyFrameHints again, so
 * it needs the same hints the window was given before. Without X11 or a native window no property
 * is written.
 */
#include "WindowHints.hpp"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace zelmo::ui {
namespace {

// The Motif window-manager hints (flags, functions, decorations, input mode,
// status), as window managers read them.
enum : std::uint32_t {
  kHintFunctions = 1,
  kHintDecorations = 2,
  kFuncResize = 2,
  kFuncMove = 4,
  kFuncMinimize = 8,
  kFuncMaximize = 16,
  kFuncClose = 32,
  kDecorBorder = 2,
  kDecorResizeHandle = 4,
  kDecorTitle = 8,
  kDecorMenu = 16,
  kDecorMinimize = 32,
  kDecorMaximize = 64,
};

// Null on any platform but xcb, which ApplyFrameHints takes as the sign to do nothing.
xcb_connection_t* Connection() {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) return nullptr;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// Waits for the server's reply, one round trip a call. The 0 asks the server to create the atom if
// it does not exist yet; the reply is malloc'ed memory the caller must free, and a failed request
// gives XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

}  // namespace

void ApplyFrameHints(QWidget* window, const FrameHints& hints) {
  xcb_connection_t* c = Connection();
  // internalWinId, unlike winId, does not create a native window as a side effect.
  if (!c || !window->windowHandle() || !window->internalWinId()) return;
  const auto id = static_cast<xcb_window_t>(window->internalWinId());
  std::uint32_t functions = kFuncMove;
  std::uint32_t decorations = kDecorBorder | kDecorTitle;
  if (hints.Closable) {
    functions |= kFuncClose;
    decorations |= kDecorMenu;
  }
  if (hints.Resizable) {
    functions |= kFuncResize | kFuncMinimize | kFuncMaximize;
    decorations |= kDecorResizeHandle | kDecorMinimize | kDecorMaximize;
  }
  // With the default hints (closable, not resizable) functions is 4 + 32 = 36 and decorations is 2
  // + 8 + 16 = 26.
  const std::array<std::uint32_t, 5> motif{kHintFunctions | kHintDecorations, functions,
                                           decorations, 0, 0};
  const xcb_atom_t motifAtom = Atom(c, "_MOTIF_WM_HINTS");
  // The property's type is its own atom, and 32 is the width in bits of each of the five items.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, motifAtom, motifAtom, 32, motif.size(),
                      motif.data());
  if (hints.Type != FrameType::AsQtSets) {
    const xcb_atom_t type = Atom(c, hints.Type == FrameType::Splash ? "_NET_WM_WINDOW_TYPE_SPLASH"
                                                                    : "_NET_WM_WINDOW_TYPE_NORMAL");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, Atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                        32, 1, &type);
  }
  // xcb only queues requests; without the flush they could wait in the buffer.
  xcb_flush(c);
}

void ApplyTopmost(QWidget* window, bool topmost, const FrameHints& hints) {
  Qt::WindowFlags wanted = window->windowFlags();
  if (wanted.testFlag(Qt::WindowStaysOnTopHint) == topmost) return;
  wanted.setFlag(Qt::WindowStaysOnTopHint, topmost);
  // QWidget::setWindowFlags would hide the window and recreate its native
  // window; the platform window takes the new flag as it is.
  window->overrideWindowFlags(wanted);
  // Setting the flags makes Qt write its own hints, so ours must follow. Without a handle only the
  // widget keeps the new flags.
  if (QWindow* handle = window->windowHandle()) {
    handle->setFlags(wanted);
    ApplyFrameHints(window, hints);
  }
}

}  // namespace zelmo::ui
