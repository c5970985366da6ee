// Quoting words from a script (or a file name) in messages so that they are
// always safe to print on a terminal and never longer than a line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gulpo::sim {

// How many characters of a word a message shows before it cuts it short.
inline constexpr size_t kQuotedColumns = 40;

// The text in single quotes, with every control character (C0, DEL, C1), every
// byte that is not part of valid UTF-8, the byte-order mark and the backslash
// escaped (`\x1b`, `\xff`, `\u{9B}`, `\u{FEFF}`, `\\`), cut after about
// `columns` characters with "..." when there is more (or when `cut` says that
// `text` is itself only the start of the word).
std::string safeQuoted(std::string_view text, bool cut = false, size_t columns = kQuotedColumns);

}  // namespace gulpo::sim
