#include "measure/core/transfer_vocabulary.h"

namespace semitest {
namespace {

struct Roles {
  const char* held;   // "Drain", "Collector"
  const char* swept;  // "Gate", "Base"
  bool heldOnCH1;
};

Roles RolesOf(TransferKind kind) {
  switch (kind) {
    case TransferKind::PowerFet:
      return {"Drain", "Gate", true};
    case TransferKind::SmallFet:
      return {"Drain", "Gate", false};
    case TransferKind::Gummel:
      return {"Collector", "Base", true};
  }
  return {"Drain", "Gate", true};
}

}  // namespace

std::string_view TransferTitleLine(TransferKind kind) {
  switch (kind) {
    case TransferKind::PowerFet:
      return "! Power FET transfer characteristics (CH1=D, CH2=G)";
    case TransferKind::SmallFet:
      return "! Small FET transfer characteristics (CH1=G, CH2=D)";
    case TransferKind::Gummel:
      return "! Gummel plot (CH1=C, CH2=B)";
  }
  return {};
}

std::string TransferColumnTitle(TransferKind kind, std::string_view ch2Unit) {
  const Roles r = RolesOf(kind);
  const std::string heldUnit = r.heldOnCH1 ? "mA" : std::string(ch2Unit);
  const std::string sweptUnit = r.heldOnCH1 ? std::string(ch2Unit) : "mA";
  std::string title;
  for (const std::string_view part :
       {std::string_view(r.held), std::string_view("Set_V(V) , "), std::string_view(r.swept),
        std::string_view("Set_V(V) , "), std::string_view(r.swept),
        std::string_view("Measured_V(V) , "), std::string_view(r.swept),
        std::string_view("Measured_I("), std::string_view(sweptUnit), std::string_view(") , "),
        std::string_view(r.held), std::string_view("Measured_V(V) , "), std::string_view(r.held),
        std::string_view("Measured_I("), std::string_view(heldUnit), std::string_view(")")})
    title += part;
  return title;
}

std::string HeldLimitLabel(TransferKind kind) {
  return std::string(RolesOf(kind).held) + " current limit";
}

std::string SweptLimitLabel(TransferKind kind) {
  return std::string(RolesOf(kind).swept) + " current limit";
}

}  // namespace semitest
