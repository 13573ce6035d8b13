#include <gtest/gtest.h>

#include "DrillFixture.hpp"
#include "StoryFixture.hpp"

namespace zelmo {
namespace {

// What leaving the program would throw away: a drill run under way, an
// answered gap of a story run; nothing before a run or after it ends.
class DrillWork : public test::DrillFixture {};
class StoryWork : public test::StoryFixture {};

TEST_F(DrillWork, ARunHoldsWorkFromStartToItsEnd) {
  for (int mode : {1, 2}) {
    DrillWindow& w = Open(mode);
    EXPECT_FALSE(app.HoldsWork()) << "mode " << mode << ", before Start";
    Start(w);
    EXPECT_TRUE(app.HoldsWork()) << "mode " << mode << ", started";
    AnswerRight(w);
    EXPECT_TRUE(app.HoldsWork());
    while (w.Phase() == DrillPhase::Running) AnswerRight(w);
    EXPECT_FALSE(app.HoldsWork()) << "mode " << mode << ", the run is over";
    Start(w);  // Restart
    EXPECT_TRUE(app.HoldsWork());
    app.Unload(WindowId::Zelmo08d1);
    app.ReleaseUnloaded();
    EXPECT_FALSE(app.HoldsWork()) << "the window is gone";
  }
}

TEST_F(StoryWork, AnAnsweredGapHoldsWorkUntilTheStoryIsDone) {
  for (WindowId id : {WindowId::Zelmo08d3, WindowId::Zelmo08d4}) {
    StoryWindow& w = Open(id);
    EXPECT_FALSE(app.HoldsWork());
    Start(w);
    EXPECT_FALSE(app.HoldsWork()) << "started, nothing answered yet";
    Answer(w, 0, "wrong");
    EXPECT_FALSE(app.HoldsWork()) << "a wrong answer locks nothing";
    Answer(w, 0, Expected(w, 0, 0));
    EXPECT_TRUE(app.HoldsWork()) << "gap 0 is locked";
    for (int i = 1; i < Gaps(w); ++i) Answer(w, i, Expected(w, i, 0));
    ASSERT_EQ(w.Phase(), StoryPhase::Accomplished);
    EXPECT_FALSE(app.HoldsWork()) << "the story is done";
    Start(w);  // Restart opens every gap again
    EXPECT_FALSE(app.HoldsWork());
    app.Unload(id);
    app.ReleaseUnloaded();
  }
}

}  // namespace
}  // namespace zelmo
