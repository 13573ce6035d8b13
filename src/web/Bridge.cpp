// The core as the page sees it (embind): the App, every window's layout and
// control state as plain JavaScript objects, and the events the page forwards.
#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "Bridge.hpp"
#include "WebUiPort.hpp"
#include "shared/ErrorTrap.hpp"
#include "shared/Random.hpp"
#include "shared/Text.hpp"
#include "shared/ViewRules.hpp"
#include "LessonFile.hpp"
#include "program/App.hpp"
#include "frame/ExerciseFrame.hpp"

namespace zelmo::web {
namespace {

using emscripten::val;

// The draws are seeded once from the browser's random source: the page's
// clock starts near zero at every load.
EM_JS(double, JsSeed, (), {
  const words = new Uint32Array(2);
  crypto.getRandomValues(words);
  return (words[0] & 0x1fffff) * 4294967296 + words[1];
});

struct Program {
  explicit Program(lesson::Lesson taught) : lesson(std::move(taught)) {}
  lesson::Lesson lesson;
  WebUiPort port;
  ClockSeededSource random{static_cast<std::uint64_t>(JsSeed())};
  App app{port, random, lesson};
  int depth = 0;
};

std::unique_ptr<Program>& Current() {
  static std::unique_ptr<Program> program;
  return program;
}

// Runs one event; a window that unloaded itself goes once the outermost event is over.
template <class Body>
void Dispatch(Body&& body) {
  Program* program = Current().get();
  if (!program) return;
  ++program->depth;
  body(program->app);
  --program->depth;
  if (program->depth == 0) program->app.ReleaseUnloaded();
}

template <class Body>
void OnWindow(int id, Body&& body) {
  Dispatch([&](App& app) {
    if (Window* w = app.Find(static_cast<WindowId>(id))) body(*w);
  });
}

ControlRef Ref(const std::string& name, int index) { return {name, index}; }

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::TextBox: return "TextBox";
    case ControlKind::Label: return "Label";
    case ControlKind::Button: return "Button";
    case ControlKind::Image: return "Image";
    case ControlKind::ComboBox: return "ComboBox";
    case ControlKind::Panel: return "Panel";
    case ControlKind::PictureButton: return "PictureButton";
    case ControlKind::Timer: return "Timer";
  }
  return "Label";
}

const char* AlignName(Align a) {
  switch (a) {
    case Align::Center: return "center";
    case Align::Right: return "right";
    case Align::Left: break;
  }
  return "left";
}

// Every struct goes to the page through its one field list (ForEachField);
// a control's reference becomes its Name, Index and the page's Key.
template <class T>
concept HasFields = requires(const T& t) {
  ForEachField(t, [](const char*, const auto&) {});
};

template <class T>
val ToVal(const T& value);

template <class T>
void Set(val& o, const char* name, const T& value) {
  if constexpr (std::is_same_v<T, ControlRef>) {
    o.set("Name", value.Name);
    o.set("Index", value.Index);
    o.set("Key", ControlKey(value));
  } else {
    o.set(name, ToVal(value));
  }
}

template <class T>
val ToVal(const T& value) {
  if constexpr (HasFields<T>) {
    val o = val::object();
    ForEachField(value, [&](const char* name, const auto& field) { Set(o, name, field); });
    return o;
  } else if constexpr (std::is_same_v<T, ControlKind>) {
    return val(std::string(KindName(value)));
  } else if constexpr (std::is_same_v<T, Align>) {
    return val(std::string(AlignName(value)));
  } else if constexpr (std::is_same_v<T, MousePointer>) {
    return val(std::string(value == MousePointer::Hourglass ? "Hourglass" : "Default"));
  } else if constexpr (std::is_enum_v<T>) {
    return val(static_cast<int>(value));
  } else if constexpr (requires { value.has_value(); }) {
    return value ? ToVal(*value) : val::null();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return val(ShownText(value));  // the page holds line breaks as line feeds
  } else if constexpr (requires { value.begin(); }) {
    val items = val::array();
    for (const auto& item : value) items.call<void>("push", ToVal(item));
    return items;
  } else {
    return val(value);
  }
}

// A window's design, and what both views work out from it alike (ViewRules.hpp):
// each control's place in pixels and whether a box is a line high, the
// client size and the tab order.
val Layout(int id) {
  Window* w = Find(id);
  if (!w) return val::null();
  const WindowLayout& layout = w->Layout();
  val o = ToVal(layout);
  val controls = o["Controls"];
  for (std::size_t i = 0; i < layout.Controls.size(); ++i) {
    val c = controls[i];
    c.set("Pixels", ToVal(Pixels(layout.Controls[i].Place)));
    c.set("OneLineHigh", OneLineHigh(layout.Controls[i]));
  }
  o.set("Client", ToVal(ClientSize(layout)));
  val order = val::array();
  for (const ControlRef& ref : TabOrder(layout)) order.call<void>("push", ControlKey(ref));
  o.set("TabOrder", order);
  return o;
}

