#include "sdl/platform/last_words.h"

#include <utility>

namespace gulpo::sdl {

namespace {

// What runs before the end on a lost display; the latest registered.
const std::function<void()>* lastWords = nullptr;

}  // namespace

BeforeLostDisplayEnd::BeforeLostDisplayEnd(std::function<void()> words)
    : lastWords_(std::move(words)), before_(lastWords) {
  lastWords = &lastWords_;
}

BeforeLostDisplayEnd::~BeforeLostDisplayEnd() { lastWords = before_; }

void sayLastWords() {
  if (lastWords != nullptr && *lastWords) (*lastWords)();
}

}  // namespace gulpo::sdl
