#include "host/shown_environment.h"

#include <cstdlib>

#include "script/safe_quote.h"

namespace gulpo::host {

namespace {
// Long enough for any sensible value (a runtime path, a driver list).
constexpr size_t kShownColumns = 80;
}  // namespace

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string shownVariable(const char* name) {
  return std::string(name) + "=" + sim::safeQuoted(environment(name), false, kShownColumns);
}

std::string shownWord(std::string_view word) { return sim::safeQuoted(word); }

std::string shownText(const std::string& text) {
  const std::string quoted = sim::safeQuoted(text, false, 2 * kShownColumns);
  // Without the quotes: the words are the library's, not a value.
  if (quoted.size() >= 5 && quoted.compare(quoted.size() - 4, 4, "'...") == 0) {
    return quoted.substr(1, quoted.size() - 5) + "...";
  }
  return quoted.substr(1, quoted.size() - 2);
}

}  // namespace gulpo::host
