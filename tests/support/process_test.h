#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/temp_folder_test.h"

namespace semitest::testing {

// A fixture that runs commands as separate processes, their standard output
// and error going to files in the test's own folder.
class ProcessTest : public TempFolderTest {
 protected:
  using TempFolderTest::TempFolderTest;

  void TearDown() override {
    TempFolderTest::TearDown();
    std::filesystem::remove_all(DataHome());
  }

  // The run history of the programs this test starts: in a folder of its
  // own beside the test's folder, which then holds only what the test made.
  // Their remembered settings and setups go under it too (config), never to
  // the user's own.
  std::filesystem::path DataHome() const { return folder_.string() + "-data-home"; }
  std::filesystem::path ConfigHome() const { return DataHome() / "config"; }
  std::filesystem::path HistoryDatabase() const {
    return DataHome() / "semitest" / "history.sqlite";
  }

  // Runs `command` (an executable and its arguments, quoted) in the shell;
  // returns its exit status, or -1 when it did not exit normally.
  int RunCommand(const std::string& command) {
    const std::string line = "export XDG_DATA_HOME='" + DataHome().string() +
                             "' XDG_CONFIG_HOME='" + ConfigHome().string() + "'; " + command +
                             " >'" + (folder_ / "out").string() + "' 2>'" +
                             (folder_ / "err").string() + "'";
    const int raw = std::system(line.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  std::string Out() const { return ReadFile(folder_ / "out"); }
  std::string Err() const { return ReadFile(folder_ / "err"); }
};

}  // namespace semitest::testing
