// SPDX-License-Identifier: MIT
#include "cli/local_date.h"

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <string_view>

namespace orvandel::cli {

namespace {

// Makes the local calendar date as YYYY-MM-DD text: reportDate picks the moment, from the
// environment or the clock, localDate converts it, and digits pads each part with zeros.
std::string digits(int n, int width) {
  std::string out = std::to_string(n);
  while (static_cast<int>(out.size()) < width) out.insert(out.begin(), '0');
  return out;
}

}  // namespace

std::string localDate(std::int64_t secondsSinceEpoch) {
  const auto t = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
#ifdef _WIN32
  _tzset();
  if (localtime_s(&local, &t) != 0) return {};
#else
  // localtime_r is not required to read the time zone setting itself, so it is loaded first.
  tzset();
  if (localtime_r(&t, &local) == nullptr) return {};
#endif
  // tm_year counts from 1900 and tm_mon from 0: 125, 11 and 21 give 2025-12-21.
  return digits(local.tm_year + 1900, 4) + "-" + digits(local.tm_mon + 1, 2) + "-" +
         digits(local.tm_mday, 2);
}

std::string reportDate() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    long long seconds = 0;
    const std::string_view text(epoch);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole value must be a number that fits; "12x", an empty value or an overflow falls back
    // to the clock.
    if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) {
      return localDate(seconds);
    }
  }
  return localDate(static_cast<std::int64_t>(std::time(nullptr)));
}

}  // namespace orvandel::cli
