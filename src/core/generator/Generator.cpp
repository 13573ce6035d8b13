#include "Generator.hpp"

#include <stdexcept>
#include <string_view>

#include "shared/ErrorTrap.hpp"
#include "shared/Texts.hpp"

namespace zelmo {
namespace {

const lesson::Verb& VerbNamed(const lesson::PlusRules& plus, std::string_view name) {
  for (const lesson::Verb& v : plus.Verbs)
    if (v.Name == name) return v;
  throw std::invalid_argument("no verb " + std::string(name) + " in the verb table");
}

const lesson::EndingSet& EndingsFor(const lesson::PlusRules& plus, std::string_view verb) {
  const std::string& set = VerbNamed(plus, verb).Endings;
  for (const lesson::EndingSet& e : plus.EndingSets)
    if (e.Name == set) return e;
  throw std::invalid_argument("no endings for verb " + std::string(verb));
}

// The answer pattern with its placeholders filled.
std::string BuildAnswer(const std::string& pattern, const DrillState& s) {
  std::string out;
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

}  // namespace

const std::vector<std::string>& VerbsForTask(const lesson::PlusRules& plus, int taskIndex) {
  return At(plus.Frames, taskIndex).Verbs;
}

const std::string& PrefixForTask(const lesson::PlusRules& plus, int taskIndex) {
  return At(plus.Frames, taskIndex).Prefix;
}

void tars(DrillState& s, const lesson::PlusRules& plus, UniformSource& source) {
  const std::vector<std::string>& verbs = VerbsForTask(plus, s.TaskIndex);
  if (verbs.size() > 1) {
    randa(s, source, 0, static_cast<int>(verbs.size()) - 1);
    s.VerbStem = At(verbs, s.RandValue);
  } else {
    s.VerbStem = At(verbs, 0);
  }
  s.Prefix = PrefixForTask(plus, s.TaskIndex);
}

void ragok(DrillState& s, const lesson::PlusRules& plus, UiPort& ui) {
  try {
    const lesson::EndingSet& endings = EndingsFor(plus, s.VerbStem);
    s.PersonEnding = At(endings.Endings, s.Person - 1);
    igek(s, plus, ui);
    s.ExpectedAnswer = BuildAnswer(plus.Answer, s);
  } catch (...) {
    ui.ShowMessage(PlainBox(UiText(TextId::GeneratorFault, {"ragok"})));
  }
}

void igek(DrillState& s, const lesson::PlusRules& plus, UiPort& ui) {
  try {
    const lesson::Verb& verb = VerbNamed(plus, s.VerbStem);
    if (auto stem = verb.Stems.find(s.Person); stem != verb.Stems.end()) s.VerbStem = stem->second;
  } catch (...) {
    ui.ShowMessage(PlainBox(UiText(TextId::GeneratorFault, {"igek"})));
  }
}

}  // namespace zelmo
