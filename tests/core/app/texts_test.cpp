/*
 * Checks the lookup of texts by id and language, the filling of placeholders and the order of the
 * text table, then searches the program's sources for text ids and requires each to exist. An
 * English text has an id ending in 0, and its German twin has the next number.
 * TextIdsUsedInSources collects the ids and ExpectBothLanguages judges them. The scanner is itself
 * tested on a small sample, because one that found nothing would let the other checks pass. The
 * source tree must be present at run time under ZELTA_SOURCE_DIR.
 */
#include "app/texts.h"
#include "app/text_ids.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sport/sport.h"

namespace zelta {
namespace {

namespace fs = std::filesystem;

// Language 0 keeps the base id and language 1 adds one. Any other language gives 0, for which
// LocalizedText returns an empty text.
TEST(Texts, LocalizedIdByLanguage) {
  EXPECT_EQ(LocalizedId(50150, 0), 50150);
  EXPECT_EQ(LocalizedId(50150, 1), 50151);
  EXPECT_EQ(LocalizedId(50150, 2), 0);
  EXPECT_EQ(LocalizedId(50150, -1), 0);
}

TEST(Texts, LocalizedTextInBothLanguages) {
  struct Case {
    int base;
    const char* english;
    const char* german;
  } cases[] = {
      {50150, "Name of the club missing", "Name des Vereins fehlt"},
      {50260, "Changed to %1", "Sportart nach %1 gewechselt"},
      {40440, "Please select %1", "Bitte %1 auswählen"},
      {40450, " A l l  %1", " A l l e  %1"},
      {50010, "Do you really want to delete  %1 ?", "Soll %1 wirklich gelöscht werden ?"},
      // The language row is labelled in the other language.
      {40810, "Sprache", "Language"},
      {40820, "English", "Deutsch"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LocalizedText(c.base, 0), c.english) << c.base;
    EXPECT_EQ(LocalizedText(c.base, 1), c.german) << c.base;
    EXPECT_EQ(LocalizedText(c.base, 2), "") << c.base;
  }
  EXPECT_EQ(TextById(40821), "Deutsch");
  EXPECT_EQ(TextById(12345), "");
  EXPECT_FALSE(HasText(12345));
}

// Arguments are put in once and not searched again. A placeholder without an argument stays as it
// is, a doubled percent sign gives one, and a lone one at the end is kept.
TEST(Texts, FormatFillsPlaceholdersByPosition) {
  struct Case {
    std::string pattern;
    std::vector<std::string> args;
    std::string result;
  } cases[] = {
      {"%1 vs %2", {"A", "B"}, "A vs B"},
      {"%2 before %1", {"A", "B"}, "B before A"},
      {"%1 and %1 again", {"x"}, "x and x again"},
      {"%1", {"%2"}, "%2"},  // an argument is not read as a pattern
      {"%1 %2", {"only"}, "only %2"},
      {"100%% of %1", {"all"}, "100% of all"},
      {"ends with %", {"x"}, "ends with %"},
      {"no placeholders", {"x"}, "no placeholders"},
      {LocalizedText(50420, 0), {"/tmp/a.zlt"}, "File /tmp/a.zlt could not be opened!"},
      {LocalizedText(50420, 1), {"/tmp/a.zlt"}, "Datei /tmp/a.zlt konnte nicht geöffnet werden!"},
      {LocalizedText(50010, 0), {"Meier"}, "Do you really want to delete  Meier ?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatText(c.pattern, std::span<const std::string>(c.args)), c.result) << c.pattern;
  }
  EXPECT_EQ(FormatText("%2-%1", {"a", "b"}), "b-a");
}

TEST(Texts, TableIsSortedWithUniqueIds) {
  ASSERT_GT(kTextTableSize, 0u);
  for (std::size_t i = 0; i < kTextTableSize; ++i) {
    ASSERT_NE(kTextTable[i].text, nullptr) << kTextTable[i].id;
    if (i > 0) {
      // Strictly less than covers order and uniqueness together, since equal neighbours fail too.
      EXPECT_LT(kTextTable[i - 1].id, kTextTable[i].id) << "at " << kTextTable[i].id;
    }
  }
}

// The numbered texts the sources use, with the file of their first use. A number is caught
// where it is named as a kText or kMsg constant (text_ids.h), handed to a text function, given
// to a selection as its noun, or listed in an array of ids.
std::map<int, std::string> TextIdsUsedInSources(const fs::path& root) {
  // Sees an id only as the first argument of a call and only with exactly five digits. The closing
  // word boundary keeps a longer number from being cut down to its first five.
  static const std::regex call(
      R"(\b(?:\w*Text|\w*Format|TextById|LocalizedId|Refuse)\s*\(\s*(\d{5})\b)");
  // The lazy part skips the earlier arguments but cannot pass a semicolon, so the search stays
  // within the statement. In ChooseObject(app, doc().DisziListe, 40460, all) it stops at 40460.
  static const std::regex noun(R"(\bChoose\w*\s*\([^;]*?,\s*(\d{5})\b)");
  static const std::regex constant(R"(\bk(?:Text|Msg)\w*\s*=\s*(\d{5})\b)");
  // Captures all that stands between the braces, across line breaks, and the number pattern then
  // picks out the single ids.
  static const std::regex idArray(R"(\b\w*[iI]ds\s*\[\s*\w*\s*\]\s*=\s*\{([^}]*)\})");
  static const std::regex number(R"(\b\d{5}\b)");

  std::map<int, std::string> found;
  auto add = [&](const std::string& digits, const fs::path& file) {
    // emplace keeps an existing entry, so an id stays with the file where it was met first. The
    // order in which the directory iterator visits files is unspecified, so that file may differ
    // between systems.
    found.emplace(std::stoi(digits), fs::relative(file, root).string());
  };
  for (const auto& item : fs::recursive_directory_iterator(root)) {
    const fs::path& file = item.path();
    const std::string ext = file.extension().string();
    if (!item.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    if (file.filename() == "text_table.cpp") continue;  // the table itself
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    // Read as one string, because a call or an array may run over several lines.
    buffer << in.rdbuf();
    const std::string source = buffer.str();
    // These three patterns all have the id in their first group, so one loop serves them.
    for (const std::regex* re : {&call, &noun, &constant}) {
      for (std::sregex_iterator it(source.begin(), source.end(), *re), end; it != end; ++it)
        add((*it)[1].str(), file);
    }
    for (std::sregex_iterator it(source.begin(), source.end(), idArray), end; it != end; ++it) {
      // The list needs a name of its own: the inner iterators point into it, and a temporary would
      // be gone before they were used.
      const std::string list = (*it)[1].str();
      for (std::sregex_iterator n(list.begin(), list.end(), number); n != end; ++n)
        add(n->str(), file);
    }
  }
  return found;
}

// A base id needs its German twin; a German id used on its own needs its English base.
void ExpectBothLanguages(int id, const std::string& where) {
  // For 50151 the base is 50150, and both must exist. An id ending in 2 to 9 has no twin by this
  // rule, so only the id itself is checked.
  const int base = id % 10 == 1 ? id - 1 : id;
  EXPECT_TRUE(HasText(base)) << "text " << base << " (English) used in " << where;
  if (id % 10 <= 1) {
    EXPECT_TRUE(HasText(base + 1)) << "text " << base + 1 << " (German) used in " << where;
  }
}

TEST(Texts, ScannerSeesEveryFormOfUse) {
  // mkdtemp writes the final name over the X characters, so this must be a writable array.
  char pattern[] = "/tmp/zelta-scan-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  fs::create_directories(dir / "sub");
  // The unnamed stream closes at the end of the statement, so the file is complete before the
  // scan.
  std::ofstream(dir / "sub" / "sample.cpp") << R"(
    constexpr int kTextDamaged = 60010;
    inline constexpr int kMsgIllegalResult = 50270;  // "Illegal result"
    enum { kTextTruncated = 60100, kOther = 12345 };
    void F() {
      app.prompter.Message(app.Format(50260, {SportTitle(1, 0)}));
      LocalizedText(50150, 1) + Text(40510) + TextById(40820) + std::to_string(LocalizedId(40460, 0));
      ChooseObject(app, doc().DisziListe, 40460, all);
      return Refuse(50080);
      static const int ids[] = {40890, 40900,
                                40910};
      Seed(1765000000);
    }
  )";
  std::ofstream(dir / "notes.txt") << "Text(11110)";
  const std::map<int, std::string> used = TextIdsUsedInSources(dir);
  // Removed before the comparison, so a mismatch leaves no folder behind.
  fs::remove_all(dir);
  std::set<int> ids;
  for (const auto& entry : used)
    ids.insert(entry.first);
  // Equality also checks what must not be found: 12345 from a constant with another name,
  // 1765000000 with too many digits, and 11110 from a text file.
  EXPECT_EQ(ids, (std::set<int>{60010, 50270, 60100, 50260, 50150, 40510, 40820, 40460, 50080,
                                40890, 40900, 40910}));
}

TEST(Texts, EveryIdTheSourcesUseExistsInBothLanguages) {
  const fs::path root = fs::path(ZELTA_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(root)) << root;
  const std::map<int, std::string> used = TextIdsUsedInSources(root);
  // The scanner must see the texts it is known to find, or it checks nothing.
  for (int id : {50260, 60010, 40890, 40910, 40450, 41210, 40820})
    EXPECT_TRUE(used.count(id)) << "scanner missed " << id;
  for (const auto& [id, where] : used)
    ExpectBothLanguages(id, where);
}

// Every name of text_ids.h is seen by the scanner above, so a wrong number there fails
// EveryIdTheSourcesUseExistsInBothLanguages; and no id has two names.
TEST(Texts, EveryNamedIdIsScannedAndNamedOnce) {
  const fs::path header = fs::path(ZELTA_SOURCE_DIR) / "src/core/app/text_ids.h";
  std::ifstream in(header);
  ASSERT_TRUE(in) << header;
  static const std::regex definition(R"(^inline constexpr int (k\w+) = (\d+);)");
  const std::map<int, std::string> used = TextIdsUsedInSources(header.parent_path());
  std::map<int, std::string> names;
  std::string line;
  while (std::getline(in, line)) {
    // Other lines are skipped, but one that begins like a definition must match the pattern fully,
    // or the test stops. A differently written constant therefore cannot slip by unchecked.
    if (!line.starts_with("inline constexpr")) continue;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(line, m, definition)) << "not a name of an id: " << line;
    const std::string name = m[1].str();
    const int id = std::stoi(m[2].str());
    EXPECT_TRUE(name.starts_with("kText") || name.starts_with("kMsg")) << name;
    EXPECT_EQ(id % 10, 0) << name << ": a name stands for the English base id";
    EXPECT_TRUE(used.count(id)) << name << " = " << id << " is not scanned";
    // When the id is already there, emplace changes nothing and returns the earlier entry, so the
    // message can give both names.
    const auto [it, added] = names.emplace(id, name);
    EXPECT_TRUE(added) << id << " is named both " << it->second << " and " << name;
  }
  // Had no line of the header matched, the loop would have checked nothing and still passed.
  EXPECT_FALSE(names.empty());
}

// These ids come from methods of the sport objects. A number in a plain return statement fits none
// of the scanner's patterns, so each sport is asked for them at run time.
TEST(Texts, EverySportTextExistsInBothLanguages) {
  for (int i = 0; i < kSportCount; ++i) {
    const Sportart& s = *SportartFor(i);
    ExpectBothLanguages(s.titleId(), SportName(i) + " title");
    ExpectBothLanguages(s.placeTermId(), SportName(i) + " place term");
    // The message of an illegal set score (-1 : -1 is never legal where scores are checked).
    if (const int refused = s.CheckSetScore(s.pointsChoices()[0], -1, -1))
      ExpectBothLanguages(refused, SportName(i) + " set score");
  }
}

}  // namespace
}  // namespace zelta
