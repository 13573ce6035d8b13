/*
 * Checks the drill that builds its sentences from tables, first by its functions and then through
 * the window. For a frame from 0 to 71, tars sets the prefix and picks a verb, and ragok joins the
 * prefix and the verb form for the person into the expected answer; tars must run first, since
 * ragok works on what it left in the state. The Plus tests then script the same draws through the
 * window: frame, verb if there is a choice, person.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "DrillFixture.hpp"
#include "VerbForms.hpp"
#include "drill/DrillTables.hpp"
#include "generator/Generator.hpp"
#include "Lesson8Material.hpp"

namespace zelmo {
namespace {

using test::ScriptedSource;

// Maps each verb to its six forms. Persons count from 1 and the forms from 0, hence the person - 1
// in the lookups.
const auto& kForms = test::VerbForms();

TEST(Conjugation, AllFortyTwoForms) {
  test::RecordingUi ui;
  for (const auto& [verb, forms] : kForms) {
    for (int person = 1; person <= 6; ++person) {
      DrillState s;
      s.VerbStem = verb;
      s.Person = static_cast<std::int16_t>(person);
      s.Prefix = "be";
      ragok(s, test::Lesson8Plus(), ui);
      EXPECT_EQ(s.ExpectedAnswer, "be" + forms[static_cast<std::size_t>(person - 1)])
          << verb << " " << person;
    }
  }
  // One UI serves all the forms, so an empty message list shows that no call failed on the way.
  EXPECT_TRUE(ui.messages.empty());
}

TEST(Conjugation, AFailureShowsItsOwnBoxAndKeepsThePreviousAnswer) {
  // Persons 7 and 0 lie just outside 1 to 6, and "fut" is a verb the material does not have. ragok
  // reports each in a message instead of throwing.
  for (const auto& [verb, person] :
       {std::pair{"megy", 7}, std::pair{"megy", 0}, std::pair{"fut", 1}}) {
    test::RecordingUi ui;
    DrillState s;
    s.VerbStem = verb;
    s.Person = static_cast<std::int16_t>(person);
    s.Prefix = "ki";
    s.PersonEnding = "old";
    s.ExpectedAnswer = "previous";
    ragok(s, test::Lesson8Plus(), ui);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], (Message{"Itt a hiba: ragok", MessageIcon::None, ""}));
    // The state is compared field by field because a failed call must leave the ending, the stem
    // and the answer as they were.
    EXPECT_EQ(s.PersonEnding, "old");
    EXPECT_EQ(s.VerbStem, verb);
    EXPECT_EQ(s.ExpectedAnswer, "previous");
  }
}

// Which verbs and which prefix each sentence frame takes.
struct FrameRule {
  std::vector<int> tasks;
  std::set<std::string> verbs;
};

// Both ends are included: Range(19, 29) gives eleven numbers.
std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

TEST(Generator, EveryFrameGivesOnlyPrefixedFormsOfItsOwnVerbs) {
  // The rules are written out here apart from the lesson material, so a change to that material
  // has to be made here as well.
  const std::vector<FrameRule> verbRules{
      {{0, 11, 13}, {"megy", "jön", "lép"}},
      {{1, 66}, {"megy", "szalad", "jön", "sétál"}},
      {{2, 46, 47, 48, 49}, {"megy", "lép", "jön", "szalad"}},
      {{3, 67, 68}, {"megy", "jön", "szalad"}},
      {{4, 5, 6, 70}, {"megy"}},
      {{7, 42, 43, 44, 45}, {"megy", "szalad", "siet", "sétál"}},
      {{8, 9, 10}, {"lép"}},
      {Join({{12}, Range(19, 29), Range(38, 41)}), {"lép", "megy"}},
      {Join({Range(14, 18), Range(50, 65)}), {"száll"}},
      {Range(30, 37), {"megy", "lép", "szalad"}},
      {{69, 71}, {"megy", "szalad", "jön", "sétál", "siet"}},
  };
  const std::vector<std::pair<std::string, std::vector<int>>> prefixRules{
      {"be", Join({{0, 8, 15, 56}, Range(19, 29)})},
      {"fel", {1, 9, 14, 50, 51, 52}},
      {"ki", Join({{2, 13, 16, 57}, Range(46, 49)})},
      {"le", {3, 10, 17, 53, 54, 55, 66}},
      {"el", Join({{4, 11}, Range(38, 41)})},
      {"haza", {5, 67, 68}},
      {"vissza", {6, 69, 70, 71}},
      {"át", Join({{7, 18}, Range(42, 45), Range(58, 65)})},
      {"oda", Join({{12}, Range(30, 37)})},
  };
  std::map<int, std::set<std::string>> verbsOf;
  std::map<int, std::string> prefixOf;
  for (const auto& r : verbRules)
    for (int t : r.tasks) verbsOf[t] = r.verbs;
  for (const auto& [prefix, tasks] : prefixRules)
    for (int t : tasks) prefixOf[t] = prefix;
  // The maps are keyed by frame number, so a frame left out of the lists would bring the size
  // below 72.
  ASSERT_EQ(verbsOf.size(), 72u);
  ASSERT_EQ(prefixOf.size(), 72u);

  test::RecordingUi ui;
  for (int task = 0; task <= 71; ++task) {
    const auto verbs = VerbsForTask(test::Lesson8Plus(), task);
    std::set<std::string> drawn;
    // Scripting every verb position in turn makes the test reach each verb of the frame without
    // relying on chance.
    for (std::size_t v = 0; v < verbs.size(); ++v) {
      for (int person = 1; person <= 6; ++person) {
        DrillState s;
        s.TaskIndex = task;
        ScriptedSource source(
            {ScriptedSource::For(static_cast<int>(v), 0, static_cast<int>(verbs.size()) - 1)});
        tars(s, test::Lesson8Plus(), source);
        // A frame with a single verb must not use up a draw. Frame 70 knows only "megy", so its
        // scripted value stays unused.
        EXPECT_EQ(source.draws, verbs.size() > 1 ? 1 : 0) << task;
        drawn.insert(s.VerbStem);
        // Copied before ragok runs, so the expected form is looked up by the stem that tars
        // picked, whatever ragok does to the state.
        const std::string verb = s.VerbStem;
        s.Person = static_cast<std::int16_t>(person);
        ragok(s, test::Lesson8Plus(), ui);
        EXPECT_EQ(s.Prefix, prefixOf[task]) << task;
        // For frame 70 and person 1 this is "vissza" + "megyek" = "visszamegyek".
        EXPECT_EQ(s.ExpectedAnswer,
                  prefixOf[task] + kForms.at(verb)[static_cast<std::size_t>(person - 1)])
            << task << " " << verb << " " << person;
      }
    }
    // Equal sets mean that the frame offers each verb of its rule and no other.
    EXPECT_EQ(drawn, verbsOf[task]) << task;
  }
  EXPECT_TRUE(ui.messages.empty());
  // 72 and -1 are the nearest numbers outside the table on either side.
  EXPECT_THROW(VerbsForTask(test::Lesson8Plus(), 72), std::out_of_range);
  EXPECT_THROW(PrefixForTask(test::Lesson8Plus(), -1), std::out_of_range);
}

class PlusDrill : public test::DrillFixture {
 protected:
  // The window opens on exercise 1 and Plus selects the run, so it has to be clicked before Start.
  // The draws are pushed in the order they are used.
  DrillWindow& StartPlus(std::vector<double> draws) {
    for (double u : draws) random.Push(u);
    DrillWindow& w = Open(1);
    w.Click({"Plus"});
    Start(w);
    return w;
  }
};

TEST_F(PlusDrill, TaskSeventyDrawsOnlyTheIndexAndThePerson) {
  DrillWindow& w = StartPlus({ScriptedSource::For(70, 0, 71), ScriptedSource::For(1, 1, 6)});
  EXPECT_EQ(random.draws, 2);
  EXPECT_EQ(w.State().ExpectedAnswer, "visszamegyek");
  EXPECT_EQ(w.Form().Label3.Caption, "...megy...");
  EXPECT_EQ(w.Form().Text2.Text, "(a fürdőszobából)");
  EXPECT_EQ(w.Form().Text3.Text, "a szobába");
  EXPECT_EQ(w.Form().Image7.Picture, PictureId::Person1);
  // The counter is shown but empty for the first task; numbers begin with the second.
  EXPECT_TRUE(w.Form().Label6.Visible);
  EXPECT_EQ(w.Form().Label6.Caption, "");
}

TEST_F(PlusDrill, FramesWithoutPlaceLeaveTheBoxEmpty) {
  for (int task : {5, 67, 68}) {
    test::RecordingUi caseUi;
    ScriptedSource source({ScriptedSource::For(task, 0, 71)});
    if (task != 5) source.Push(0.0);  // 67 and 68 draw their verb: "megy"
    source.Push(ScriptedSource::For(2, 1, 6));
    App caseApp(caseUi, source);
    caseApp.Shared().ExerciseMode = 1;
    auto& w = caseApp.Show<DrillWindow>(WindowId::Zelmo08d1);
    w.Click({"Plus"});
    Start(w);
    EXPECT_EQ(w.Form().Text3.Text, "") << task;
    EXPECT_EQ(w.Form().Label3.Caption, "...megy...");
    EXPECT_EQ(w.State().ExpectedAnswer, "hazamész");
  }
}

TEST_F(PlusDrill, PersonThreeShowsTheHatAndTheBareVerb) {
  // Frame 18 has "száll" as its only verb, so the second draw is already the person.
  DrillWindow& w = StartPlus({ScriptedSource::For(18, 0, 71), ScriptedSource::For(3, 1, 6)});
  EXPECT_EQ(w.Form().Image7.Picture, PictureId::Person3Hat);
  EXPECT_EQ(w.State().ExpectedAnswer, "átszáll");
  w.Click({"Command8"});
  EXPECT_EQ(ui.messages.back().Text, "The correct solution is: átszáll");
}

TEST_F(PlusDrill, AFullRunCountsToFiftyAndEndsWithTwoBeeps) {
  DrillWindow& w = StartPlus({});
  std::vector<std::string> counter;
  for (int k = 0; k < 50; ++k) {
    // Read before the answer is given, so entry k belongs to task k + 1: entry 1 is "2" and entry
    // 49 is "50".
    counter.push_back(w.Form().Label6.Caption);
    const int task = w.State().TaskIndex;
    // Copied, because AnswerRight moves on to the next task and replaces the expected answer in
    // the state.
    const std::string answer = w.State().ExpectedAnswer;
    AnswerRight(w);
    if (k == 0) {
      EXPECT_EQ(w.Form().Text4.Text,
                w.State().FrontPhrases[static_cast<std::size_t>(task)] + " " + answer + " " +
                    w.State().PlacePhrases[static_cast<std::size_t>(task)] + "\r\n");
    }
  }
  EXPECT_EQ(counter.front(), "");
  EXPECT_EQ(counter[1], "2");
  EXPECT_EQ(counter.back(), "50");
  EXPECT_EQ(w.Form().Label6.Caption, "50");
  EXPECT_EQ(Lines(w.Form().Text4.Text), 50);
  // The list covers the whole run, so fifty right answers added nothing to it and only the ending
  // left its two beeps and the message.
  EXPECT_EQ(ui.events, (std::vector<std::string>{"beep", "beep", "message"}));
  EXPECT_EQ(w.Form().Command1.Caption, "&Restart");
  EXPECT_FALSE(w.Form().Command2.Enabled);
  EXPECT_FALSE(w.Form().Plus.Visible);

  Start(w);  // Restart begins another Plus run
  EXPECT_EQ(w.Form().Text4.Text, "");
  EXPECT_EQ(w.CurrentRun(), DrillRun::Plus);
  EXPECT_EQ(w.State().TaskCount, 1);
}

}  // namespace
}  // namespace zelmo
