// Runs the real zelta-cli binary in a temporary folder with its own settings profile, so the
// user's ZELTA.INI is never touched.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zelta::cli::test {

namespace fs = std::filesystem;

struct Result {
  int code;
  std::string out;
  std::string err;
};

std::string ReadFile(const fs::path& path);
void WriteFile(const fs::path& path, const std::string& text);

class ZeltaCli : public ::testing::Test {
 protected:
  // The folder, with the profile badminton.ini that selects badminton.
  void SetUp() override;
  // Validates every JSON that dump printed against the tournament schema, then removes the
  // folder.
  void TearDown() override;

  fs::path Path(const std::string& name) const { return dir / name; }

  // Runs zelta-cli in the folder with `input` on standard input. The environment points every
  // default profile location into the folder as well, in case a test leaves --ini out.
  Result Run(const std::vector<std::string>& args, const std::string& input = "") const;

  // Builds `json` into `file` with the badminton profile.
  void Build(const std::string& json, const std::string& file) const;

  // `dump` of `file` then `build` of that JSON gives the same bytes, and the dump of the new
  // file is the same text (both with the profile `ini`).
  void ExpectBuildGivesBackTheFile(const std::string& file, const std::string& ini) const;

  fs::path dir;

 private:
  mutable std::vector<std::string> dumps_;  // stdout of every dump that succeeded
};

// The faults of the JSON texts against docs/tournament.schema.json, one a line; empty when
// they all fit.
std::string SchemaFaults(const std::vector<std::string>& jsons, const fs::path& folder);

}  // namespace zelta::cli::test
