/*
 * Passes each call of the core on to the page's `zelmoUi` object through small JavaScript
 * functions. Windows cross as integers, controls as the text ControlKey makes of them, and strings
 * as UTF-8 pointers. The one state kept here is the table of open message boxes: ShowMessage
 * stores what is to follow under a new id, and Closed hands it back once the page reports that id.
 */
#include "WebUiPort.hpp"

#include <emscripten.h>

#include "shared/ViewRules.hpp"

namespace zelmo::web {
namespace {

// clang-format off
EM_JS(void, JsBeep, (), { Module["zelmoUi"].beep(); });
EM_JS(void, JsRender, (), { Module["zelmoUi"].render(); });
// UTF8ToString copies the text out of the program's memory, so the pointers need to hold only
// during the call.
EM_JS(void, JsMessage, (const char* text, int icon, const char* title, int id), {
  Module["zelmoUi"].message(UTF8ToString(text), icon, UTF8ToString(title), id);
});
EM_JS(void, JsFocus, (int window, const char* key), {
  Module["zelmoUi"].focus(window, UTF8ToString(key));
});
EM_JS(void, JsAnnounce, (int window, const char* key, const char* text), {
  Module["zelmoUi"].announce(window, UTF8ToString(key), UTF8ToString(text));
});
EM_JS(void, JsPlaceCaret, (int window, const char* key, int position), {
  Module["zelmoUi"].placeCaret(window, UTF8ToString(key), position);
});
EM_JS(void, JsShow, (int window), { Module["zelmoUi"].show(window); });
EM_JS(void, JsUnload, (int window), { Module["zelmoUi"].unload(window); });
EM_JS(void, JsEnd, (), { Module["zelmoUi"].end(); });
// Width and height are asked for separately because such a function returns a single number.
EM_JS(double, JsScreenWidth, (), { return Module["zelmoUi"].screen()[0]; });
EM_JS(double, JsScreenHeight, (), { return Module["zelmoUi"].screen()[1]; });
// clang-format on

}  // namespace

void WebUiPort::Beep() { JsBeep(); }

void WebUiPort::ShowMessage(const Message& message, Continuation then) {
  JsRender();  // the learner sees what the handler did before the box
  // Ids are never reused, not even by the program a new lesson starts.
  static int lastId = 0;
  const int id = ++lastId;
  // Stored before the page hears of the box, so a Closed for this id finds its entry however soon
  // it comes.
  open_.emplace(id, std::move(then));
  JsMessage(message.Text.c_str(), static_cast<int>(message.Icon), message.Title.c_str(), id);
}

Continuation WebUiPort::Closed(int id) {
  const auto box = open_.find(id);
  if (box == open_.end()) return {};
  // Moved out and erased before it runs, so the continuation may open further boxes, and a second
  // close of the same id gets an empty one.
  Continuation then = std::move(box->second);
  open_.erase(box);
  return then;
}

void WebUiPort::Focus(WindowId window, const ControlRef& control) {
  // The temporary string lives until the end of the full expression, which covers the whole call
  // into the page.
  JsFocus(static_cast<int>(window), ControlKey(control).c_str());
}

void WebUiPort::Announce(WindowId window, const ControlRef& control, const std::string& text) {
  JsAnnounce(static_cast<int>(window), ControlKey(control).c_str(), text.c_str());
}

void WebUiPort::PlaceCaret(WindowId window, const ControlRef& control, int position) {
  JsPlaceCaret(static_cast<int>(window), ControlKey(control).c_str(), position);
}

void WebUiPort::ShowWindow(WindowId window) { JsShow(static_cast<int>(window)); }

void WebUiPort::UnloadWindow(WindowId window) { JsUnload(static_cast<int>(window)); }

void WebUiPort::EndProgram() { JsEnd(); }

ScreenSize WebUiPort::Screen() const {
  return {static_cast<float>(JsScreenWidth()), static_cast<float>(JsScreenHeight())};
}

}  // namespace zelmo::web
