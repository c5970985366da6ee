// The state line: the observable state of the window as one JSON object.
#pragma once

#include <string>
#include <string_view>

#include "window/window_record.h"

namespace gulpo::sim {

std::string stateJson(const WindowRecord& w);

// A caption as a JSON string, as the state line writes it: quoted, with
// quote and backslash escaped and every other byte as it is.
std::string jsonQuoted(std::string_view text);

}  // namespace gulpo::sim
