// Environment values and libraries' words as the game's error lines show
// them: quoted and escaped as gulpo-sim quotes a script's words, so that a
// value holding a newline or an escape sequence never breaks the one line
// or reaches the terminal raw.
#pragma once

#include <string>
#include <string_view>

namespace gulpo::host {

// The value of the environment variable `name`, or "" when it is not set.
std::string environment(const char* name);

// NAME='value', safe to print, for a variable that is set.
std::string shownVariable(const char* name);

// A word of the command line in single quotes, safe to print.
std::string shownWord(std::string_view word);

// A library's complaint, safe to print: control characters escaped.
std::string shownText(const std::string& text);

}  // namespace gulpo::host
