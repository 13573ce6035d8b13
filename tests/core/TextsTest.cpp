#include <gtest/gtest.h>

#include <stdexcept>

#include "shared/Texts.hpp"

namespace zelmo {
namespace {

TEST(UiText, FillsEachPlaceInTurn) {
  EXPECT_EQ(UiText(TextId::TaskOf, {"3", "19"}), "Task 3 of 19");
  EXPECT_EQ(UiText(TextId::GapName, {"1", "36", "predicate"}), "Gap 1 of 36, predicate");
  // An argument holding a place of its own is put in as it is.
  EXPECT_EQ(UiText(TextId::SolutionIs, {"{2}"}), "The correct solution is: {2}");
}

TEST(UiText, APlaceWithoutItsArgumentIsAnError) {
  EXPECT_THROW(UiText(TextId::TaskOf, {"3"}), std::out_of_range);
}

}  // namespace
}  // namespace zelmo
