// The real zelta-cli binary, run in a temporary folder with its own settings profile, so the
// user's ZELTA.INI is never touched.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli_runner.h"

namespace {

using namespace zelta::cli::test;
using Json = nlohmann::ordered_json;

// A tournament exactly as dump prints it: texts with umlauts and a name outside Windows-1252.
const char* const kSample = R"({
  "sport": "BADMINTON",
  "name": "Pokal Łódź",
  "entryCounter": 2,
  "clubs": [
    {
      "number": 30002,
      "name": "TV Süd",
      "contact": "Jörg Maß",
      "street": "Hauptstraße 1",
      "city": "50667 Köln",
      "phone": "",
      "fax": "",
      "remark": ""
    },
    {
      "number": 30001,
      "name": "SC Łódź",
      "contact": "",
      "street": "",
      "city": "Łódź",
      "phone": "",
      "fax": "",
      "remark": "Gäste"
    }
  ],
  "players": [
    {
      "number": 30001,
      "name": "Zoë Brühl",
      "club": 30002,
      "sex": 1,
      "lastEnd": 1700000000,
      "free": 1,
      "active": 1,
      "remark": ""
    },
    {
      "number": 30002,
      "name": "Paweł Świątek",
      "club": 30001,
      "sex": 0,
      "lastEnd": 0,
      "free": 1,
      "active": 1,
      "remark": ""
    }
  ],
  "disciplines": [
    {
      "number": 30001,
      "name": "Mixed",
      "status": 0,
      "playersPerEntry": 2,
      "sexRule": 2,
      "system": 1,
      "setsToWin": 2,
      "pointsPerSet": 21,
      "entryFee": 7.5,
      "firstCourt": 1,
      "lastCourt": 6,
      "groupsOrRounds": 1,
      "twoRounds": 0,
      "rankingMode": 0,
      "onePointPerMatch": 0,
      "koMode": 0,
      "entries": [
        {
          "number": 30001,
          "name": "002 Zoë Brühl / Paweł Świątek",
          "players": [30001, 30002],
          "startNumber": 2,
          "seed": 1,
          "place": 0,
          "byeCount": 0,
          "withdrawalRound": 32767,
          "floatBalance": 0,
          "withdrawn": 0
        }
      ],
      "plan": null
    },
    {
      "number": 30002,
      "name": "Damen",
      "status": 0,
      "playersPerEntry": 1,
      "sexRule": 1,
      "system": 0,
      "setsToWin": 2,
      "pointsPerSet": 21,
      "entryFee": 0.1,
      "firstCourt": 1,
      "lastCourt": 9,
      "groupsOrRounds": 1,
      "twoRounds": 0,
      "rankingMode": 0,
      "onePointPerMatch": 0,
      "koMode": 0,
      "entries": [],
      "plan": null
    }
  ]
}
)";

// The same kind of tournament with texts Windows-1252 can hold, and numbers left to the program.
const char* const kWestern = R"({"sport": "BADMINTON", "name": "Stadtmeisterschaft Köln",
  "clubs": [{"name": "TV Süd", "street": "Hauptstraße 1"}],
  "players": [{"name": "Jürgen", "club": 30001}, {"name": "Renée", "club": 30001, "sex": 1}],
  "disciplines": [{"name": "Herren", "entryFee": 5, "entries": [{"players": [30001]}]}]})";

