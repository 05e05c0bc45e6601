#include "sweep_fixture.h"

#include <sstream>

namespace semitest::testing {

std::vector<std::string> SweepFixture::Summary() const {
  std::vector<std::string> out;
  for (const auto& call : controller.calls) {
    std::istringstream in(call);
    std::string op;
    in >> op;
    if (op == "DADataSet") {
      std::string handle, wait, word, code, channel;
      in >> handle >> wait >> word >> code >> channel;
      out.push_back("DA" + channel + " " + code + " " + word);
    } else if (op == "SetCH1PSPol" || op == "SetCH2PSPol") {
      std::string positive, handle, wait, word;
      in >> positive >> handle >> wait >> word;
      out.push_back("POL" + op.substr(5, 1) + " " + positive + " " + word);
    } else if (op == "ADDataGet") {
      std::string handle, wait, word, channel;
      in >> handle >> wait >> word >> channel;
      if (channel == "4") out.push_back("READ " + word);
    } else if (op == "PortDataSet") {
      std::string handle, wait, word;
      in >> handle >> wait >> word;
      out.push_back("PORT " + word);
    } else {
      out.push_back(call);
    }
  }
  return out;
}

std::vector<std::string> SweepFixture::DataLines() const {
  std::vector<std::string> out;
  bool afterTitle = false;
  for (const auto& line : host.lines) {
    if (afterTitle) out.push_back(line);
    if (line.rfind("Set_V(V)", 0) == 0) afterTitle = true;
  }
  return out;
}

}  // namespace semitest::testing
