// `zelta-cli publish`: the pages of the results site, their escaping and bracket lines, the same
// bytes for the same clock, and the exit codes of a file or folder that cannot be used.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "json_text.h"

namespace {

using namespace zelta::cli::test;
using zelta::cli::Json;

class Publish : public ZeltaCli {
 protected:
  void SetUp() override {
    ZeltaCli::SetUp();
    WriteFile(Path(ini), "[PARAMETER]\nZELTA=BADMINTON\nDRAWCOURTS=0\n");
    Json t = {{"name", "Cup & <Co>"}, {"clubs", Json::array()}, {"players", Json::array()}};
    t["clubs"].push_back({{"name", "Nord"}});
    for (int i = 1; i <= 8; ++i)
      t["players"].push_back(
          {{"name", i == 1 ? "Ann <b>&\"" : "P" + std::to_string(i)}, {"club", 30001}});
    t["disciplines"] = Json::array();
    for (const char* name : {"K.O. ../x", "Gruppen"}) {
      Json d = {{"name", name}, {"pointsPerSet", 21}, {"entries", Json::array()}};
      d["system"] = std::string(name) == "Gruppen" ? 0 : 1;
      for (int i = 1; i <= 8; ++i)
        d["entries"].push_back({{"players", Json::array({30000 + i})}});
      t["disciplines"].push_back(d);
    }
    t["disciplines"].push_back({{"name", "Offen"}});
    Build(t.dump(), "cup.zlt");
    const Result r = Cli({"do", "cup.zlt", "start", "K.O. ../x"});
    ASSERT_EQ(r.code, 0) << r.err;
  }

  Result Cli(std::vector<std::string> args) const {
    args.insert(args.end(), {"--ini", ini, "--now", "1765000000", "--seed", "5"});
    return Run(args);
  }

  std::string ini = "site.ini";
};

TEST_F(Publish, WritesEscapedPagesWithTheDrawsBracketLines) {
  const Result r = Cli({"publish", "cup.zlt", "www/results"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const std::vector<std::string> pages = {"index.html", "d-1.html", "d-2.html", "d-3.html",
                                          "courts.html"};
  for (const std::string& name : pages) {
    SCOPED_TRACE(name);
    const std::string page = ReadFile(Path("www/results/" + name));
    EXPECT_TRUE(
        page.starts_with("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
                         "<meta charset=\"utf-8\">\n"));
    EXPECT_TRUE(page.ends_with("</body>\n</html>\n"));
    EXPECT_NE(page.find("<meta http-equiv=\"refresh\""), std::string::npos);
    EXPECT_NE(page.find("<title>Cup &amp; &lt;Co&gt;"), std::string::npos);
    EXPECT_NE(page.find("href=\"zelta.css\""), std::string::npos);
    EXPECT_EQ(page.find("<Co>"), std::string::npos);
    EXPECT_EQ(page.find("<b>&"), std::string::npos);
    EXPECT_EQ(page.find("../x\""), std::string::npos);  // no link made of a name
  }
  EXPECT_NE(ReadFile(Path("www/results/zelta.css")).find("border-collapse"), std::string::npos);

  const std::string index = ReadFile(Path("www/results/index.html"));
  EXPECT_NE(index.find("<a href=\"d-1.html\">K.O. ../x</a>"), std::string::npos);
  EXPECT_NE(index.find("<a href=\"d-3.html\">Offen</a>"), std::string::npos);

  // The draw: the player's name escaped in a cell with its line, and the bracket's vertical
  // lines on the right of cells.
  const std::string draw = ReadFile(Path("www/results/d-1.html"));
  EXPECT_TRUE(
      std::regex_search(draw, std::regex("<td class=\"bb[^\"]*\">Ann &lt;b&gt;&amp;&quot;</td>")));
  EXPECT_TRUE(std::regex_search(draw, std::regex("<td class=\"br\"></td>")));
  EXPECT_NE(draw.find("<table class=\"sheet\">"), std::string::npos);
  // A discipline not started shows its entries and says so.
  EXPECT_NE(ReadFile(Path("www/results/d-2.html")).find("has not been started"), std::string::npos);
  // The courts page lists the running matches.
  EXPECT_NE(ReadFile(Path("www/results/courts.html")).find("Ann &lt;b&gt;&amp;&quot;"),
            std::string::npos);

  // The same tournament at the same time gives the same bytes.
  std::vector<std::string> first;
  for (const std::string& name : pages)
    first.push_back(ReadFile(Path("www/results/" + name)));
  ASSERT_EQ(Cli({"publish", "cup.zlt", "www/results"}).code, 0);
  for (std::size_t i = 0; i < pages.size(); ++i)
    EXPECT_EQ(ReadFile(Path("www/results/" + pages[i])), first[i]) << pages[i];

  // German pages after --lang de.
  ASSERT_EQ(Cli({"publish", "cup.zlt", "www/results", "--lang", "de"}).code, 0);
  const std::string german = ReadFile(Path("www/results/index.html"));
  EXPECT_NE(german.find("<html lang=\"de\">"), std::string::npos);
  EXPECT_NE(german.find("Stand: "), std::string::npos);
}

TEST_F(Publish, AFileOrFolderThatCannotBeUsedExitsWithTwo) {
  WriteFile(Path("blocker"), "a file, not a folder");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"publish", "missing.zlt", "site"}, "missing.zlt"},
      {{"publish", "cup.zlt", "blocker/site"},
       "The results site could not be written to blocker/site: "},
      {{"publish", "cup.zlt"}, "publish takes a tournament file and a folder"},
  };
  for (const Case& c : cases) {
    const Result r = Cli(c.args);
    EXPECT_EQ(r.code, 2) << c.args.back();
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
  EXPECT_FALSE(fs::exists(Path("site")));
  EXPECT_EQ(ReadFile(Path("blocker")), "a file, not a folder");
}

}  // namespace
