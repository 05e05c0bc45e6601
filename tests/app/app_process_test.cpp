// The built program, started as a user starts it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace semitest {
namespace {

struct Result {
  int status = -1;
  std::string output;  // standard output and error
};

Result RunProgram(const std::string& environment, const std::string& arguments) {
  const std::string command =
      "env " + environment + " '" + SEMITEST_APP_PATH + "' " + arguments + " 2>&1";
  Result result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[512];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    result.output.append(buffer, read);
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

constexpr const char kNoDisplay[] = "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM";

TEST(AppProcess, WithoutADisplaySaysSoInOneLineAndPointsToTheRunner) {
  const Result result = RunProgram(kNoDisplay, "");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output,
            "semitest: no display found; semitest-cli runs measurements without one "
            "(semitest-cli --help)\n");
}

TEST(AppProcess, HelpWorksWithoutADisplayAndListsEveryOption) {
  const Result result = RunProgram(kNoDisplay, "--help");
  EXPECT_EQ(result.status, 0);
  EXPECT_THAT(result.output, ::testing::HasSubstr("--instrument"));
  EXPECT_THAT(result.output, ::testing::HasSubstr("--screenshot FILE"));
}

}  // namespace
}  // namespace semitest
