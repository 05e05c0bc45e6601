#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "text/core/language.h"

namespace semitest {

// Every message the cores show the operator (message boxes, questions, the
// runner's "message:" lines). Listing texts are not messages: they never
// change with the language.
enum class MessageId {
  PortNotOpen,
  PortNotOpenError,
  CurrentAboveFullScale,
  CurrentAboveMaximum,
  VoltageHigh,
  VoltageLow,
  NegativeCurrent,
  TooManyPoints,
  TooFewPoints,
  NegativeCollectorLimit,
  LimitCorrected,
  StoppedByUser,
  StoppedByUserEnglish,
  NotAFloat,
  NotAnInteger,
  SelfCheckOpenQuestion,
  SelfCheckShortQuestion,
  HeldVoltageCountCorrected,
  Count  // not a message: how many there are
};

// One message: the program's own (mostly Japanese) text and its English
// form. "%1", "%2", ... stand for the arguments.
struct MessageText {
  MessageId id;
  const char* japanese;
  const char* english;
  int argumentCount;
};

// In the order of MessageId.
inline constexpr std::array kMessageCatalogue = {
    MessageText{MessageId::PortNotOpen,
                "シリアルポートをオープンできません。RS232Cの設定を確認してください",
                "Cannot open the serial port. Check the RS232C settings", 0},
    MessageText{MessageId::PortNotOpenError,
                "ERROR!  シリアルポートをオープンできません。RS232Cの設定を確認してください",
                "ERROR!  Cannot open the serial port. Check the RS232C settings", 0},
    MessageText{MessageId::CurrentAboveFullScale,
                "ERROR!  電流設定値がレンジ最大値を超えています。自動的にゼロにセットされます",
                "ERROR!  The current setting is above the full scale of its range. It is set to "
                "zero",
                0},
    // Two blanks after the number, as the program always showed it.
    MessageText{MessageId::CurrentAboveMaximum, "電流値 %1  を超えた値を設定することはできません",
                "A current above %1 cannot be set", 1},
    MessageText{MessageId::VoltageHigh, "10V以上の電圧を設定することはできません",
                "A voltage above 10V cannot be set", 0},
    MessageText{MessageId::VoltageLow, "－10V以上の電圧を設定することはできません",
                "A voltage below -10V cannot be set", 0},
    MessageText{MessageId::NegativeCurrent,
                "この測定モードでは、負の電流値は扱うことができません。"
                "電流値は自動的に修正されました",
                "This measurement cannot use a negative current. The current was corrected", 0},
    MessageText{MessageId::TooManyPoints, "測定ポイント数が最大値である2048を超えています。",
                "The number of points is above its maximum of 2048.", 0},
    MessageText{MessageId::TooFewPoints, "２ポイント以下の測定ポイントは設定できません。",
                "Fewer than 2 points cannot be set.", 0},
    MessageText{MessageId::NegativeCollectorLimit,
                "コレクタの制限電流値は極性が負でも正の値を使用する必要があります。"
                "制限電流値は自動的に修正されました",
                "The collector's current limit must be positive, even with a negative polarity. "
                "The current limit was corrected",
                0},
    MessageText{MessageId::LimitCorrected,
                "設定電流値が設定可能範囲を超えているので自動的に設定可能な最大値を設定します",
                "The current setting is outside the range that can be set, so the highest value "
                "that can be set is used",
                0},
    MessageText{MessageId::StoppedByUser, "ユーザーによって測定が中止されました",
                "The measurement was stopped by the user", 0},
    // The sweeps that have always said this in English, misspelt.
    MessageText{MessageId::StoppedByUserEnglish, "STOP this Measumement by User",
                "STOP this Measumement by User", 0},
    MessageText{MessageId::NotAFloat, "'%1' は浮動小数点数ではありません",
                "'%1' is not a valid floating point value", 1},
    MessageText{MessageId::NotAnInteger, "'%1' は整数ではありません",
                "'%1' is not a valid integer value", 1},
    MessageText{MessageId::SelfCheckOpenQuestion,
                "本機の出力端を両方共に開放してください。YESを押すとチェックを開始します。",
                "Leave both output terminals of the instrument open. Press YES to start the check.",
                0},
    MessageText{MessageId::SelfCheckShortQuestion,
                "本機の出力端をGNDに接続してください。YESを押すと電流オフセットの測定が開始されます"
                "。",
                "Connect both output terminals of the instrument to GND. Press YES to start "
                "measuring the current offsets.",
                0},
    MessageText{MessageId::HeldVoltageCountCorrected,
                "電圧の数は1から16までです。自動的に修正されました",
                "The number of voltages is from 1 to 16. It was corrected", 0},
};

constexpr const MessageText& CatalogueEntry(MessageId id) {
  return kMessageCatalogue[static_cast<std::size_t>(id)];
}

// The program's own text, with its "%1"s, for constants that must not change.
constexpr const char* JapaneseText(MessageId id) {
  return CatalogueEntry(id).japanese;
}

// The text of `id` in `language`, "%N" replaced by the N-th argument.
std::string MessageIn(Language language, MessageId id,
                      std::initializer_list<std::string_view> arguments = {});

// The text of `id` in the current language.
template <typename... Arguments>
std::string Message(MessageId id, const Arguments&... arguments) {
  return MessageIn(CurrentLanguage(), id, {std::string_view(arguments)...});
}

}  // namespace semitest
