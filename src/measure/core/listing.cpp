#include "measure/core/listing.h"

namespace semitest {

std::string GeneratedAtLine(GeneratedAtSource& source) {
  return kGeneratedAtLabel + source.GeneratedAtText();
}

void AppendListingHead(const SweepHost& host) {
  host.listing.AppendLine(kListingCreditLine1);
  host.listing.AppendLine(kListingCreditLine2);
  host.listing.AppendLine(GeneratedAtLine(host.generatedAt));
}

}  // namespace semitest
