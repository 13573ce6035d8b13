#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RecordingUi.hpp"
#include "ScriptedSource.hpp"
#include "program/App.hpp"

namespace zelmo {
namespace {

using Refs = std::set<std::pair<std::string, int>>;

struct Collector final : ControlVisitor {
  void Visit(const ControlRef& r, TextBox&) override { Take(r); }
  void Visit(const ControlRef& r, Button&) override { Take(r); }
  void Visit(const ControlRef& r, Label&) override { Take(r); }
  void Visit(const ControlRef& r, Image&) override { Take(r); }
  void Visit(const ControlRef& r, MenuItem&) override { Take(r); }
  void Visit(const ControlRef& r, ComboBox&) override { Take(r); }
  void Visit(const ControlRef& r, Timer&) override { Take(r); }
  void Take(const ControlRef& r) {
    EXPECT_TRUE(refs.insert({r.Name, r.Index}).second) << r.Name << r.Index;
  }
  Refs refs;
};

// Every control a window's design lays out has state the window visits, and
// every control it visits is laid out; decorations are declared as such.
TEST(ControlTable, EveryLaidOutControlIsVisitedAndEveryVisitedOneLaidOut) {
  for (WindowId id : {WindowId::Sobre, WindowId::Alap, WindowId::Hatter, WindowId::Zelmo08d1,
                      WindowId::Zelmo08d3, WindowId::Zelmo08d4}) {
    test::RecordingUi ui;
    test::ScriptedSource random;
    App app(ui, random);
    app.Show(id);
    Window* window = app.Find(id);
    ASSERT_TRUE(window);
    Collector visited;
    window->VisitControls(visited);
    Refs laidOut;
    int decorations = 0;
    for (const ControlLayout& c : window->Layout().Controls) {
      if (c.Decoration)
        ++decorations;
      else
        EXPECT_TRUE(laidOut.insert({c.Ref.Name, c.Ref.Index}).second) << c.Ref.Name << c.Ref.Index;
    }
    for (const MenuLayout& menu : window->Layout().Menus)
      for (const MenuItemLayout& item : menu.Items) laidOut.insert({item.Ref.Name, item.Ref.Index});
    EXPECT_EQ(visited.refs, laidOut) << window->Layout().Name;
    if (id == WindowId::Zelmo08d3) {
      EXPECT_GT(decorations, 0);  // the frame lines
    }
  }
}

// Each event reaches the handler its row names, and a control without such a
// handler takes the event without effect.
TEST(ControlTable, EventsReachTheHandlersTheRowsName) {
  test::RecordingUi ui;
  test::ScriptedSource random;
  App app(ui, random);
  app.Start();
  app.Find(WindowId::Sobre)->Tick({"Timer1"});  // Timer1's row: the menu opens
  ASSERT_TRUE(app.Find(WindowId::Alap));
  app.Find(WindowId::Alap)->Click({"Label1"});  // a label: no handler
  app.Find(WindowId::Alap)->Click({"NoSuchControl"});
  EXPECT_TRUE(app.Find(WindowId::Alap));
  app.Find(WindowId::Alap)->Click({"AniButton3"});  // the frame of story 3 ...
  Window* story = app.Find(WindowId::Zelmo08d3);
  ASSERT_TRUE(story);
  story->Click({"Command10"});  // ... answers Char first
  const Label* help = nullptr;
  struct Find final : ControlVisitor {
    using ControlVisitor::Visit;
    const Label*& found;
    explicit Find(const Label*& f) : found(f) {}
    void Visit(const ControlRef& r, Label& l) override {
      if (r.Name == "Label3") found = &l;
    }
  } finder(help);
  story->VisitControls(finder);
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->Visible);
  char16_t semicolon = u';';
  story->KeyPress({"Text1", 3}, semicolon);  // a gap maps keys
  EXPECT_EQ(semicolon, u'é');
  char16_t other = u';';
  story->KeyPress({"Combo1"}, other);  // the person list does not
  EXPECT_EQ(other, u';');
}

}  // namespace
}  // namespace zelmo
