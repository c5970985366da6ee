// Reads a script word by word, never holding more than one line of it: a
// line is checked against the length limit as it is read, so a line of any
// length (or an endless one) costs no more memory than the limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_source.h"

namespace gulpo::sim {

class ScriptReader {
 public:
  enum class Token {
    Word,       // word() is the next word of the current line
    LineEnd,    // the current line has no more words
    End,        // the script has no more lines
    TooLong,    // the current line passed the length limit
    ReadError,  // the source failed; its error() says why
  };

  ScriptReader(ScriptSource& source, size_t maxLineBytes);

  // The next word of the current line, or what stops it. After LineEnd the
  // following call starts the next line. A word longer than `maxWordBytes`
  // is cut there, its rest left unread: a caller that only needs to know the
  // word is wrong can say so without reading any further.
  Token next(size_t maxWordBytes = SIZE_MAX);
  // The last word read; valid until the next call.
  std::string_view word() const { return word_; }
  // Whether word() was cut short at `maxWordBytes`.
  bool wordCut() const { return wordCut_; }
  // The number of the current line, from 1.
  uint64_t lineNumber() const { return line_; }
  // Whether the current line has bytes but no line end yet. Once next() has
  // said End, that is a last line cut short, as a process killed mid-write
  // or a disk that filled up leaves it.
  bool lineOpen() const { return lineBytes_ > 0; }
  // Whether the current line, as far as read, has a carriage return with no
  // line feed after it. A file whose lines end with CR alone reads as one
  // long line; this tells that apart when the line turns out wrong.
  bool bareCarriageReturn() const { return bareCr_; }
  // Reads the rest of the current line without keeping its words (nothing
  // if its end was already reached), so that what it holds is known.
  void skipLine();

 private:
  // Makes at least one unread byte available; false at the end or on a failure.
  bool fill();
  void skipByteOrderMark();
  // Consumes one byte of the current line, counting it against the limit.
  bool countByte();

  ScriptSource& source_;
  size_t maxLineBytes_;
  std::vector<char> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
  bool started_ = false;
  bool newLinePending_ = false;
  bool inComment_ = false;
  bool lineDone_ = false;
  bool crPending_ = false;
  bool bareCr_ = false;
  size_t lineBytes_ = 0;
  uint64_t line_ = 1;
  std::string word_;
  bool wordCut_ = false;
};

}  // namespace gulpo::sim
