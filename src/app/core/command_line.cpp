#include "app/core/command_line.h"

namespace semitest {

bool ArgumentReader::Next() {
  if (started_) ++index_;
  started_ = true;
  if (index_ >= args_.size()) return false;
  name_ = args_[index_];
  inlineValue_.reset();
  if (name_.rfind("--", 0) == 0) {
    const std::size_t equals = name_.find('=');
    if (equals != std::string::npos) {
      inlineValue_ = name_.substr(equals + 1);
      name_.resize(equals);
    }
  }
  return true;
}

std::string ArgumentReader::Value() {
  if (inlineValue_) return *inlineValue_;
  if (index_ + 1 >= args_.size()) throw UsageError(name_ + " needs a value");
  return args_[++index_];
}

void ArgumentReader::NoValue() const {
  if (inlineValue_) throw UsageError(name_ + " takes no value");
}

Language ParseLanguageOption(const std::string& code) {
  const std::optional<Language> language = ParseLanguageCode(code);
  if (!language) throw UsageError("--language needs ja or en, not '" + code + "'");
  return *language;
}

}  // namespace semitest
