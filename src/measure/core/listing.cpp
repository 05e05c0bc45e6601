#include "measure/core/listing.h"

namespace semitest {

std::string GeneratedAtLine(SweepHost& host) {
  return kGeneratedAtLabel + host.GeneratedAtText();
}

void AppendListingHead(SweepHost& host) {
  host.AppendLine(kListingCreditLine1);
  host.AppendLine(kListingCreditLine2);
  host.AppendLine(GeneratedAtLine(host));
}

}  // namespace semitest
