#include "Generator.hpp"

#include <array>
#include <stdexcept>
#include <string>

#include "drill/SentenceFrames.hpp"
#include "shared/ErrorTrap.hpp"
#include "shared/Texts.hpp"

namespace zelmo {
namespace {

using Verbs = std::span<const std::string_view>;

using Endings = std::array<std::string_view, 6>;
constexpr Endings kBackEndings{"ok", "sz", "", "unk", "tok", "nak"};
constexpr Endings kFrontEndings{"ek", "sz", "", "ünk", "tek", "nek"};
constexpr Endings kRoundedEndings{"ök", "sz", "", "ünk", "tök", "nek"};

const Endings& EndingsFor(std::string_view verb) {
  if (verb == "száll" || verb == "szalad" || verb == "sétál") return kBackEndings;
  if (verb == "siet" || verb == "megy" || verb == "lép") return kFrontEndings;
  if (verb == "jön") return kRoundedEndings;
  throw std::invalid_argument("no endings for verb " + std::string(verb));
}

Message PlainBox(std::string text) { return {std::move(text), MessageIcon::None, ""}; }

}  // namespace

Verbs VerbsForTask(int taskIndex) { return SentenceFrameAt(taskIndex).Verbs; }

std::string_view PrefixForTask(int taskIndex) { return SentenceFrameAt(taskIndex).Prefix; }

void tars(DrillState& s, UniformSource& source) {
  const Verbs verbs = VerbsForTask(s.TaskIndex);
  if (verbs.size() > 1) {
    randa(s, source, 0, static_cast<int>(verbs.size()) - 1);
    s.VerbStem = std::string(At(verbs, s.RandValue));
  } else {
    s.VerbStem = std::string(verbs.front());
  }
  s.Prefix = std::string(PrefixForTask(s.TaskIndex));
}

void ragok(DrillState& s, UiPort& ui) {
  try {
    const Endings& endings = EndingsFor(s.VerbStem);
    s.PersonEnding = std::string(At(endings, s.Person - 1));
    igek(s, ui);
    s.ExpectedAnswer = s.Prefix + s.VerbStem + s.PersonEnding;
  } catch (...) {
    ui.ShowMessage(PlainBox(UiText(TextId::GeneratorFault, {"ragok"})));
  }
}

void igek(DrillState& s, UiPort& ui) {
  try {
    if (s.VerbStem == "megy") {
      if (s.Person == 2)
        s.VerbStem = "mé";
      else if (s.Person == 5 || s.Person == 6)
        s.VerbStem = "men";
    } else if (s.VerbStem == "jön") {
      if (s.Person == 1 || s.Person == 4)
        s.VerbStem = "jöv";
      else if (s.Person == 2)
        s.VerbStem = "jös";
      else if (s.Person == 5)
        s.VerbStem = "jöt";
    }
  } catch (...) {
    ui.ShowMessage(PlainBox(UiText(TextId::GeneratorFault, {"igek"})));
  }
}

}  // namespace zelmo
