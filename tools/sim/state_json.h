// The state line: the observable state of the window as one JSON object.
#pragma once

#include <string>

#include "window/window_record.h"

namespace gulpo::sim {

std::string stateJson(const WindowRecord& w);

}  // namespace gulpo::sim
