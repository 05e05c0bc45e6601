#pragma once

#include <string>
#include <string_view>

namespace semitest {

// The texts of the transfer-curve listings (FET transfer and Gummel plot)
// that their sweep writes and the graph's reader recognises them by. Each
// listing names its current units in the column title, so a saved file reads
// without knowing the ranges of its run.

// The three transfer measurements, in the order of the Device Type menu's
// "Transfer characteristics" submenu.
enum class TransferKind { PowerFet, SmallFet, Gummel };

// The title line after "! Generate at ".
std::string_view TransferTitleLine(TransferKind kind);

// The column title: held supply's set voltage, swept supply's set voltage,
// swept measured voltage and current, held measured voltage and current. The
// CH1 currents are in mA, the CH2 currents in `ch2Unit` ("mA" or "uA").
std::string TransferColumnTitle(TransferKind kind, std::string_view ch2Unit);

// Header labels (HeaderLine with kTransferLabelWidth).
inline constexpr std::size_t kTransferLabelWidth = 28;
inline constexpr const char* kHeldVoltagesLabel = "Number of the held voltages";
inline constexpr const char* kCH1FullScaleLabel = "CH1 full scale";
inline constexpr const char* kCH2FullScaleLabel = "CH2 full scale";
// "Drain current limit", "Base current limit"...: the held and swept
// supplies' limits, each followed by its value and unit.
std::string HeldLimitLabel(TransferKind kind);
std::string SweptLimitLabel(TransferKind kind);

}  // namespace semitest
