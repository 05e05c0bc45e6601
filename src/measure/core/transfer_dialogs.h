#pragma once

#include <string_view>

#include "measure/core/parameter_dialogs.h"

namespace semitest {

// Box names of the two FET transfer dialogs. The gate and drain boxes they
// share with the FET dialogs keep those dialogs' names; the drain holds one
// voltage, or a few in equal steps from the first to the last.
namespace transfer_box {
inline constexpr std::string_view kGateStart = fet_box::kGateStart;
inline constexpr std::string_view kGateEnd = fet_box::kGateEnd;
inline constexpr std::string_view kGateMaxCurrent = fet_box::kGateMaxCurrent;
inline constexpr std::string_view kGatePoints = fet_box::kGatePoints;
inline constexpr std::string_view kDrainFirst = fet_box::kDrainStart;
inline constexpr std::string_view kDrainLast = fet_box::kDrainEnd;
inline constexpr std::string_view kDrainCount = "DCountComboBox";
inline constexpr std::string_view kDrainMaxCurrent = fet_box::kDrainMaxCurrent;
inline constexpr std::string_view kWait = fet_box::kWait;
}  // namespace transfer_box

// Box names of the Gummel plot dialog: the base swept in voltage on CH2, the
// collector held at one voltage on CH1.
namespace gummel_box {
inline constexpr std::string_view kBaseStart = "BStartComboBox";
inline constexpr std::string_view kBaseEnd = "BEndComboBox";
inline constexpr std::string_view kBaseMaxCurrent = "MaxBIComboBox";
inline constexpr std::string_view kBasePoints = "BMptsComboBox";
inline constexpr std::string_view kCollectorVoltage = "CVoltComboBox";
inline constexpr std::string_view kCollectorMaxCurrent = "MaxIComboBox";
inline constexpr std::string_view kWait = "MeasTimeComboBox";
}  // namespace gummel_box

// The most drain voltages one transfer run holds.
inline constexpr int kMostHeldVoltages = 16;

const DialogDefinition& PowerFetTransferDialogDefinition();  // TFETTransferForm
const DialogDefinition& SmallFetTransferDialogDefinition();  // TSFETTransferForm
const DialogDefinition& GummelDialogDefinition();            // TGummelForm

}  // namespace semitest
