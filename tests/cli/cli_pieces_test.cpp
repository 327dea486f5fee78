// The command line, the answers to questions and the per-run language.
#include <gtest/gtest.h>

#include <sstream>

#include "app/ini_profile.h"
#include "cli_prompter.h"
#include "options.h"
#include "session.h"

namespace zelta::cli {
namespace {

// ParseCommandLine returns nothing on success and the reason otherwise. Options are mixed with the
// argument on purpose, and --lang=de covers the form with an equals sign; only in.json may remain
// as an argument.
TEST(CommandLine, OptionsStandAnywhereAfterTheCommand) {
  Options o;
  ASSERT_EQ(
      ParseCommandLine({"build", "--seed", "7", "in.json", "--answer", "yes", "-o", "out.zlt",
                        "--lang=de", "--answer", "2", "--now", "1700000000", "--ini", "p.ini"},
                       o),
      std::nullopt);
  EXPECT_EQ(o.command, "build");
  EXPECT_EQ(o.arguments, std::vector<std::string>{"in.json"});
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.now, 1700000000);
  EXPECT_EQ(o.languageIndex, 1);
  EXPECT_EQ(o.answers, (std::vector<std::string>{"yes", "2"}));
  EXPECT_EQ(o.output, "out.zlt");
  EXPECT_EQ(o.iniPath, "p.ini");
}

TEST(CommandLine, DoubleDashEndsOptionsAndSingleDashIsAnArgument) {
  Options o;
  ASSERT_EQ(ParseCommandLine({"do", "cup.zlt", "--lang", "en", "--", "new-club", "-TV-", "--x"}, o),
            std::nullopt);
  // The "--" itself is dropped, and what follows is kept as it stands, so a name that begins with
  // dashes can be passed.
  EXPECT_EQ(o.arguments, (std::vector<std::string>{"cup.zlt", "new-club", "-TV-", "--x"}));
  // Parses into the same Options again: the single "-" also shows that the arguments of the first
  // call are replaced, not added to.
  ASSERT_EQ(ParseCommandLine({"build", "-", "-o", "x.zlt"}, o), std::nullopt);
  EXPECT_EQ(o.arguments, std::vector<std::string>{"-"});
}

TEST(CommandLine, BadUsageIsExplained) {
  // The reason needs to occur only somewhere in the message. 4294967296 is one more than 32
  // unsigned bits can hold, and -1 must be refused rather than wrap around. Giving an option twice
  // is an error even with equal values, as with --now 1.
  const struct {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{}, "no command"},
      {{"--ini", "p.ini", "dump", "x.zlt"}, "the command comes first"},
      {{"dump", "x.zlt", "--color"}, "unknown option --color"},
      {{"dump", "x.zlt", "--seed"}, "--seed needs a value"},
      {{"dump", "x.zlt", "--seed", "-1"}, "--seed takes a number"},
      {{"dump", "x.zlt", "--seed", "4294967296"}, "--seed takes a number"},
      {{"dump", "x.zlt", "--now", "soon"}, "--now takes seconds"},
      {{"dump", "x.zlt", "--lang", "fr"}, "--lang takes en or de"},
      {{"build", "a", "-o", "x", "-o", "y"}, "-o is given twice"},
      // The clock is kept as unsigned 32-bit seconds.
      {{"dump", "x.zlt", "--now", "-1"}, "--now takes seconds since 1970 from 0 to 4294967295"},
      {{"dump", "x.zlt", "--now", "4294967296"}, "--now takes seconds since 1970 from 0 to"},
      // Every option but --answer once, and only where the command takes it.
      {{"dump", "x.zlt", "--lang", "en", "--lang", "de"}, "--lang is given twice"},
      {{"dump", "x.zlt", "--ini", "a", "--ini=b"}, "--ini is given twice"},
      {{"dump", "x.zlt", "--now", "1", "--now", "1"}, "--now is given twice"},
      {{"view", "x.zlt", "--index", "1", "--index", "2"}, "--index is given twice"},
      {{"dump", "x.zlt", "--view", "tree"}, "dump does not take --view (an option of view)"},
      {{"do", "x.zlt", "new-club", "A", "--format", "json"}, "do does not take --format"},
      {{"build", "a", "-o", "x", "--force"}, "build does not take --force (an option of new)"},
      {{"view", "x.zlt", "--name", "Cup"}, "view does not take --name (an option of new)"},
      {{"launch", "x.zlt"}, "unknown command \"launch\""},
      {{"help", "launch"}, "unknown command \"launch\""},
      {{"help", "dump", "view"}, "help takes at most one command"},
      {{"--version", "dump"}, "--version takes nothing else"},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so that nothing set by an earlier command line counts as given.
    Options o;
    const auto reason = ParseCommandLine(c.args, o);
    // Must stop the test, because the next check dereferences the reason.
    ASSERT_TRUE(reason.has_value()) << c.reason;
    EXPECT_NE(reason->find(c.reason), std::string::npos) << *reason;
  }
}

