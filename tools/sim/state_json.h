// The state line: the observable state of the window as one JSON object.
#pragma once

#include <string>

#include "app/frm_gulpo.h"

namespace gulpo::sim {

std::string stateJson(const FrmGulpo& w);

}  // namespace gulpo::sim
