// Built into the browser tests' copy of the program only, never into the
// site that is served: what the tests ask the core that a learner cannot.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "Bridge.hpp"
#include "drill/DrillWindow.hpp"
#include "shared/ViewRules.hpp"
#include "story/StoryWindow.hpp"

namespace zelmo::web {
namespace {

using emscripten::val;

// The answer the open exercise expects now and the box it goes into.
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
    o.set("Box", ControlKey({"Text1", s.CurrentGap}));
    const bool inside = s.CurrentGap >= 0 && static_cast<std::size_t>(s.CurrentGap) < forms.size();
    o.set("Text", inside ? forms[static_cast<std::size_t>(s.CurrentGap)] : std::string());
    return o;
  }
  return val::null();
}

}  // namespace
}  // namespace zelmo::web

EMSCRIPTEN_BINDINGS(zelmo_testing) {
  emscripten::function("expectedAnswerForTests", &zelmo::web::ExpectedAnswerForTests);
}
