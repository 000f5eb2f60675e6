// Runs the real program as an operator would, with its standard input from a text, in a
// folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_host.h"

namespace testing_support {

struct Outcome {
  int status;
  std::vector<std::string> out;
  std::string err;
};

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ProgramRun : public ::testing::Test {
 protected:
  Outcome Start(const std::string& arguments, const std::string& input) {
    return StartProgram("'" SPINVANE_PROGRAM "'", arguments, input);
  }
  // program is the command that starts it, environment settings in front included.
  Outcome StartProgram(const std::string& program, const std::string& arguments,
                       const std::string& input) {
    const auto in = folder.Path() / "in.txt";
    const auto out = folder.Path() / "out.txt";
    const auto err = folder.Path() / "err.txt";
    std::ofstream(in, std::ios::binary) << input;
    const std::string command = "cd '" + folder.Path().string() + "' && " + program + " " +
                                arguments + " <'" + in.string() + "' >'" + out.string() + "' 2>'" +
                                err.string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Lines(ReadBytes(out)), ReadBytes(err)};
  }
  TempFolder folder;
};

}  // namespace testing_support
