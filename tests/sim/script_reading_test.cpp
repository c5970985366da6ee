// Reading a script: the word reader over sources that deliver a byte at a
// time or fail, the numbers it accepts, and the quoting of words in errors.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "script/fd_output.h"
#include "script/safe_quote.h"
#include "script/scenario_runner.h"
#include "script/script_reader.h"
#include "script/script_source.h"
#include "script/script_words.h"

namespace gulpo::sim {
namespace {

// Hands out its text `step` bytes at a time, then ends or fails with EIO.
class TricklingSource final : public ScriptSource {
 public:
  TricklingSource(std::string text, size_t step, bool failAtEnd)
      : text_(std::move(text)), step_(step), fail_(failAtEnd) {}
  std::ptrdiff_t read(char* buffer, size_t size) override {
    const size_t n = std::min({size, step_, text_.size() - pos_});
    if (n == 0 && fail_) return -1;
    text_.copy(buffer, n, pos_);
    pos_ += n;
    return static_cast<std::ptrdiff_t>(n);
  }
  int error() const override { return fail_ ? EIO : 0; }

 private:
  std::string text_;
  size_t step_;
  size_t pos_ = 0;
  bool fail_;
};

// Everything the reader yields, as text: words in brackets, "|" for a line
// end, "$" for the end, "!long" and "!read" for the failures, each with the
// line number after '@' at every line end and failure.
std::string tokens(ScriptSource& source, size_t maxLine) {
  ScriptReader reader(source, maxLine);
  std::string seen;
  for (;;) {
    switch (reader.next()) {
      case ScriptReader::Token::Word: seen += "[" + std::string(reader.word()) + "]"; break;
      case ScriptReader::Token::LineEnd: seen += "|@" + std::to_string(reader.lineNumber()); break;
      case ScriptReader::Token::End: return seen + "$";
      case ScriptReader::Token::TooLong: return seen + "!long@" + std::to_string(reader.lineNumber());
      case ScriptReader::Token::ReadError: return seen + "!read";
    }
  }
}

TEST(ScriptReader, SplitsLinesIntoWordsWhateverTheReadSizes) {
  struct Case {
    std::string text;
    std::string tokens;
  };
  const Case cases[] = {
      {"", "$"},
      {"run 10\nprint", "[run][10]|@1[print]$"},
      {"\xEF\xBB\xBFrun\t10 \r\n\n", "[run][10]|@1|@2$"},               // a mark at the start is no part of a word
      {"run\n\xEF\xBB\xBFprint\n", "[run]|@1[\xEF\xBB\xBFprint]|@2$"},  // elsewhere it is
      {"\xEF\xBB", "[\xEF\xBB]$"},                                      // only a start of one
      {"key Up#shift\n# note\n  #\n", "[key][Up]|@1|@2|@3$"},
      {std::string("a\0b c", 5), std::string("[a\0b][c]$", 9)},
  };
  for (const Case& c : cases) {
    for (size_t step : {size_t{1}, size_t{2}, size_t{1000}}) {
      TricklingSource source(c.text, step, false);
      EXPECT_EQ(tokens(source, 100), c.tokens) << "step " << step;
    }
  }
}

TEST(ScriptReader, StopsALineAtTheLimitAndAReadFailureAtOnce) {
  struct Case {
    std::string text;
    bool fails;
    std::string tokens;
  };
  const Case cases[] = {
      {"12345678\n123456789\n", false, "[12345678]|@1!long@2"},  // 8 bytes fit, 9 do not
      {"ab #4567\n", false, "[ab]|@1$"},                         // a comment counts too
      {"ab #45678\n", false, "[ab]!long@1"},
      {"\xEF\xBB\xBF"
       "12345678",
       false, "[12345678]$"},                               // the mark does not count
      {"run 10\nprint", true, "[run][10]|@1[print]!read"},  // the last line is not complete
  };
  for (const Case& c : cases) {
    TricklingSource source(c.text, 3, c.fails);
    EXPECT_EQ(tokens(source, 8), c.tokens) << c.text;
  }
}

TEST(ScriptReader, CutsAWordShortWhenAskedAndSaysSo) {
  StringSource source("abcdefgh rest\n");
  ScriptReader reader(source, 100);
  ASSERT_EQ(reader.next(4), ScriptReader::Token::Word);
  EXPECT_EQ(reader.word(), "abcd");
  EXPECT_TRUE(reader.wordCut());
  StringSource exact("abcd\n");
  ScriptReader whole(exact, 100);
  ASSERT_EQ(whole.next(4), ScriptReader::Token::Word);
  EXPECT_FALSE(whole.wordCut());
}

TEST(ScenarioRunner, AReadFailureRunsNoPartOfTheUnfinishedLineButWritesWhatRan) {
  // The output goes through the runner's own buffered stream into a pipe,
  // where it shows only once flushed.
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  std::string written;
  {
    FdOutputBuffer buffer(pipeFds[1]);
    std::ostream out(&buffer);
    std::ostringstream err;
    ScenarioRunner runner(out);
    TricklingSource source("print\nrun 10", 4, true);
    EXPECT_EQ(runner.runScript(source, err), ScenarioRunner::Outcome::ReadFailed);
    EXPECT_EQ(runner.window().schedule().now(), 0);
    EXPECT_EQ(err.str(), "");  // the caller names the file
  }
  close(pipeFds[1]);
  char chunk[4096];
  for (ssize_t n; (n = read(pipeFds[0], chunk, sizeof chunk)) > 0;) written.append(chunk, static_cast<size_t>(n));
  close(pipeFds[0]);
  EXPECT_EQ(written.rfind("{\"t\": 0,", 0), 0u) << written;
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1);
}

TEST(FdOutputBuffer, KeepsTheReasonOfAFailedWrite) {
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  FdOutputBuffer buffer(full);
  std::ostream out(&buffer);
  out << "state\n";
  EXPECT_TRUE(out);  // still in the buffer
  out.flush();
  EXPECT_FALSE(out);
  EXPECT_EQ(buffer.error(), ENOSPC);
  close(full);
}

TEST(ParseUnitFloat, TakesEveryDecimalThatRoundsIntoZeroToOne) {
  struct Case {
    const char* word;
    bool accepted;
  };
  const Case cases[] = {
      {"0", true},       {"-0", true},         {"0.5", true},         {".25", true},   {"1e-50", true},
      {"0.5e-45", true}, {"0.99999997", true}, {"0.99999999", false}, {"1", false},    {"-1e-50", true},
      {"-0.001", false}, {"+0.5", false},      {" 0.5", false},       {"0.5 ", false}, {"", false},
      {"inf", false},    {"nan", false},       {"0x0.8p0", false},    {"1e", false},   {"5e-1", true},
      {"1e999", false},  {"0.5.5", false},
  };
  for (const Case& c : cases) {
    const auto r = parseUnitFloat(c.word);
    EXPECT_EQ(r.has_value(), c.accepted) << c.word;
    if (r) {
      EXPECT_TRUE(*r >= 0.0f && *r < 1.0f) << c.word;
    }
  }
  EXPECT_EQ(*parseUnitFloat("1e-50"), 0.0f);
  EXPECT_GT(*parseUnitFloat("1e-45"), 0.0f);  // the smallest subnormal, not 0
  EXPECT_EQ(*parseUnitFloat("0.99999997"), std::nextafter(1.0f, 0.0f));
}

TEST(SafeQuoted, EscapesWhatATerminalWouldActOnAndCutsLongWords) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  const std::string forty(40, 'a');
  const Case cases[] = {
      {"fly", "'fly'"},
      {"", "''"},
      {"\x1b[2J\x07", "'\\x1b[2J\\x07'"},
      {std::string("a\0b", 3), "'a\\x00b'"},
      {"\x7f\\", "'\\x7f\\\\'"},
      {"\xC2\x9B"
       "31m",
       "'\\u{9B}31m'"},                                                    // C1 control
      {"\xEF\xBB\xBFrun", "'\\u{FEFF}run'"},                               // byte-order mark
      {"caf\xC3\xA9 \xF0\x9F\x98\x80", "'caf\xC3\xA9 \xF0\x9F\x98\x80'"},  // valid UTF-8 stays
      {"\xFF\xC0\xAF", "'\\xff\\xc0\\xaf'"},                               // never valid, overlong
      {"\xED\xA0\x80", "'\\xed\\xa0\\x80'"},                               // a surrogate
      {"\xF4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},                      // past U+10FFFF
      {"\xE2\x82", "'\\xe2\\x82'"},                                        // cut short
      {forty, "'" + forty + "'"},
      {forty + "b", "'" + forty + "'..."},
      {std::string(38, 'a') + "\x1b", "'" + std::string(38, 'a') + "'..."},  // an escape is never split
  };
  for (const Case& c : cases) EXPECT_EQ(safeQuoted(c.text), c.quoted) << c.quoted;
  EXPECT_EQ(safeQuoted("abc", true), "'abc'...");
  EXPECT_EQ(safeQuoted(std::string(100, 'a'), false, SIZE_MAX), "'" + std::string(100, 'a') + "'");
}

}  // namespace
}  // namespace gulpo::sim
