/*
 * Checks how JSON values become text and how single-precision numbers survive the trip. FeeText
 * sends a float through ShortestDecimal and WriteJson, ReadBack parses the text as a double and
 * narrows it with ToSingle, and two tests compare the bits at both ends. The others pin down the
 * layout, null for non-finite numbers and the replacement of invalid UTF-8.
 */
#include "json_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace zelta::cli {
namespace {

// Relies on WriteJson ending its output with a line feed, which is cut off so that the bare number
// can be compared.
std::string FeeText(float fee) {
  std::string text = WriteJson(Json(ShortestDecimal(fee)));
  text.pop_back();  // the final line feed
  return text;
}

float ReadBack(const std::string& text) {
  return ToSingle(Json::parse(text).get<double>());
}

// A float widened to double would print its extra digits, 0.1f as 0.10000000149011612, so these
// texts hold only if the shortest decimal of the float itself is chosen.
TEST(JsonText, SingleValuesAreWrittenAsTheirShortestDecimal) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {7.5f, "7.5"},
      {0.1f, "0.1"},
      {0.3f, "0.3"},
      {12.99f, "12.99"},
      {-2.5f, "-2.5"},
      {0.0f, "0.0"},
      {5.0f, "5.0"},
      {16777216.0f, "16777216.0"},
      {1e20f, "1e+20"},
      {3.4028235e38f, "3.4028235e+38"},
      {1e-45f, "1e-45"},  // the smallest subnormal
      {1.1754944e-38f, "1.1754944e-38"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FeeText(c.value), c.text);
    // Comparing bits also tells 0.0 from -0.0, which == treats as equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ReadBack(c.text)),
              std::bit_cast<std::uint32_t>(c.value));
  }
}

// Every float reads back bit for bit, and the text is the float's shortest decimal (what
// std::to_chars gives for the float itself), with ".0" added to whole numbers.
TEST(JsonText, RandomSinglesReadBackExactlyFromTheirShortestText) {
  // The standard fixes the sequence of mt19937 for a given seed, so a failure comes back on every
  // run.
  std::mt19937 bits(20240611);
  for (int i = 0; i < 200000; ++i) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
    // Random bits also form infinities and NaNs, which have no JSON number.
    if (!std::isfinite(value)) continue;
    char buf[64];
    std::string expected(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
    // to_chars gives "5" for 5.0f, which becomes "5.0"; "1e+20" has an exponent and stays as it
    // is.
    if (expected.find_first_of(".e") == std::string::npos) expected += ".0";
    const std::string text = FeeText(value);
    ASSERT_EQ(text, expected);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(ReadBack(text)), std::bit_cast<std::uint32_t>(value))
        << text;
  }
}

TEST(JsonText, NonFiniteNumbersBecomeNull) {
  EXPECT_EQ(WriteJson(Json(std::numeric_limits<double>::infinity())), "null\n");
  EXPECT_EQ(WriteJson(Json(std::nan(""))), "null\n");
}

// The key z is set before a, so sorted output would fail.
TEST(JsonText, LayoutKeepsKeyOrderAndPutsArraysWithoutObjectsOnOneLine) {
  Json j;
  j["z"] = "Łódź \"Süd\"\n";
  j["a"] = Json::array({1, 2});
  j["sets"] = Json::array({Json::array({1, 0}), Json::array({0, 0})});
  j["empty"] = Json::array();
  j["none"] = Json::object();
  j["list"] = Json::array({Json{{"k", nullptr}}, Json{{"k", true}}});
  EXPECT_EQ(WriteJson(j),
            "{\n"
            "  \"z\": \"Łódź \\\"Süd\\\"\\n\",\n"
            "  \"a\": [1, 2],\n"
            "  \"sets\": [[1, 0], [0, 0]],\n"
            "  \"empty\": [],\n"
            "  \"none\": {},\n"
            "  \"list\": [\n"
            "    {\n"
            "      \"k\": null\n"
            "    },\n"
            "    {\n"
            "      \"k\": true\n"
            "    }\n"
            "  ]\n"
            "}\n");
}

// The byte FF never occurs in valid UTF-8; it comes out as EF BF BD, the encoding of U+FFFD.
TEST(JsonText, InvalidUtf8IsReplacedInsteadOfBreakingTheOutput) {
  EXPECT_EQ(WriteJson(Json(std::string("a\xff"
                                       "b"))),
            "\"a\xEF\xBF\xBD"
            "b\"\n");
}

}  // namespace
}  // namespace zelta::cli