// 4294967295 is the largest value accepted for both --now and --seed, and 0 the smallest tested
// for --now. Equal answers are both kept, since each one serves a question of its own.
TEST(CommandLine, BoundaryValuesAndRepeatedAnswersAreTaken) {
  Options o;
  ASSERT_EQ(ParseCommandLine({"do", "x.zlt", "start", "A", "--now", "4294967295", "--answer", "yes",
                              "--answer", "yes", "--seed", "4294967295"},
                             o),
            std::nullopt);
  EXPECT_EQ(o.now, 4294967295);
  EXPECT_EQ(o.answers, (std::vector<std::string>{"yes", "yes"}));
  ASSERT_EQ(ParseCommandLine({"dump", "x.zlt", "--now", "0"}, o), std::nullopt);
  EXPECT_EQ(o.now, 0);
  ASSERT_EQ(ParseCommandLine({"new", "x.zlt", "--force", "--sport", "DART", "--name", "C"}, o),
            std::nullopt);
  EXPECT_TRUE(o.force);
  EXPECT_EQ(o.sport, "DART");
  EXPECT_EQ(o.name, "C");
}

TEST(CliPrompter, AnswersAreTakenInOrderAndFitTheirQuestion) {
  std::ostringstream out;
  // Six answers for the six questions below; Message takes none.
  CliPrompter p(out, {"yes", "no", "cancel", "5", "2", "cancel"});
  p.Message("Changed to Tennis");
  EXPECT_EQ(p.Ask("Start?", false), Answer::Yes);
  // The second argument allows cancelling: with true, "cancel" is an answer and sets cancelled(),
  // while with false it is refused as unfit.
  EXPECT_EQ(p.Ask("Save?", true), Answer::No);
  EXPECT_FALSE(p.cancelled());
  EXPECT_EQ(p.Ask("Save?", true), Answer::Cancel);
  EXPECT_TRUE(p.cancelled());
  EXPECT_EQ(p.AskNumber("Group", 1, 8, 1), 5);
  // Answers count the items from 1 and the result counts from 0, so "2" returns 1.
  EXPECT_EQ(p.Choose("Please select Club", {"A", "B", "C"}, 0), 1);  // the second item
  // Cancelling a list gives no value instead of an index.
  EXPECT_EQ(p.Choose("Please select Club", {"A", "B"}, 0), std::nullopt);
  // Only the message is printed; questions that found their answer leave no output.
  EXPECT_EQ(out.str(), "message: Changed to Tennis\n");
  EXPECT_TRUE(p.unusedAnswers().empty());
}

TEST(CliPrompter, NoAnswerLeftEndsWithTheQuestion) {
  std::ostringstream out;
  CliPrompter p(out, {});
  // Caught by hand rather than with EXPECT_THROW, because the question carried by the exception is
  // checked too. FAIL covers the case that Ask returns normally.
  try {
    p.Ask("Start discipline Mixed?", false);
    FAIL() << "no exception";
  } catch (const NeedsAnswer& e) {
    EXPECT_EQ(e.question, "Start discipline Mixed?");
  }
  EXPECT_THROW(p.Choose("Please select Player", {"A", "B"}, 0), NeedsAnswer);
}

TEST(CliPrompter, AnswersThatDoNotFitAreRefused) {
  // Covers both ends of each range: 0 and 9 for 1 to 8, and 0 and 4 for a list of three counted
  // from 1. "2x" shows that a number followed by other characters does not count as a number.
  const struct {
    const char* answer;
    int kind;  // 0 yes/no, 1 number 1..8, 2 list of 3
  } cases[] = {{"cancel", 0}, {"maybe", 0}, {"9", 1}, {"0", 1},
               {"2x", 1},     {"yes", 1},   {"4", 2}, {"0", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    std::ostringstream out;
    // One prompter with one answer per case, so the exception can only come from that answer.
    CliPrompter p(out, {c.answer});
    if (c.kind == 0) {
      EXPECT_THROW(p.Ask("Delete?", false), UnfitAnswer);
    } else if (c.kind == 1) {
      EXPECT_THROW(p.AskNumber("Group", 1, 8, 1), UnfitAnswer);
    } else {
      EXPECT_THROW(p.Choose("Please select", {"A", "B", "C"}, 0), UnfitAnswer);
    }
  }
}

// The session lays its language over the base profile for reading, while other keys pass through
// in both directions.
TEST(SessionProfile, LanguageOfTheRunIsReadButNeverWritten) {
  MemoryProfile base;
  base.WriteText("PARAMETER", "LANGUAGE", "English");
  SessionProfile german(base, 1);
  // Section and key are found regardless of case, and the language given for the run wins over the
  // stored English.
  EXPECT_EQ(german.ReadText("parameter", "language", ""), "Deutsch");
  EXPECT_EQ(german.ReadText("PARAMETER", "ZELTA", "x"), "x");
  german.WriteText("PARAMETER", "ZELTA", "TENNIS");
  EXPECT_EQ(base.ReadText("PARAMETER", "ZELTA", ""), "TENNIS");
  EXPECT_EQ(base.ReadText("PARAMETER", "LANGUAGE", ""), "English");

  // The program choosing a language itself is a real change of the setting.
  german.WriteText("PARAMETER", "LANGUAGE", "English");
  // Writing the language ends the override: the read now gives English, where it gave Deutsch
  // before.
  EXPECT_EQ(german.ReadText("PARAMETER", "LANGUAGE", ""), "English");

  // Without a language for the run, the stored value shows through.
  SessionProfile asIs(base, std::nullopt);
  EXPECT_FALSE(asIs.HasKey("PARAMETER", "FIELDS"));
  EXPECT_EQ(asIs.ReadText("PARAMETER", "LANGUAGE", ""), "English");
}

}  // namespace
}  // namespace zelta::cli
