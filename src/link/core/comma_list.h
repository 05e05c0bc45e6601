#pragma once

#include <string>

namespace semitest {

// "a, b, c": the names in order, separated by a comma and a blank.
template <typename Names>
std::string CommaList(const Names& names) {
  std::string list;
  for (const auto& name : names) {
    if (!list.empty()) list += ", ";
    list += name;
  }
  return list;
}

}  // namespace semitest
