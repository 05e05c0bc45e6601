#include "measure/core/generated_at.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstring>
#include <ctime>

namespace semitest {
namespace {

// Owns a locale_t; falls back to "C" when the named locale is not installed.
class TimeLocale {
 public:
  explicit TimeLocale(const std::string& name)
      : locale_(newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0))) {
    if (locale_ == static_cast<locale_t>(0))
      locale_ = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }
  ~TimeLocale() {
    if (locale_ != static_cast<locale_t>(0)) freelocale(locale_);
  }
  TimeLocale(const TimeLocale&) = delete;
  TimeLocale& operator=(const TimeLocale&) = delete;

  locale_t Get() const { return locale_; }

 private:
  locale_t locale_;
};

bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string Format(const std::tm& localTime, const std::string& format, locale_t locale) {
  char text[256];
  const std::size_t length =
      locale == static_cast<locale_t>(0)
          ? std::strftime(text, sizeof text, format.c_str(), &localTime)
          : strftime_l(text, sizeof text, format.c_str(), &localTime, locale);
  return std::string(text, length);
}

}  // namespace

std::string GeneratedAtFormat(std::string_view dateFormat, std::string_view timeFormat) {
  auto withoutZone = [](std::string_view format) {
    std::string kept;
    for (std::size_t i = 0; i < format.size(); ++i) {
      if (format[i] == '%' && i + 1 < format.size()) {
        const char conversion = format[++i];
        if (conversion == 'Z' || conversion == 'z') {
          while (!kept.empty() && kept.back() == ' ') kept.pop_back();
          continue;
        }
        kept += '%';
        kept += conversion;
        continue;
      }
      kept += format[i];
    }
    kept.erase(0, kept.find_first_not_of(' '));
    return kept;
  };
  return withoutZone(dateFormat) + "  " + withoutZone(timeFormat);
}

std::string GeneratedAtText(const std::tm& localTime, const std::string& localeName) {
  const TimeLocale locale(localeName);
  if (locale.Get() == static_cast<locale_t>(0))
    return Format(localTime, GeneratedAtFormat("%m/%d/%y", "%H:%M:%S"), locale.Get());
  const std::string text = Format(
      localTime,
      GeneratedAtFormat(nl_langinfo_l(D_FMT, locale.Get()), nl_langinfo_l(T_FMT, locale.Get())),
      locale.Get());
  // The listing is UTF-8 until it is saved; a locale of another encoding
  // falls back to the portable formats rather than write bytes nobody can read.
  if (IsAscii(text) || std::strcmp(nl_langinfo_l(CODESET, locale.Get()), "UTF-8") == 0) return text;
  return GeneratedAtText(localTime, "C");
}

std::string CurrentGeneratedAtText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return GeneratedAtText(local);
}

}  // namespace semitest
