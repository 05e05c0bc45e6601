#include "link/core/tracing_controller.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/recording_controller.h"

namespace semitest {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(TracingController, WritesOneLinePerCallInTheTraceFormat) {
  testing::RecordingController inner;
  inner.readings[6] = {2000};
  std::ostringstream out;
  TracingController trace(inner, out);

  EXPECT_EQ(trace.GetWaitTime(500), 500);
  EXPECT_EQ(trace.RSPortOpen("COM1"), 1);
  trace.RSBuffClr(1);
  trace.PortDataSet(1, 500, 0x0000);
  EXPECT_EQ(trace.DADataSet(1, 500, 0x00C5, 204, 2), 0x00C5);
  EXPECT_EQ(trace.ADDataGet(1, 500, 0x00C5, 6), 0x00C507D0u);
  EXPECT_EQ(trace.SetCH2PSPol(1, 1, 500, 0x00C5), 0x00C5);
  trace.RSPortClose(1);

  EXPECT_EQ(Lines(out.str()), (std::vector<std::string>{
                                  "GetWaitTime 500 -> 500",
                                  "RSPortOpen COM1 -> 1",
                                  "RSBuffClr 1",
                                  "PortDataSet 1 500 0x0000",
                                  "DADataSet 1 500 0x00C5 204 2 -> 0x00C5",
                                  "ADDataGet 1 500 0x00C5 6 -> 0x00C507D0",
                                  "SetCH2PSPol 1 1 500 0x00C5 -> 0x00C5",
                                  "RSPortClose 1",
                              }));
  EXPECT_EQ(out.str().back(), '\n');
  EXPECT_EQ(inner.calls.size(), 8u);
}

TEST(TracingController, ShowsWhatTheInnerControllerReturns) {
  testing::RecordingController inner;
  inner.openResult = -1;
  inner.applyPolarityBits = true;
  inner.readings[4] = {-1};
  std::ostringstream out;
  TracingController trace(inner, out);

  EXPECT_EQ(trace.RSPortOpen("COM9"), -1);
  EXPECT_EQ(trace.SetCH1PSPol(0, 2, 1500, 0xFFFF), 0xFFBF);
  EXPECT_EQ(trace.SetCH2PSPol(1, 2, 1500, 0x0000), 0x0080);
  EXPECT_EQ(trace.ADDataGet(2, 1500, 0xabcd, 4), 0xABCDFFFFu);
  trace.RSPortClose(-1);

  EXPECT_EQ(Lines(out.str()), (std::vector<std::string>{
                                  "RSPortOpen COM9 -> -1",
                                  "SetCH1PSPol 0 2 1500 0xFFFF -> 0xFFBF",
                                  "SetCH2PSPol 1 2 1500 0x0000 -> 0x0080",
                                  "ADDataGet 2 1500 0xABCD 4 -> 0xABCDFFFF",
                                  "RSPortClose -1",
                              }));
}

TEST(TracingController, LongPortNameKeepsItsResultOnTheLine) {
  testing::RecordingController inner;
  inner.openResult = -1;
  std::ostringstream out;
  TracingController trace(inner, out);
  const std::string name(300, 'X');

  trace.RSPortOpen(name.c_str());

  EXPECT_EQ(out.str(), "RSPortOpen " + name + " -> -1\n");
}

}  // namespace
}  // namespace semitest