// Every control's state, by key, with its kind.
class StateWriter final : public ControlVisitor {
 public:
  val controls = val::object();

  void Visit(const ControlRef& r, TextBox& c) override { Add(r, "TextBox", c); }
  void Visit(const ControlRef& r, Button& c) override { Add(r, "Button", c); }
  void Visit(const ControlRef& r, Label& c) override { Add(r, "Label", c); }
  void Visit(const ControlRef& r, Image& c) override { Add(r, "Image", c); }
  void Visit(const ControlRef& r, MenuItem& c) override { Add(r, "MenuItem", c); }
  void Visit(const ControlRef& r, ComboBox& c) override { Add(r, "ComboBox", c); }
  void Visit(const ControlRef& r, Timer& c) override { Add(r, "Timer", c); }

 private:
  template <class T>
  void Add(const ControlRef& r, const char* kind, const T& state) {
    val o = ToVal(state);
    o.set("Kind", std::string(kind));
    controls.set(ControlKey(r), o);
  }
};

val State(int id) {
  Window* w = Find(id);
  if (!w) return val::null();
  StateWriter writer;
  w->VisitControls(writer);
  val o = val::object();
  o.set("Props", ToVal(w->Props()));
  o.set("Controls", writer.controls);
  o.set("Focused", ControlKey(w->FocusedControl()));
  return o;
}

bool HoldsWork() {
  const auto& program = Current();
  return program && program->app.HoldsWork();
}

val Loaded() {
  val ids = val::array();
  if (const auto& program = Current())
    for (WindowId id : program->app.LoadedWindows()) ids.call<void>("push", static_cast<int>(id));
  return ids;
}

void Start() {
  Current() = std::make_unique<Program>(lesson::DefaultLesson());
  Dispatch([](App& app) { app.Start(); });
}

// A lesson file's text read into a lesson, or, when it cannot be taught, its
// problems, one a line, as the checker writes them ("NAME:LINE:COLUMN: what
// is wrong").
std::optional<lesson::Lesson> ReadLesson(const std::string& text, const std::string& name,
                                         std::string& problems) {
  if (text.size() > lesson::kLargestLessonFile) {
    problems = name + ": is larger than a lesson file may be (" +
               std::to_string(lesson::kLargestLessonFile / 1024) + " KiB)\n";
    return std::nullopt;
  }
  lesson::ReadResult read = lesson::LoadLesson(text);
  if (!read.Loaded)
    for (const lesson::Problem& p : read.Problems)
      if (!p.Warning) problems += lesson::Describe(name, p) + "\n";
  return std::move(read.Loaded);
}

// What keeps a lesson file from being taught; empty when nothing does. The
// program that runs is left as it is.
std::string CheckLesson(std::string text, std::string name) {
  std::string problems;
  ReadLesson(text, name, problems);
  return problems;
}

// Starts on another lesson, the text of a lesson file, in place of the
// program that runs. A lesson with errors does not start: the answer is its
// problems (as CheckLesson's); empty once started.
std::string StartWithLesson(std::string text, std::string name) {
  std::string problems;
  std::optional<lesson::Lesson> read = ReadLesson(text, name, problems);
  if (!read) return problems;
  Current() = std::make_unique<Program>(std::move(*read));
  Dispatch([](App& app) { app.Start(); });
  return {};
}

void Click(int id, std::string name, int index) {
  OnWindow(id, [&](Window& w) { w.Click(Ref(name, index)); });
}

void GotFocus(int id, std::string name, int index) {
  OnWindow(id, [&](Window& w) { w.GotFocus(Ref(name, index)); });
}

void FocusReturned(int id, std::string name, int index) {
  OnWindow(id, [&](Window& w) { w.FocusReturned(Ref(name, index)); });
}

// What the learner did to a text box; positions in characters as shown.
void KeyTyped(int id, std::string name, int index, int code, int from, int to) {
  OnWindow(id, [&](Window& w) {
    w.KeyTyped(Ref(name, index), static_cast<char32_t>(code), {from, to});
  });
}

