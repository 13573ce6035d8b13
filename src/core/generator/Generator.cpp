/*
 * Works out a Plus task: which verb and prefix it takes, and the answer expected for the person.
 * tars comes first and puts the dictionary form in VerbStem; ragok then looks up the ending by
 * that form, swaps in the person's stem and builds the answer. All steps share one DrillState.
 * Faults are collected and shown only when the computation is over.
 */
#include "Generator.hpp"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "shared/ErrorTrap.hpp"
#include "shared/Texts.hpp"

namespace zelmo {
namespace {

const lesson::Verb& VerbNamed(const lesson::PlusRules& plus, std::string_view name) {
  for (const lesson::Verb& v : plus.Verbs)
    if (v.Name == name) return v;
  throw std::invalid_argument("no verb " + std::string(name) + " in the verb table");
}

// Two lookups: the verb names its ending set, and the set is then found by that name. A miss in
// either throws.
const lesson::EndingSet& EndingsFor(const lesson::PlusRules& plus, std::string_view verb) {
  const std::string& set = VerbNamed(plus, verb).Endings;
  for (const lesson::EndingSet& e : plus.EndingSets)
    if (e.Name == set) return e;
  throw std::invalid_argument("no endings for verb " + std::string(verb));
}

// The answer pattern with its placeholders filled.
std::string BuildAnswer(const std::string& pattern, const DrillState& s) {
  std::string out;
  // Only the three known placeholders are filled; other text, a lone brace included, is copied one
  // character at a time. With be, megy and ek, the default pattern gives bemegyek.
  for (std::size_t i = 0; i < pattern.size();) {
    const std::size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string::npos;
    const std::string_view name = close == std::string::npos
                                      ? std::string_view()
                                      : std::string_view(pattern).substr(i + 1, close - i - 1);
    if (name == "prefix" || name == "stem" || name == "ending") {
      out += name == "prefix" ? s.Prefix : name == "stem" ? s.VerbStem : s.PersonEnding;
      i = close + 1;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

Message PlainBox(std::string text) { return {std::move(text), MessageIcon::None, ""}; }

// Replaces VerbStem by the verb table's own stem for the person, where it has
// one; false when the verb is not in the table.
bool TakeOwnStem(DrillState& s, const lesson::PlusRules& plus) {
  // A person without an own stem keeps VerbStem, and that counts as success. Once replaced,
  // VerbStem may no longer be a name in the table, so a second call on the same state can fail.
  try {
    const lesson::Verb& verb = VerbNamed(plus, s.VerbStem);
    if (auto stem = verb.Stems.find(s.Person); stem != verb.Stems.end()) s.VerbStem = stem->second;
    return true;
  } catch (...) {
    return false;
  }
}

// The boxes one after the other, from `next` on, then `then`. Nothing the
// learner sees changes between them, so a computation can finish first and
// show its faults afterwards.
void ShowInTurn(UiPort& ui, std::vector<Message> boxes, std::size_t next, Continuation then) {
  if (next == boxes.size()) {
    if (then) then();
    return;
  }
  // Copied because `boxes` is moved into the continuation in the same call.
  const Message box = boxes[next];
  ui.ShowMessage(box, [&ui, boxes = std::move(boxes), next, then = std::move(then)] {
    ShowInTurn(ui, boxes, next + 1, then);
  });
}

}  // namespace

const std::vector<std::string>& VerbsForTask(const lesson::PlusRules& plus, int taskIndex) {
  return At(plus.Frames, taskIndex).Verbs;
}

const std::string& PrefixForTask(const lesson::PlusRules& plus, int taskIndex) {
  return At(plus.Frames, taskIndex).Prefix;
}

void tars(DrillState& s, const lesson::PlusRules& plus, UniformSource& source) {
  const std::vector<std::string>& verbs = VerbsForTask(plus, s.TaskIndex);
  // A single verb uses up no draw. With four verbs the draw runs from 0 to 3 and arrives in
  // RandValue.
  if (verbs.size() > 1) {
    randa(s, source, 0, static_cast<int>(verbs.size()) - 1);
    s.VerbStem = At(verbs, s.RandValue);
  } else {
    s.VerbStem = At(verbs, 0);
  }
  s.Prefix = PrefixForTask(plus, s.TaskIndex);
}

void ragok(DrillState& s, const lesson::PlusRules& plus, UiPort& ui, Continuation then) {
  std::vector<Message> faults;
  try {
    // The ending must be looked up before TakeOwnStem, while VerbStem is still the dictionary
    // form.
    const lesson::EndingSet& endings = EndingsFor(plus, s.VerbStem);
    // Persons 1 to 6 map to places 0 to 5.
    s.PersonEnding = At(endings.Endings, s.Person - 1);
    if (!TakeOwnStem(s, plus)) faults.push_back(PlainBox(UiText(TextId::GeneratorFault, {"igek"})));
    s.ExpectedAnswer = BuildAnswer(plus.Answer, s);
  } catch (...) {
    // ExpectedAnswer keeps its earlier value here, and `then` still runs after the box.
    faults.push_back(PlainBox(UiText(TextId::GeneratorFault, {"ragok"})));
  }
  ShowInTurn(ui, std::move(faults), 0, std::move(then));
}

void igek(DrillState& s, const lesson::PlusRules& plus, UiPort& ui, Continuation then) {
  std::vector<Message> faults;
  if (!TakeOwnStem(s, plus)) faults.push_back(PlainBox(UiText(TextId::GeneratorFault, {"igek"})));
  ShowInTurn(ui, std::move(faults), 0, std::move(then));
}

}  // namespace zelmo
