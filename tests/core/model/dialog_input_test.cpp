/*
 * Checks how text typed into dialogs becomes whole numbers and set results. Each input table lists
 * the text with either the value or the refusal it must give. The output variables are filled with
 * marker values before each call, so the tests also see whether refused input was written
 * anywhere. The tests for results set the match format straight on a discipline taken from a test
 * context.
 */
#include "model/dialog_input.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>

#include <string>

#include "model/records.h"
#include "test_support.h"

namespace zelta {
namespace {

TEST(DialogInput, NumberWithinTheBounds) {
  struct Case {
    const char* text;
    int minimum, maximum;
    bool accepted;
    int value;
  };
  const Case cases[] = {
      {"7", 2, 99, true, 7},
      {" 12 ", 2, 99, true, 12},
      {"+4", 2, 99, true, 4},
      {"-3", -5, 5, true, -3},
      {"2", 2, 99, true, 2},
      {"99", 2, 99, true, 99},
      {"1", 2, 99, false, 0},
      {"100", 2, 99, false, 0},
      {"", 2, 99, false, 0},
      {"  ", 2, 99, false, 0},
      {"-", 2, 99, false, 0},
      {"5x", 2, 99, false, 0},
      {"1 2", 2, 99, false, 0},
      {"4.0", 2, 99, false, 0},
      {"99999999999", 2, 99, false, 0},
      {"-99999999999", -5, 5, false, 0},
  };
  for (const Case& c : cases) {
    // The marker lies outside the bounds of every case, so a write before the refusal would show.
    int value = -1000;
    const Check refused = ReadNumber(c.text, c.minimum, c.maximum, value);
    if (c.accepted) {
      EXPECT_FALSE(refused) << c.text;
      EXPECT_EQ(value, c.value) << c.text;
    } else {
      ASSERT_TRUE(refused) << c.text;
      // Empty, malformed, overflowing and out-of-range text all give the same refusal, with both
      // bounds as its arguments, such as "2" and "99".
      EXPECT_EQ(*refused,
                (Refusal{kMsgWholeNumber, {std::to_string(c.minimum), std::to_string(c.maximum)}}))
          << c.text;
      EXPECT_EQ(value, -1000) << "untouched on refusal: " << c.text;
    }
  }
}

TEST(DialogInput, SetsShownBySetsToWin) {
  test::Context ctx(0);
  Diszi* d = ctx.AddDiszi("HE");
  // The most sets a match can need is 2 * setsToWin - 1: with two to win, a 1:1 tie leaves a
  // third, so 3 are shown.
  for (auto [setsToWin, shown] : {std::pair{1, 1}, {2, 3}, {3, 5}}) {
    d->setsToWin = setsToWin;
    EXPECT_EQ(ResultSetCount(*d), shown) << setsToWin;
  }
}

// Badminton, two sets to win, 15 points: sets 1 to 3 are checked, then the whole result.
TEST(DialogInput, ResultFieldsAreReadAndChecked) {
  test::Context ctx(0);
  Diszi* d = ctx.AddDiszi("HE");
  d->setsToWin = 2;
  d->pointsPerSet = 15;

  struct Case {
    const char* name;
    // All five pairs are always passed, even where the format allows only three sets. The "x" in
    // set 4 is refused although the first two sets already decide the match.
    std::string texts[5][2];
    Check expected;
  };
  const Case cases[] = {
      {"two sets", {{"15", "12"}, {" 17 ", "15"}, {"", ""}, {"", ""}, {"", ""}}, std::nullopt},
      {"three sets", {{"15", "3"}, {"3", "15"}, {"15", "9"}, {"", ""}, {"", ""}}, std::nullopt},
      {"a set after the deciding one",
       {{"15", "3"}, {"3", "15"}, {"15", "9"}, {"5", "5"}, {"9", "0"}},
       Refuse(kMsgIllegalResult)},
      {"no winner", {{"15", "12"}, {"3", "15"}, {"", ""}, {"", ""}, {"", ""}}, Refuse(kMsgNoRemis)},
      {"illegal set 2",
       {{"15", "12"}, {"16", "14"}, {"", ""}, {"", ""}, {"", ""}},
       Refuse(kMsgIllegalResult)},
      {"level set 3",
       {{"15", "12"}, {"3", "15"}, {"7", "7"}, {"", ""}, {"", ""}},
       Refuse(kMsgNoRemis)},
      {"above 99",
       {{"100", "12"}, {"", ""}, {"", ""}, {"", ""}, {"", ""}},
       Refuse(kMsgWholeNumber, {"0", "99"})},
      {"not a number in an unchecked set",
       {{"15", "12"}, {"15", "3"}, {"", ""}, {"x", ""}, {"", ""}},
       Refuse(kMsgWholeNumber, {"0", "99"})},
      {"negative",
       {{"15", "-1"}, {"", ""}, {"", ""}, {"", ""}, {"", ""}},
       Refuse(kMsgWholeNumber, {"0", "99"})},
  };
  for (const Case& c : cases) {
    // Filled with 1 and not 0, because blank fields must come back as 0; a reader that skipped
    // them would leave the 1 behind.
    int values[5][2] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}};
    EXPECT_EQ(ReadResult(*d, c.texts, values), c.expected) << c.name;
    if (!c.expected) {
      for (int i = 0; i < 5; ++i)
        for (int k = 0; k < 2; ++k) {
          const std::string t = c.texts[i][k];
          // The blank check comes first because std::stoi throws on text without a digit. It skips
          // leading spaces and stops at trailing ones, so " 17 " gives 17.
          const int want = t.find_first_not_of(' ') == std::string::npos ? 0 : std::stoi(t);
          EXPECT_EQ(values[i][k], want) << c.name << " set " << i + 1;
        }
    } else {
      EXPECT_EQ(values[0][0], 1) << "untouched on refusal: " << c.name;
    }
  }
}

}  // namespace
}  // namespace zelta
