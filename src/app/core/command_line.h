#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/core/language.h"

namespace semitest {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Walks the arguments of a command line, taking "--name value" and
// "--name=value" alike:
//   ArgumentReader reader(args);
//   while (reader.Next()) { if (reader.Name() == "--port") port = reader.Value(); ... }
class ArgumentReader {
 public:
  explicit ArgumentReader(const std::vector<std::string>& args) : args_(args) {}

  // Moves to the next argument; false after the last.
  bool Next();
  // The argument, without the "=value" of a "--name=value".
  const std::string& Name() const { return name_; }
  // The argument as given.
  const std::string& Argument() const { return args_[index_]; }
  // The option's value: the part after "=", or else the next argument.
  // Throws UsageError when there is none.
  std::string Value();
  // Throws UsageError when the option was given a value with "=".
  void NoValue() const;

 private:
  const std::vector<std::string>& args_;
  std::size_t index_ = 0;
  bool started_ = false;
  std::string name_;
  std::optional<std::string> inlineValue_;
};

// The value of --language: "ja" or "en". Throws UsageError.
Language ParseLanguageOption(const std::string& code);

}  // namespace semitest
