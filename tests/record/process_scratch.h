// The record tests' files, in one folder of this test process's own, removed
// at its end.
#pragma once

#include "scratch_folder.h"

namespace gulpo::record {

inline const testing_support::ScratchFolder& scratch() {
  static const testing_support::ScratchFolder folder;
  return folder;
}

}  // namespace gulpo::record
