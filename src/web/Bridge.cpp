// The core as the page sees it (embind): the App, every window's layout and
// control state as plain JavaScript objects, and the events the page forwards.
#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "WebUiPort.hpp"
#include "drill/DrillWindow.hpp"
#include "shared/Random.hpp"
#include "shared/Text.hpp"
#include "program/App.hpp"
#include "frame/ExerciseFrame.hpp"
#include "story/StoryWindow.hpp"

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
  WebUiPort port;
  ClockSeededSource random{static_cast<std::uint64_t>(JsSeed())};
  App app{port, random};
  int depth = 0;
};

std::unique_ptr<Program>& Current() {
  static std::unique_ptr<Program> program;
  return program;
}

Window* Find(int id) {
  const auto& program = Current();
  return program ? program->app.Find(static_cast<WindowId>(id)) : nullptr;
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

// The page's key of a control: its name, and "_index" for array elements.
std::string Key(const ControlRef& ref) {
  return ref.Index >= 0 ? ref.Name + "_" + std::to_string(ref.Index) : ref.Name;
}

val Font(const FontSpec& f) {
  val o = val::object();
  o.set("Family", f.Family);
  o.set("Size", f.Size);
  o.set("Bold", f.Bold);
  o.set("Italic", f.Italic);
  return o;
}

val OptionalColor(const std::optional<Color>& c) { return c ? val(*c) : val::null(); }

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

val ControlLayoutObject(const ControlLayout& c) {
  val o = val::object();
  o.set("Name", c.Ref.Name);
  o.set("Index", c.Ref.Index);
  o.set("Key", Key(c.Ref));
  o.set("Kind", std::string(KindName(c.Kind)));
  val place = val::object();
  place.set("Left", c.Place.Left);
  place.set("Top", c.Place.Top);
  place.set("Width", c.Place.Width);
  place.set("Height", c.Place.Height);
  o.set("Place", place);
  o.set("Font", Font(c.Font));
  o.set("ForeColor", OptionalColor(c.ForeColor));
  o.set("BackColor", OptionalColor(c.BackColor));
  o.set("Alignment", std::string(AlignName(c.Alignment)));
  o.set("Border", c.Border);
  o.set("MultiLine", c.MultiLine);
  o.set("VerticalScroll", c.VerticalScroll);
  o.set("Stretch", c.Stretch);
  o.set("AccessibleName", c.AccessibleName);
  o.set("AccessibleDescription", c.AccessibleDescription);
  o.set("Buddy", c.Buddy);
  o.set("Parent", c.Parent);
  o.set("SourceOnly", c.SourceOnly);
  o.set("Picture", static_cast<int>(c.Picture));
  o.set("Cursor", static_cast<int>(c.Cursor));
  o.set("ReportsClickedCharacter", c.ReportsClickedCharacter);
  o.set("StaticText", c.StaticText);
  o.set("Decoration", c.Decoration);
  return o;
}

val Layout(int id) {
  Window* w = Find(id);
  if (!w) return val::null();
  const WindowLayout& layout = w->Layout();
  val o = val::object();
  o.set("Id", static_cast<int>(layout.Id));
  o.set("Name", layout.Name);
  o.set("Width", layout.Width);
  o.set("Height", layout.Height);
  o.set("BackColor", layout.BackColor);
  o.set("Font", Font(layout.Font));
  o.set("FirstInTabOrder", layout.FirstInTabOrder);
  o.set("Dialog", layout.Dialog);
  o.set("CloseButton", layout.CloseButton);
  o.set("Maximised", layout.Maximised);
  val controls = val::array();
  for (const ControlLayout& c : layout.Controls)
    controls.call<void>("push", ControlLayoutObject(c));
  o.set("Controls", controls);
  val menus = val::array();
  for (const MenuLayout& m : layout.Menus) {
    val menu = val::object();
    menu.set("Caption", m.Caption);
    val items = val::array();
    for (const MenuItemLayout& item : m.Items) {
      val i = val::object();
      i.set("Name", item.Ref.Name);
      i.set("Index", item.Ref.Index);
      i.set("Key", Key(item.Ref));
      i.set("Checkable", item.Checkable);
      items.call<void>("push", i);
    }
    menu.set("Items", items);
    menus.call<void>("push", menu);
  }
  o.set("Menus", menus);
  return o;
}

// Every control's state, by key.
class StateWriter final : public ControlVisitor {
 public:
  val controls = val::object();

  void Visit(const ControlRef& r, TextBox& b) override {
    val o = Common(r, "TextBox", b.Visible, b.Enabled);
    o.set("Text", b.Text);
    o.set("Locked", b.Locked);
    o.set("ForeColor", b.ForeColor);
    o.set("BackColor", b.BackColor);
    o.set("FontSize", b.FontSize);
    o.set("Caret", b.Caret);
  }
  void Visit(const ControlRef& r, Button& b) override {
    val o = Common(r, "Button", b.Visible, b.Enabled);
    o.set("Caption", b.Caption);
    o.set("Default", b.Default);
  }
  void Visit(const ControlRef& r, Label& l) override {
    val o = Common(r, "Label", l.Visible, l.Enabled);
    o.set("Caption", l.Caption);
    o.set("Description", l.Description);
  }
  void Visit(const ControlRef& r, Image& i) override {
    val o = Common(r, "Image", i.Visible, i.Enabled);
    o.set("Picture", static_cast<int>(i.Picture));
    o.set("Border", i.Border);
  }
  void Visit(const ControlRef& r, MenuItem& m) override {
    val o = Common(r, "MenuItem", true, m.Enabled);
    o.set("Caption", m.Caption);
    o.set("Checked", m.Checked);
  }
  void Visit(const ControlRef& r, ComboBox& c) override {
    val o = Common(r, "ComboBox", c.Visible, c.Enabled);
    val items = val::array();
    for (const std::string& item : c.Items) items.call<void>("push", item);
    o.set("Items", items);
    o.set("Text", c.Text);
    o.set("ListIndex", c.ListIndex);
  }
  void Visit(const ControlRef& r, Timer& t) override {
    val o = Common(r, "Timer", true, t.Enabled);
    o.set("Interval", t.Interval);
  }

 private:
  val Common(const ControlRef& r, const char* kind, bool visible, bool enabled) {
    val o = val::object();
    o.set("Kind", std::string(kind));
    o.set("Visible", visible);
    o.set("Enabled", enabled);
    controls.set(Key(r), o);
    return o;
  }
};

val State(int id) {
  Window* w = Find(id);
  if (!w) return val::null();
  const WindowProps& p = w->Props();
  val props = val::object();
  props.set("Caption", p.Caption);
  props.set("Left", p.Left);
  props.set("Top", p.Top);
  props.set("Width", p.Width);
  props.set("Height", p.Height);
  props.set("Topmost", p.Topmost);
  props.set("Hourglass", p.Pointer == MousePointer::Hourglass);
  StateWriter writer;
  w->VisitControls(writer);
  val o = val::object();
  o.set("Props", props);
  o.set("Controls", writer.controls);
  o.set("Focused", Key(w->FocusedControl()));
  return o;
}

val Loaded() {
  val ids = val::array();
  if (const auto& program = Current())
    for (WindowId id : program->app.LoadedWindows()) ids.call<void>("push", static_cast<int>(id));
  return ids;
}

void Start() {
  Current() = std::make_unique<Program>();
  Dispatch([](App& app) { app.Start(); });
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
val Keypad() {
  val keys = val::array();
  for (const KeypadKey& k : KeyHelpKeypad()) {
    val key = val::object();
    key.set("First", k.First);
    key.set("End", k.End);
    key.set("Name", k.Name);
    keys.call<void>("push", key);
  }
  return keys;
}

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

// For the browser tests: the answer the open exercise expects now and the box
// it goes into.
val ExpectedAnswerForTests() {
  val o = val::object();
  if (auto* drill = dynamic_cast<DrillWindow*>(Find(static_cast<int>(WindowId::Zelmo08d1)))) {
    o.set("Window", static_cast<int>(WindowId::Zelmo08d1));
    o.set("Box", std::string("Text1"));
    try {
      o.set("Text", drill->ExpectedText());
    } catch (...) {
      o.set("Text", std::string());
    }
    return o;
  }
  for (WindowId id : {WindowId::Zelmo08d3, WindowId::Zelmo08d4}) {
    auto* story = dynamic_cast<StoryWindow*>(Find(static_cast<int>(id)));
    if (!story) continue;
    const StoryState& s = story->State();
    const auto& forms = s.ExpectedForms.at(static_cast<std::size_t>(s.PersonIndex));
    o.set("Window", static_cast<int>(id));
    o.set("Box", Key({"Text1", s.CurrentGap}));
    const bool inside = s.CurrentGap >= 0 && static_cast<std::size_t>(s.CurrentGap) < forms.size();
    o.set("Text", inside ? forms[static_cast<std::size_t>(s.CurrentGap)] : std::string());
    return o;
  }
  return val::null();
}

}  // namespace
}  // namespace zelmo::web

EMSCRIPTEN_BINDINGS(zelmo) {
  using namespace zelmo::web;
  emscripten::function("start", &Start);
  emscripten::function("layout", &Layout);
  emscripten::function("state", &State);
  emscripten::function("loadedWindows", &Loaded);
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
  emscripten::function("pictureDescription", &Description);
  emscripten::function("pictureName", &FileName);
  emscripten::function("hungarianKeyPairs", &KeyPairs);
  emscripten::function("keyHelpKeypad", &Keypad);
  emscripten::function("expectedAnswerForTests", &ExpectedAnswerForTests);
}
