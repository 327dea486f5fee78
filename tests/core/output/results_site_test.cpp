#include "output/results_site.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/text_ids.h"
#include "file_system_fakes.h"
#include "model/turnier_app.h"
#include "test_support.h"

namespace zelta {
namespace {

// Spans count only the shown rows and columns, a hidden row or column leaves its cells out, each
// border side, alignment, emphasis and colour becomes a class or style of its cell, texts are
// escaped with their line breaks kept, and only a framed sheet shades its header cells.
TEST(ResultsSite, SheetTableKeepsSpansBordersAndStylesOfTheShownCells) {
  Sheet sheet(3, 3);
  sheet.SetText(0, 1, "Name");
  sheet.SetText(1, 1, "A <b>&\"\nB");
  sheet.At(1, 1).borders = {true, true, false, true};
  sheet.At(1, 1).bold = true;
  sheet.At(1, 1).align = Align::Center;
  ASSERT_TRUE(sheet.Cover({1, 1, 2, 2}));
  sheet.SetText(2, 2, "under the cover");
  sheet.SetText(3, 3, "7");
  sheet.At(3, 3).align = Align::Right;
  sheet.At(3, 3).underline = true;
  sheet.At(3, 3).background = 0xFFFF80;
  sheet.At(3, 0).borders.left = true;
  sheet.SetRowHidden(2, true);

  EXPECT_EQ(SheetToHtmlTable(sheet, false),
            "<table class=\"sheet\">\n"
            "<tr><td></td><td>Name</td><td></td><td></td></tr>\n"
            "<tr><td></td><td class=\"bt bb br ac b\" colspan=\"2\">A &lt;b&gt;&amp;&quot;<br>B"
            "</td><td></td></tr>\n"
            "<tr><td class=\"bl\"></td><td></td><td></td>"
            "<td class=\"ar u\" style=\"background:#ffff80\">7</td></tr>\n"
            "</table>\n");

  sheet.SetColHidden(1, true);
  EXPECT_EQ(SheetToHtmlTable(sheet, true),
            "<table class=\"sheet framed\">\n"
            "<tr><td class=\"h\"></td><td class=\"h\"></td><td class=\"h\"></td></tr>\n"
            "<tr><td class=\"h\"></td><td class=\"bt bb br ac b\">A &lt;b&gt;&amp;&quot;<br>B"
            "</td><td></td></tr>\n"
            "<tr><td class=\"bl h\"></td><td></td>"
            "<td class=\"ar u\" style=\"background:#ffff80\">7</td></tr>\n"
            "</table>\n");
}

class PublishSiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("zelta-site-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    ctx.doc.name = "Cup";
    ctx.AddDiszi("Herren");
    ctx.AddDiszi("Damen");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Read(const std::string& name) const {
    std::string text;
    ReadFile((dir / name).string(), text);
    return text;
  }

  test::Context ctx;
  std::filesystem::path dir;
};

// A write that fails half way refuses with the folder and the cause; what was written before is
// whole, and the index, written last, does not point at pages that are missing.
TEST_F(PublishSiteTest, AFailedWriteNamesTheFolderAndLeavesNoIndex) {
  test::Faulty<FileSystem> fs;
  fs.FailAt(test::Step::kRename, 2, ENOSPC);
  const Check refused = PublishSite(ctx.doc, dir.string(), fs);
  ASSERT_TRUE(refused);
  const std::string message = RefusalText(ctx.app, *refused);
  EXPECT_NE(message.find(dir.string()), std::string::npos) << message;
  EXPECT_EQ(refused->id, kMsgSiteCannotWrite);
  EXPECT_EQ(Read(kSiteStylesheet), SiteStylesheet());
  EXPECT_FALSE(std::filesystem::exists(dir / kSiteIndex));
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string()[0], 'z') << entry.path();  // no temporary left

  // A folder that cannot be made: a file stands in its place.
  const std::string file = (dir / "plain").string();
  ASSERT_FALSE(WriteFileAtomically(file, "x"));
  const Check blocked = PublishSite(ctx.doc, file + "/site");
  ASSERT_TRUE(blocked);
  EXPECT_NE(RefusalText(ctx.app, *blocked).find(file + "/site"), std::string::npos);
}

// Pages of disciplines that are gone are removed; the folder's other files stay, also files
// that only look like pages.
TEST_F(PublishSiteTest, RemovesPagesOfDeletedDisciplinesOnly) {
  std::filesystem::create_directories(dir);
  for (const char* name : {"d-3.html", "d-12.html", "d-03.html", "d-2.htm", "notes.txt"})
    ASSERT_FALSE(WriteFileAtomically((dir / name).string(), "kept"));
  ASSERT_FALSE(PublishSite(ctx.doc, dir.string()));
  EXPECT_TRUE(std::filesystem::exists(dir / "d-1.html"));
  EXPECT_TRUE(std::filesystem::exists(dir / "d-2.html"));
  EXPECT_FALSE(std::filesystem::exists(dir / "d-3.html"));
  EXPECT_FALSE(std::filesystem::exists(dir / "d-12.html"));
  for (const char* name : {"d-03.html", "d-2.htm", "notes.txt"})
    EXPECT_EQ(Read(name), "kept") << name;
  EXPECT_NE(Read("d-2.html"), "kept");
}

// The page speaks the program's language and carries the clock's time.
TEST_F(PublishSiteTest, PagesCarryTheLanguageAndTheClocksTime) {
  test::Context de(0, 1);
  de.AddDiszi("Herren");
  ASSERT_FALSE(PublishSite(de.doc, dir.string()));
  const std::string index = Read(kSiteIndex);
  EXPECT_NE(index.find("<html lang=\"de\">"), std::string::npos);
  EXPECT_NE(index.find(de.app.Format(kTextSiteWrittenAt, {""})), std::string::npos);
  EXPECT_NE(index.find("2025"), std::string::npos);  // the fixed clock's year
  EXPECT_NE(Read("d-1.html").find(de.app.Format(kMsgNotStarted, {"Herren"})), std::string::npos);
}

}  // namespace
}  // namespace zelta