// Takes a tournament from JSON to a file and back, and compares plain strings, so layout, key
// order and number formatting count as much as the data. The sample lists club 30002 before 30001,
// so sorting by number on either way would fail here, and letters such as Ł and Ś must come
// through a file without loss. stderr must stay empty as well, since nothing in the sample calls
// for a message.
TEST_F(ZeltaCli, BuildThenDumpGivesTheSameJson) {
  Build(kSample, "cup.zlt");
  const Result r = Run({"dump", "cup.zlt", "--ini", "badminton.ini"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, kSample);
  EXPECT_EQ(r.err, "");
}

// The opposite direction: what dump prints must hold enough to rebuild the file byte for byte.
// kWestern leaves out numbers and most fields, so first.zlt holds values the program filled in,
// and dump has to print each one that matters to the bytes.
TEST_F(ZeltaCli, DumpThenBuildGivesTheSameBytes) {
  for (const char* sample : {kSample, kWestern}) {
    Build(sample, "first.zlt");
    const Result dump = Run({"dump", "first.zlt", "--ini", "badminton.ini"});
    // An ASSERT ends the whole test, so after a failed dump neither the build below nor the next
    // sample runs on useless output.
    ASSERT_EQ(dump.code, 0) << dump.err;
    WriteFile(Path("dumped.json"), dump.out);
    // On the second pass second.zlt is still there from the first, so build has to replace an
    // existing target without any extra option.
    const Result build =
        Run({"build", "dumped.json", "-o", "second.zlt", "--ini", "badminton.ini"});
    ASSERT_EQ(build.code, 0) << build.err;
    EXPECT_EQ(ReadFile(Path("second.zlt")), ReadFile(Path("first.zlt")));
  }
}

// Feeds build the same tournament twice through standard input, once as clean JSON and once with
// the messages in front, and expects the original file's bytes both times.
TEST_F(ZeltaCli, BuildReadsStandardInputAndSkipsMessagesOfOlderDumps) {
  // A player without a club makes dump print a message, on stderr; the JSON stays alone.
  Build(R"({"name": "Cup", "players": [{"name": "Ohne Verein", "club": null}]})", "cup.zlt");
  const Result dump = Run({"dump", "cup.zlt", "--ini", "badminton.ini"});
  ASSERT_EQ(dump.code, 0) << dump.err;
  EXPECT_TRUE(dump.err.starts_with("message: 1 player(s) of file cup.zlt belong to no club"))
      << dump.err;
  // The loop below uses dump.out as its clean input. If the message had landed there, both rounds
  // would test the same thing, so the test stops here instead.
  ASSERT_TRUE(dump.out.starts_with("{\n")) << dump.out;
  // Dumps of earlier versions had their messages before the JSON; build still reads them.
  for (const std::string& input : {dump.out, dump.err + dump.out}) {
    // The file argument "-" stands for standard input, which Run fills from its second argument.
    const Result build = Run({"build", "-", "-o", "again.zlt", "--ini", "badminton.ini"}, input);
    ASSERT_EQ(build.code, 0) << build.err;
    EXPECT_EQ(ReadFile(Path("again.zlt")), ReadFile(Path("cup.zlt")));
  }
}

// Prepares one good file and several broken inputs, then runs a table of bad command lines. Each
// must exit with 2, name its cause on stderr, print nothing on stdout and leave cup.zlt as it was,
// even where cup.zlt is the target of a build.
TEST_F(ZeltaCli, UnreadableInputEndsWithExit2AndLeavesTheTargetAlone) {
  Build(kWestern, "cup.zlt");
  // Kept in memory as the reference for the comparison after each case, and as raw material for
  // the two broken files below.
  const std::string cup = ReadFile(Path("cup.zlt"));
  // The first half of a valid file: it begins correctly and then breaks off, so it must be
  // reported as damaged.
  WriteFile(Path("damaged.zlt"), cup.substr(0, cup.size() / 2));
  // The length 10 covers the byte 9 and the nine characters of PINGPONG!. A hex escape takes in
  // hex digits for as long as they follow, and it ends here because P is not one. The valid file's
  // content from offset 16 on comes after it, so only the beginning is foreign.
  WriteFile(Path("other.zlt"), std::string("\x09PINGPONG!", 10) + cup.substr(16));
  // JSON allows no comma before a closing brace, so the parser itself must refuse this one.
  WriteFile(Path("bad.json"), "{\"name\": \"Cup\",}");
  // Correct JSON syntax, but 1e999 is beyond the range of a double, which ends near 1.8e308. The
  // parser's overflow error must reach the user like a syntax error does.
  WriteFile(Path("huge.json"), R"({"name": "Cup", "clubs": [{"number": 1e999}]})");
  // Valid JSON whose content does not fit: the player refers to club 30009 and the input lists no
  // clubs. The error must name the place, here players[0], and the player.
  WriteFile(Path("unknown.json"), R"({"players": [{"name": "Ida", "club": 30009}]})");
  // A status of 1 without a plan contradicts itself, so build must refuse it rather than write a
  // started discipline with no matches.
  WriteFile(Path("started.json"), R"({"disciplines": [{"name": "Herren", "status": 1}]})");
  // Far deeper than any tournament: read no further than the bound.
  WriteFile(Path("deep.json"),
            "{\"name\": " + std::string(50000, '[') + std::string(50000, ']') + "}");

  const struct {
    std::vector<std::string> args;
    // Looked for anywhere in stderr, so a case can give just the part that matters, such as the
    // file name.
    const char* error;
  } cases[] = {
      {{"dump", "missing.zlt"}, "missing.zlt"},
      {{"dump", "damaged.zlt"}, "File damaged.zlt is damaged"},
      {{"dump", "other.zlt"}, "other.zlt"},
      {{"build", "missing.json", "-o", "cup.zlt"}, "missing.json"},
      {{"build", "bad.json", "-o", "cup.zlt"}, "bad.json: not valid JSON: parse error at line 1"},
      {{"build", "huge.json", "-o", "cup.zlt"},
       "huge.json: not valid JSON: number overflow parsing '1e999'"},
      {{"build", "unknown.json", "-o", "cup.zlt"},
       "unknown.json: players[0] \"Ida\": club 30009 is not the number of a club"},
      {{"build", "started.json", "-o", "cup.zlt"},
       "started.json: disciplines[0] \"Herren\": plan: a started discipline (status 1) needs "
       "its plan"},
      {{"build", "deep.json", "-o", "cup.zlt"}, "deep.json: nested more than 64 levels deep"},
      {{"build", "bad.json"}, "-o FILE.zlt"},
      {{"dump"}, "dump takes exactly one tournament file"},
      {{"dump", "cup.zlt", "extra"}, "dump takes exactly one tournament file"},
      {{"build", "a.json", "b.json", "-o", "cup.zlt"}, "build takes exactly one JSON file"},
      {{"dump", "cup.zlt", "-o", "x.zlt"}, "dump does not take -o (an option of build)"},
      {{"dump", "cup.zlt", "--lang", "fr"}, "--lang takes en or de"},
      {{"frobnicate", "cup.zlt"}, "unknown command \"frobnicate\""},
      {{"view", "cup.zlt", "--view", "nothing"}, "unknown view kind \"nothing\""},
      {{"view", "cup.zlt"}, "view needs --view KIND"},
      {{"view", "cup.zlt", "--view", "tree", "--format", "pdf"}, "--format takes text, html"},
      {{"view", "cup.zlt", "--view", "tree", "--index", "-1"}, "--index takes a number"},
      {{}, "no command given"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    // The case without arguments must stay empty, as adding --ini would turn it into a different
    // command line. The others get the test profile here, which keeps the table short.
    if (!args.empty()) args.insert(args.end(), {"--ini", "badminton.ini"});
    const Result r = Run(args);
    // The cases carry no names, so the captured stderr is what tells in a failure report which of
    // them went wrong.
    SCOPED_TRACE(r.err);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(c.error), std::string::npos);
    EXPECT_EQ(r.out, "");
    // Compared after each case, not once at the end, so a changed file is charged to the run that
    // changed it.
    EXPECT_EQ(ReadFile(Path("cup.zlt")), cup);
    // A failed run must not leave a file beside the target that has the target's name with its
    // last letter replaced by a tilde.
    EXPECT_FALSE(fs::exists(Path("cup.zl~")));
  }
}

// Even a dump changes the profile when the file belongs to another sport. The first run announces
// the switch and stores it, and the second finds the sport already set and stays silent.
TEST_F(ZeltaCli, FileOfAnotherSportSwitchesTheProfilesSport) {
  Build(R"({"sport": "TENNIS", "name": "Open"})", "open.zlt");
  const Result r = Run({"dump", "open.zlt", "--ini", "badminton.ini"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "message: Changed to Tennis\n");
  EXPECT_TRUE(r.out.starts_with("{\n  \"sport\": \"TENNIS\",\n")) << r.out;
  // The switch has to be on disk, since the next run is a new process and knows only what the
  // profile tells it.
  EXPECT_NE(ReadFile(Path("badminton.ini")).find("ZELTA=TENNIS"), std::string::npos);

  // Now the profile's sport: no message the second time.
  const Result again = Run({"dump", "open.zlt", "--ini", "badminton.ini"});
  EXPECT_EQ(again.err, "");
  EXPECT_EQ(again.out, r.out);
}

// A switch of sport must not leak into the output: the message belongs on stderr, and stdout must
// hold the data alone in each format, so that another program can read it.
TEST_F(ZeltaCli, DumpAndViewPrintTheirDataAloneWhateverTheProfilesSport) {
  Build(R"({"sport": "TENNIS", "name": "Open", "clubs": [{"name": "TC Rot"}]})", "open.zlt");
  WriteFile(Path("squash.ini"), "[PARAMETER]\nZELTA=SQUASH\n");
  // The dump below rewrites this profile to tennis, so its first content is kept for the loop to
  // restore.
  const std::string squash = ReadFile(Path("squash.ini"));

  const Result dump = Run({"dump", "open.zlt", "--ini", "squash.ini"});
  ASSERT_EQ(dump.code, 0) << dump.err;
  EXPECT_EQ(dump.err, "message: Changed to Tennis\n");
  const Json json = Json::parse(dump.out);  // throws on anything but JSON
  EXPECT_EQ(json["sport"], "TENNIS");

  // Each view alone as the profile's sport: the same table as once the sport has switched.
  for (const std::string format : {"text", "html", "json"}) {
    SCOPED_TRACE(format);
    const std::vector<std::string> args = {"view",   "open.zlt", "--view", "club",  "--club",
                                           "TC Rot", "--format", format,   "--ini", "squash.ini"};
    // Without this reset the profile would still say TENNIS from the run before, and the first run
    // would print no message.
    WriteFile(Path("squash.ini"), squash);
    const Result first = Run(args);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.err, "message: Changed to Tennis\n");
    // The same arguments again, now with the profile already on tennis. Equal output shows that
    // the switch in the middle of the first run did not affect the table.
    const Result second = Run(args);
    EXPECT_EQ(second.err, "");
    EXPECT_EQ(first.out, second.out);
    if (format == "json") {
      EXPECT_EQ(Json::parse(first.out)["title"], "Club TC Rot");
    }
  }
}

// Covers the two sources of the language, the --lang option and the LANGUAGE line of the profile.
// The last case sets them against each other: the German profile with --lang en answers in
// English, so the option wins.
TEST_F(ZeltaCli, MessagesComeInTheChosenLanguage) {
  Build(R"({"sport": "TENNIS", "name": "Open"})", "open.zlt");
  WriteFile(Path("deutsch.ini"), "[PARAMETER]\nZELTA=BADMINTON\nLANGUAGE=Deutsch\n");
  const struct {
    const char* ini;
    const char* lang;  // empty: no --lang
    const char* message;
    const char* error;
  } cases[] = {
      {"badminton.ini", "de", "message: Sportart nach Tennis gewechselt\n",
       "missing.zlt konnte nicht gelesen werden"},
      {"deutsch.ini", "", "message: Sportart nach Tennis gewechselt\n",
       "missing.zlt konnte nicht gelesen werden"},
      {"deutsch.ini", "en", "message: Changed to Tennis\n", "File missing.zlt could not be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ini) + " --lang " + c.lang);
    const std::string before = ReadFile(Path(c.ini));
    std::vector<std::string> lang;
    // With an empty lang nothing is added, and the profile alone decides. The field must never be
    // null, as its first character is read here.
    if (*c.lang) lang = {"--lang", c.lang};

    std::vector<std::string> dump = {"dump", "open.zlt", "--ini", c.ini};
    dump.insert(dump.end(), lang.begin(), lang.end());
    const Result r = Run(dump);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, c.message);

    // This run fails before any sport could switch, so the profile comparison below covers both
    // runs and still expects just the one change of the dump.
    std::vector<std::string> missing = {"dump", "missing.zlt", "--ini", c.ini};
    missing.insert(missing.end(), lang.begin(), lang.end());
    const Result e = Run(missing);
    EXPECT_EQ(e.code, 2);
    EXPECT_NE(e.err.find(c.error), std::string::npos) << e.err;

    // --lang is for this run only; the dump changed only the sport.
    std::string expected = before;
    // The 9 is the length of BADMINTON, which the profile must contain, or replace throws. For
    // deutsch.ini the sport line becomes ZELTA=TENNIS while LANGUAGE=Deutsch stays, so a stored
    // --lang en would show up as a difference.
    expected.replace(expected.find("BADMINTON"), 9, "TENNIS");
    EXPECT_EQ(ReadFile(Path(c.ini)), expected);
    // deutsch.ini serves two cases. Without the restore the second would start with tennis, print
    // no message and find no BADMINTON to replace.
    WriteFile(Path(c.ini), before);
  }
}

// Leaves out --ini. The file's sport differs from the default one, so the switch gets written, and
// finding it in default.ini shows which profile was used.
TEST_F(ZeltaCli, WithoutIniTheDefaultProfileIsUsed) {
  Build(R"({"sport": "DART", "name": "Cup"})", "cup.zlt");
  const Result r = Run({"dump", "cup.zlt"});  // ZELTA_INI points into the folder
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(ReadFile(Path("default.ini")).find("ZELTA=DART"), std::string::npos);
}

TEST_F(ZeltaCli, HelpListsTheCommands) {
  const Result r = Run({"--help"});
  EXPECT_EQ(r.code, 0);
  // The leading spaces are part of the check, so the indentation is fixed too. A fragment that
  // ends in a line break also fixes the end of its line, while the others leave open what follows.
  for (const char* usage : {"  dump FILE.zlt\n", "  build JSON -o FILE.zlt\n",
                            "  new FILE.zlt [--name NAME] [--sport SPORT] [--force]\n",
                            "  view FILE.zlt --view KIND", "  do FILE.zlt OPERATION",
                            "    match-order N ORDER...\n", "  help [COMMAND]", "  --version"})
    EXPECT_NE(r.out.find(usage), std::string::npos) << usage;
  EXPECT_EQ(Run({"help"}).out, r.out);
}

TEST_F(ZeltaCli, HelpOfACommandShowsItsUsageAndItsOptions) {
  const Result dump = Run({"help", "dump"});
  EXPECT_EQ(dump.code, 0);
  EXPECT_TRUE(dump.out.starts_with("usage: zelta-cli dump FILE.zlt\n")) << dump.out;
  EXPECT_NE(dump.out.find("--lang en|de"), std::string::npos);
  EXPECT_EQ(dump.out.find("--view"), std::string::npos);  // not an option of dump
  // The help command and the --help option must give the same text for a command.
  EXPECT_EQ(Run({"dump", "--help"}).out, dump.out);

  const Result view = Run({"help", "view"});
  EXPECT_TRUE(view.out.starts_with("usage: zelta-cli view FILE.zlt --view KIND")) << view.out;
  EXPECT_NE(view.out.find("  --format text|html|json"), std::string::npos);
  EXPECT_NE(Run({"help", "do"}).out.find("    certificates DISCIPLINE LOW HIGH OUTFILE\n"),
            std::string::npos);
  EXPECT_NE(Run({"help", "new"}).out.find("  --force"), std::string::npos);

  // A bad command line shows the usage of its command.
  const Result bad = Run({"dump", "a.zlt", "b.zlt"});
  EXPECT_EQ(bad.code, 2);
  // The line break in front means that something, the error itself, comes before the usage.
  EXPECT_NE(bad.err.find("\nusage: zelta-cli dump FILE.zlt\n"), std::string::npos) << bad.err;
}

TEST_F(ZeltaCli, VersionNamesTheProgramAndItsVersion) {
  const Result r = Run({"--version"});
  EXPECT_EQ(r.code, 0);
  // Compared whole, so this line has to change together with the program's version.
  EXPECT_EQ(r.out, "zelta-cli 1.3\n");
  EXPECT_EQ(r.err, "");
}

// Answers given in advance that no question asks for are reported on stderr but do not make a
// successful run fail.
TEST_F(ZeltaCli, AnswersNoQuestionTookAreReported) {
  Build(kWestern, "cup.zlt");
  const Result dump =
      Run({"dump", "cup.zlt", "--ini", "badminton.ini", "--answer", "yes", "--answer", "2"});
  EXPECT_EQ(dump.code, 0);
  // The first 2 is the count, and the last one is the second answer repeated as given. The case
  // below has a single answer and so needs the singular form.
  EXPECT_EQ(dump.err, "zelta-cli: 2 answers not used: yes 2\n");
  const Result added =
      Run({"do", "cup.zlt", "new-club", "TV Nord", "--ini", "badminton.ini", "--answer", "no"});
  EXPECT_EQ(added.code, 0);
  EXPECT_EQ(added.err, "zelta-cli: 1 answer not used: no\n");
  // A refusal says why; the answers do not matter then.
  const Result refused =
      Run({"do", "cup.zlt", "new-club", "TV Nord", "--ini", "badminton.ini", "--answer", "no"});
  // The club was saved by the run before, so the same command is now refused. That gives exit code
  // 1, in contrast to the 2 for unreadable input and bad command lines.
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(refused.err, "A club with this name is already existing\n");
}

}  // namespace
