#include "measure/core/listing.h"

namespace semitest {

std::string GeneratedAtLine(SweepHost& host) {
  return "! Generate at " + host.GeneratedAtText();
}

void AppendListingHead(SweepHost& host) {
  host.AppendLine(kListingCreditLine1);
  host.AppendLine(kListingCreditLine2);
  host.AppendLine(GeneratedAtLine(host));
}

std::string HeaderLine(std::string_view label, std::size_t labelWidth, std::string_view value) {
  std::string line = "! ";
  line += label;
  if (label.size() < labelWidth) line.append(labelWidth - label.size(), ' ');
  line += ":  ";
  line += value;
  return line;
}

}  // namespace semitest
