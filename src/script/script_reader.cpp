#include "script/script_reader.h"

namespace gulpo::sim {

namespace {

constexpr size_t kChunkBytes = 1 << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Words are separated by spaces and tabs; a carriage return is a blank too,
// for scripts saved with CRLF line ends.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

ScriptReader::ScriptReader(ScriptSource& source, size_t maxLineBytes)
    : source_(source), maxLineBytes_(maxLineBytes), buffer_(kChunkBytes) {}

bool ScriptReader::fill() {
  if (pos_ < end_) return true;
  pos_ = end_ = 0;
  if (atEnd_ || failed_) return false;
  const std::ptrdiff_t n = source_.read(buffer_.data(), buffer_.size());
  if (n < 0) failed_ = true;
  if (n == 0) atEnd_ = true;
  if (n <= 0) return false;
  end_ = static_cast<size_t>(n);
  return true;
}

// An editor may put a byte-order mark at the very start of a UTF-8 file; it
// is not part of the first command. The source may deliver it piecemeal.
void ScriptReader::skipByteOrderMark() {
  while (end_ < kByteOrderMark.size() && !atEnd_ && !failed_) {
    const std::ptrdiff_t n = source_.read(buffer_.data() + end_, buffer_.size() - end_);
    if (n < 0) failed_ = true;
    if (n == 0) atEnd_ = true;
    if (n > 0) end_ += static_cast<size_t>(n);
  }
  if (std::string_view(buffer_.data(), end_).starts_with(kByteOrderMark)) pos_ = kByteOrderMark.size();
}

bool ScriptReader::countByte() {
  if (lineBytes_ == maxLineBytes_) return false;
  ++lineBytes_;
  ++pos_;
  return true;
}

ScriptReader::Token ScriptReader::next(size_t maxWordBytes) {
  if (!started_) {
    started_ = true;
    skipByteOrderMark();
  }
  if (newLinePending_) {
    newLinePending_ = false;
    ++line_;
    lineBytes_ = 0;
    inComment_ = false;
    lineDone_ = false;
    bareCr_ = false;
  }
  word_.clear();
  wordCut_ = false;
  for (;;) {
    if (!fill()) {
      if (!word_.empty()) return Token::Word;
      lineDone_ = true;
      return failed_ ? Token::ReadError : Token::End;
    }
    const char c = buffer_[pos_];
    // A carriage return belongs to a line end only right before a line feed.
    if (crPending_) {
      if (c != '\n') bareCr_ = true;
      crPending_ = false;
    }
    if (c == '\n') {
      if (!word_.empty()) return Token::Word;
      ++pos_;
      newLinePending_ = true;
      lineDone_ = true;
      return Token::LineEnd;
    }
    if (inComment_ || isBlank(c) || c == '#') {
      if (!countByte()) {
        lineDone_ = true;
        return Token::TooLong;
      }
      if (c == '#') inComment_ = true;
      if (c == '\r') crPending_ = true;
      if (!word_.empty()) return Token::Word;
      continue;
    }
    if (word_.size() == maxWordBytes) {
      wordCut_ = true;
      return Token::Word;
    }
    if (!countByte()) {
      lineDone_ = true;
      return Token::TooLong;
    }
    word_.push_back(c);
  }
}

void ScriptReader::skipLine() {
  while (!lineDone_ && next(1) == Token::Word) {
  }
}

}  // namespace gulpo::sim