// Pasted, dropped or composed text, read from the page's string in pieces
// only as far as the box can take it: a huge paste is never copied whole.
void TextInserted(int id, std::string name, int index, val text, int from, int to) {
  constexpr int kPiece = 4096;
  OnWindow(id, [&](Window& w) {
    w.TextInserted(Ref(name, index),
                   [&](InputReader& reader) {
                     const int length = text["length"].as<int>();
                     for (int at = 0; at < length;) {
                       int end = std::min(length, at + kPiece);
                       // A piece never ends between the two halves of a character.
                       if (end < length) {
                         const int last = text.call<int>("charCodeAt", end - 1);
                         if (last >= 0xD800 && last <= 0xDBFF) ++end;
                       }
                       const std::string piece = text.call<std::string>("slice", at, end);
                       if (!reader.Feed(std::string_view(piece))) return;
                       at = end;
                     }
                   },
                   {from, to});
  });
}

void TextEdited(int id, std::string name, int index, std::string text, int caret) {
  OnWindow(id, [&](Window& w) { w.TextEdited(Ref(name, index), std::move(text), caret); });
}

void Tick(int id, std::string name, int index) {
  OnWindow(id, [&](Window& w) { w.Tick(Ref(name, index)); });
}

void EnterPressed(int id) {
  OnWindow(id, [](Window& w) { w.EnterPressed(); });
}

void ClickAt(int id, std::string name, int index, int character) {
  OnWindow(id, [&](Window& w) { w.ClickAt(Ref(name, index), character); });
}

void CaretMoved(int id, std::string name, int index, int position) {
  OnWindow(id, [&](Window& w) { w.CaretMoved(Ref(name, index), position); });
}

// An item picked from a list, by its place in the list.
void Choose(int id, std::string name, int index, int item) {
  OnWindow(id, [&](Window& w) { w.Chose(Ref(name, index), item); });
}

// The learner has closed message box `id`: what followed it runs, as an event of its own.
void MessageClosed(int id) {
  Dispatch([id](App&) {
    if (Continuation then = Current()->port.Closed(id)) EndsQuietly(then);
  });
}

void CloseRequested(int id) {
  Dispatch([id](App& app) { app.CloseRequested(static_cast<WindowId>(id)); });
}

std::string Description(int picture) {
  return std::string(PictureDescription(static_cast<PictureId>(picture)));
}

std::string FileName(int picture) {
  return std::string(PictureName(static_cast<PictureId>(picture)));
}

// The keys of the on-screen keypad over the key-help line.
val Keypad() { return ToVal(KeyHelpKeypad()); }

// A text cut at the web and mail addresses in it, which stay on one line.
val AddressPieces(std::string text) { return ToVal(zelmo::AddressPieces(text)); }

// The learner's keys: [typed, letter] pairs, as the key handler maps them.
val KeyPairs() {
  val pairs = val::array();
  for (const KeyPair& p : HungarianKeyPairs()) {
    val pair = val::array();
    pair.call<void>("push", static_cast<int>(p.Typed));
    pair.call<void>("push", static_cast<int>(p.Letter));
    pairs.call<void>("push", pair);
  }
  return pairs;
}

}  // namespace

Window* Find(int id) {
  const auto& program = Current();
  return program ? program->app.Find(static_cast<WindowId>(id)) : nullptr;
}

}  // namespace zelmo::web

EMSCRIPTEN_BINDINGS(zelmo) {
  using namespace zelmo::web;
  emscripten::function("start", &Start);
  emscripten::function("startWithLesson", &StartWithLesson);
  emscripten::function("checkLesson", &CheckLesson);
  emscripten::function("layout", &Layout);
  emscripten::function("state", &State);
  emscripten::function("loadedWindows", &Loaded);
  emscripten::function("holdsWork", &HoldsWork);
  emscripten::function("click", &Click);
  emscripten::function("gotFocus", &GotFocus);
  emscripten::function("focusReturned", &FocusReturned);
  emscripten::function("keyTyped", &KeyTyped);
  emscripten::function("textInserted", &TextInserted);
  emscripten::function("textEdited", &TextEdited);
  emscripten::function("tick", &Tick);
  emscripten::function("enterPressed", &EnterPressed);
  emscripten::function("clickAt", &ClickAt);
  emscripten::function("caretMoved", &CaretMoved);
  emscripten::function("choose", &Choose);
  emscripten::function("closeRequested", &CloseRequested);
  emscripten::function("messageClosed", &MessageClosed);
  emscripten::function("pictureDescription", &Description);
  emscripten::function("pictureName", &FileName);
  emscripten::function("hungarianKeyPairs", &KeyPairs);
  emscripten::function("keyHelpKeypad", &Keypad);
  emscripten::function("addressPieces", &AddressPieces);
  emscripten::constant("twipsPerPixel", zelmo::kTwipsPerPixel);
  emscripten::constant("largestLessonFile", zelmo::lesson::kLargestLessonFile);
}
