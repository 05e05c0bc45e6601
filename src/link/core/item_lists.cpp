#include "link/core/item_lists.h"

#include <cstdio>

namespace semitest::items {
namespace {

// Voltage items are held as hundredths of a volt so that no floating-point
// step can drift; "d.dd".
std::string Hundredths(int cents) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d.%02d", cents / 100, cents % 100);
  return buffer;
}

// Tenths as "d.d".
std::string Tenths(int tenths) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d.%d", tenths / 10, tenths % 10);
  return buffer;
}

void AppendHundredths(std::vector<std::string>& items, int from, int to, int step) {
  for (int cents = from; cents <= to; cents += step) items.push_back(Hundredths(cents));
}

// The non-zero positive voltages in hundredths, ascending.
std::vector<int> PositiveVoltageCents() {
  std::vector<int> cents;
  cents.reserve(209);
  for (int c = 1; c <= 10; ++c) cents.push_back(c);
  for (const int c : {12, 15, 17}) cents.push_back(c);
  for (int c = 20; c <= 90; c += 5) cents.push_back(c);
  for (int c = 100; c <= 1000; c += 5) cents.push_back(c);
  return cents;
}

}  // namespace

std::vector<std::string> PositiveVoltages() {
  std::vector<std::string> items;
  items.reserve(210);
  items.emplace_back("0.0");
  for (const int cents : PositiveVoltageCents()) items.push_back(Hundredths(cents));
  return items;
}

std::vector<std::string> SignedVoltages() {
  const std::vector<int> cents = PositiveVoltageCents();
  std::vector<std::string> items;
  items.reserve(2 * cents.size() + 1);
  for (auto it = cents.rbegin(); it != cents.rend(); ++it) {
    // Every negative item ends in a blank except the smallest.
    std::string item(1, '-');
    item += Hundredths(*it);
    if (*it != 1) item += ' ';
    items.push_back(std::move(item));
  }
  const std::vector<std::string> positives = PositiveVoltages();
  items.insert(items.end(), positives.begin(), positives.end());
  return items;
}

std::vector<std::string> CH1CurrentsAtStart() {
  std::vector<std::string> items;
  items.reserve(113);
  for (int tenths = 10; tenths <= 160; tenths += 10) items.push_back(Tenths(tenths));
  for (int tenths = 200; tenths <= 5000; tenths += 50) items.push_back(Tenths(tenths));
  return items;
}

std::vector<std::string> CH2CurrentsAtStart() {
  std::vector<std::string> items;
  items.reserve(114);
  AppendHundredths(items, 5, 50, 1);
  AppendHundredths(items, 52, 100, 2);
  AppendHundredths(items, 105, 140, 5);
  AppendHundredths(items, 150, 300, 10);
  AppendHundredths(items, 350, 950, 50);
  for (int tenths = 100; tenths <= 125; tenths += 5) items.push_back(Tenths(tenths));
  return items;
}

std::vector<std::string> AutoRangeCurrents() {
  std::vector<std::string> items;
  items.reserve(127);
  for (int thousandths = 1; thousandths <= 9; ++thousandths)
    items.push_back("0.00" + std::to_string(thousandths));
  AppendHundredths(items, 1, 50, 1);
  AppendHundredths(items, 52, 100, 2);
  AppendHundredths(items, 105, 140, 5);
  AppendHundredths(items, 150, 300, 10);
  AppendHundredths(items, 350, 950, 50);
  for (int tenths = 100; tenths <= 125; tenths += 5) items.push_back(Tenths(tenths));
  return items;
}

std::vector<std::string> Points() {
  return {"2",  "3",  "5",  "10",  "15",  "20",  "25", "30",
          "50", "70", "75", "100", "150", "200", "250"};
}

std::vector<std::string> WaitSeconds() {
  return {"0.5",  "0.8",  "1.0",  "1.5",  "2.0",  "2.5",  "3.0",  "3.5",  "4.0",  "5.0",
          "6.0",  "7.0",  "8.0",  "9.0",  "10.0", "12.0", "15.0", "20.0", "25.0", "30.0",
          "40.0", "50.0", "60.0", "120",  "180",  "240",  "300",  "360",  "420",  "480",
          "540",  "600",  "1200", "1800", "2400", "3000", "3600"};
}

std::vector<std::string> WaitCounts() {
  std::vector<std::string> items;
  items.reserve(73);
  for (int n = 1000; n <= 9000; n += 500) items.push_back(std::to_string(n));
  for (int n = 10000; n <= 30000; n += 1000) items.push_back(std::to_string(n));
  for (int n = 32000; n <= 100000; n += 2000) items.push_back(std::to_string(n));
  return items;
}

}  // namespace semitest::items
