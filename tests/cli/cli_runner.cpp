/*
 * Drives the command-line program through the shell, exchanging input and output as files in one
 * temporary folder per test. Run writes the input, starts the program and reads back its exit code
 * and output; the build and round-trip helpers chain such runs. Successful dumps collect in dumps_
 * until TearDown checks them together, which must happen before the folder is removed.
 */
#include "cli_runner.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zelta::cli::test {

namespace {

// Wraps a word in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and reopens it, so a'b becomes 'a'\''b'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s)
    q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

void ZeltaCli::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "zelta-cli-XXXXXX").string();
  // mkdtemp writes the final name into pattern itself, so dir can be set only afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  dir = pattern;
  WriteFile(dir / "badminton.ini", "[PARAMETER]\nZELTA=BADMINTON\n");
}

std::string SchemaFaults(const std::vector<std::string>& jsons, const fs::path& folder) {
  std::string command = "python3 " + Quote(ZELTA_SCHEMA_CHECK) + " " + Quote(ZELTA_SCHEMA);
  for (std::size_t i = 0; i < jsons.size(); ++i) {
    const fs::path file = folder / ("schema-" + std::to_string(i) + ".json");
    WriteFile(file, jsons[i]);
    command += " " + Quote(file.string());
  }
  const fs::path report = folder / "schema-report.txt";
  command += " >" + Quote(report.string()) + " 2>&1";
  const int status = std::system(command.c_str());
  const std::string faults = ReadFile(report);
  if (status == 0) return "";
  // A failed command that printed nothing still needs a text, since an empty result means no
  // faults.
  return faults.empty() ? "the schema check could not run" : faults;
}

void ZeltaCli::TearDown() {
  if (!dumps_.empty()) {
    EXPECT_EQ(SchemaFaults(dumps_, dir), "");
  }
  fs::remove_all(dir);
}

Result ZeltaCli::Run(const std::vector<std::string>& args, const std::string& input) const {
  WriteFile(dir / "stdin", input);
  std::string command = "cd " + Quote(dir.string()) +
                        " && ZELTA_INI=" + Quote((dir / "default.ini").string()) +
                        " XDG_CONFIG_HOME=" + Quote(dir.string()) + " HOME=" + Quote(dir.string()) +
                        " " + Quote(ZELTA_CLI_PATH);
  for (const std::string& a : args)
    command += " " + Quote(a);
  // The redirections take effect after the cd, so these names lie in the test folder.
  command += " <stdin >stdout 2>stderr";
  const int status = std::system(command.c_str());
  // A shell that did not exit normally gives -1, which no exit status (0 to 255) can equal.
  Result r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir / "stdout"),
           ReadFile(dir / "stderr")};
  const bool help = std::find(args.begin(), args.end(), "--help") != args.end() ||
                    std::find(args.begin(), args.end(), "-h") != args.end();
  // Help text is not JSON and would fail the schema check in TearDown.
  if (!args.empty() && args[0] == "dump" && r.code == 0 && !help) dumps_.push_back(r.out);
  return r;
}

void ZeltaCli::Build(const std::string& json, const std::string& file) const {
  WriteFile(dir / "build.json", json);
  const Result r = Run({"build", "build.json", "-o", file, "--ini", "build.ini"});
  ASSERT_EQ(r.code, 0) << r.err;
}

void ZeltaCli::ExpectBuildGivesBackTheFile(const std::string& file, const std::string& ini) const {
  const Result dump = Run({"dump", file, "--ini", ini});
  ASSERT_EQ(dump.code, 0) << dump.err;
  // A file left by an earlier call must not pass for the new build.
  fs::remove(Path("round-trip.zlt"));
  const Result build = Run({"build", "-", "-o", "round-trip.zlt", "--ini", ini}, dump.out);
  ASSERT_EQ(build.code, 0) << build.err << "\n" << dump.out;
  // Compared as a bool so that a mismatch does not print the binary contents.
  EXPECT_TRUE(ReadFile(Path("round-trip.zlt")) == ReadFile(Path(file)))
      << "the built file differs from " << file << "\n"
      << dump.out;
  const Result again = Run({"dump", "round-trip.zlt", "--ini", ini});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(again.out, dump.out);
}

}  // namespace zelta::cli::test
