#include "Generator.hpp"

#include <array>
#include <stdexcept>
#include <string>

#include "drill/DrillTables.hpp"
#include "shared/ErrorTrap.hpp"

namespace zelmo {
namespace {

using Verbs = std::span<const std::string_view>;

constexpr std::array<std::string_view, 3> kRow1{"megy", "jön", "lép"};
constexpr std::array<std::string_view, 4> kRow2{"megy", "szalad", "jön", "sétál"};
constexpr std::array<std::string_view, 4> kRow3{"megy", "lép", "jön", "szalad"};
constexpr std::array<std::string_view, 3> kRow4{"megy", "jön", "szalad"};
constexpr std::array<std::string_view, 1> kRow5{"megy"};
constexpr std::array<std::string_view, 4> kRow6{"megy", "szalad", "siet", "sétál"};
constexpr std::array<std::string_view, 1> kRow7{"lép"};
constexpr std::array<std::string_view, 2> kRow8{"lép", "megy"};
constexpr std::array<std::string_view, 1> kRow9{"száll"};
constexpr std::array<std::string_view, 3> kRow10{"megy", "lép", "szalad"};
constexpr std::array<std::string_view, 5> kRow11{"megy", "szalad", "jön", "sétál", "siet"};

// Row of the verb table for each task index 0..71.
constexpr std::array<Verbs, 72> kVerbsByTask = [] {
  std::array<Verbs, 72> t{};
  auto set = [&t](std::initializer_list<int> tasks, Verbs v) {
    for (int i : tasks) t[static_cast<std::size_t>(i)] = v;
  };
  auto range = [&t](int from, int to, Verbs v) {
    for (int i = from; i <= to; ++i) t[static_cast<std::size_t>(i)] = v;
  };
  set({0, 11, 13}, kRow1);
  set({1, 66}, kRow2);
  set({2, 46, 47, 48, 49}, kRow3);
  set({3, 67, 68}, kRow4);
  set({4, 5, 6, 70}, kRow5);
  set({7, 42, 43, 44, 45}, kRow6);
  set({8, 9, 10}, kRow7);
  set({12}, kRow8);
  range(19, 29, kRow8);
  range(38, 41, kRow8);
  range(14, 18, kRow9);
  range(50, 65, kRow9);
  range(30, 37, kRow10);
  set({69, 71}, kRow11);
  return t;
}();

constexpr std::array<std::string_view, 72> kPrefixByTask = [] {
  std::array<std::string_view, 72> t{};
  auto set = [&t](std::initializer_list<int> tasks, std::string_view p) {
    for (int i : tasks) t[static_cast<std::size_t>(i)] = p;
  };
  auto range = [&t](int from, int to, std::string_view p) {
    for (int i = from; i <= to; ++i) t[static_cast<std::size_t>(i)] = p;
  };
  set({0, 8, 15, 56}, "be");
  range(19, 29, "be");
  set({1, 9, 14, 50, 51, 52}, "fel");
  set({2, 13, 16, 57}, "ki");
  range(46, 49, "ki");
  set({3, 10, 17, 53, 54, 55, 66}, "le");
  set({4, 11}, "el");
  range(38, 41, "el");
  set({5, 67, 68}, "haza");
  set({6, 69, 70, 71}, "vissza");
  set({7, 18}, "át");
  range(42, 45, "át");
  range(58, 65, "át");
  set({12}, "oda");
  range(30, 37, "oda");
  return t;
}();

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

Verbs VerbsForTask(int taskIndex) { return At(kVerbsByTask, taskIndex); }

std::string_view PrefixForTask(int taskIndex) { return At(kPrefixByTask, taskIndex); }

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
    ui.ShowMessage(PlainBox("Itt a hiba: ragok"));
  }
}

void igek(DrillState& s, UiPort& ui) {
  try {
    if (s.VerbStem == "megy") {
      if (s.Person == 2) s.VerbStem = "mé";
      else if (s.Person == 5 || s.Person == 6) s.VerbStem = "men";
    } else if (s.VerbStem == "jön") {
      if (s.Person == 1 || s.Person == 4) s.VerbStem = "jöv";
      else if (s.Person == 2) s.VerbStem = "jös";
      else if (s.Person == 5) s.VerbStem = "jöt";
    }
  } catch (...) {
    ui.ShowMessage(PlainBox("Itt a hiba: igek"));
  }
}

}  // namespace zelmo
