#include "script/state_check.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "script/safe_quote.h"
#include "script/state_json.h"

namespace gulpo::sim {

namespace {

// A state line nests three deep; anything much deeper is no state line, and
// the limit keeps a hostile line of a million '[' from exhausting the stack.
constexpr int kMaxDepth = 16;

// Members in the order met: the path of each leaf and its value written out
// again in one canonical form, so that spacing and escapes do not count.
using Members = std::vector<std::pair<std::string, std::string>>;

class JsonFlattener {
 public:
  explicit JsonFlattener(std::string_view text) : text_(text) {}

  // Returns "" or what is wrong with the text.
  std::string flatten(Members& out) {
    out_ = &out;
    skipBlanks();
    if (!at('{')) return "the checkpoint is not a JSON object";
    if (!object("", 0)) return fault_;
    skipBlanks();
    if (pos_ != text_.size()) return "the checkpoint has more after its JSON object";
    return "";
  }

 private:
  bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
  void skipBlanks() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n')) {
      ++pos_;
    }
  }
  bool fail(std::string what) {
    if (fault_.empty()) fault_ = "the checkpoint is no valid JSON: " + std::move(what);
    return false;
  }

  bool object(const std::string& path, int depth) {
    if (depth > kMaxDepth) return fail("nested too deep");
    ++pos_;  // '{'
    skipBlanks();
    if (at('}')) {
      ++pos_;
      out_->emplace_back(path, "{}");
      return true;
    }
    for (;;) {
      skipBlanks();
      std::string name;
      if (!at('"') || !string(name)) return fail("a member name is missing");
      skipBlanks();
      if (!at(':')) return fail("':' is missing after " + safeQuoted(name));
      ++pos_;
      skipBlanks();
      const std::string member = path.empty() ? name : std::string(path).append(".").append(name);
      if (at('{')) {
        if (!object(member, depth + 1)) return false;
      } else {
        std::string value;
        if (!leaf(value, depth + 1)) return false;
        out_->emplace_back(member, std::move(value));
      }
      skipBlanks();
      if (at(',')) {
        ++pos_;
        continue;
      }
      if (at('}')) {
        ++pos_;
        return true;
      }
      return fail("',' or '}' is missing after " + safeQuoted(member));
    }
  }

  // A value other than an object, written canonically into `out`.
  bool leaf(std::string& out, int depth) {
    if (depth > kMaxDepth) return fail("nested too deep");
    if (at('"')) {
      std::string s;
      if (!string(s)) return false;
      out = jsonQuoted(s);
      return true;
    }
    if (at('[')) return array(out, depth);
    if (at('{')) {
      // An object inside an array: no state line has one; compare it as text.
      const size_t start = pos_;
      Members ignored;
      Members* saved = out_;
      out_ = &ignored;
      const bool ok = object("", depth + 1);
      out_ = saved;
      out = std::string(text_.substr(start, pos_ - start));
      return ok;
    }
    for (std::string_view word : {"true", "false", "null"}) {
      if (text_.substr(pos_).starts_with(word)) {
        pos_ += word.size();
        out = word;
        return true;
      }
    }
    return number(out);
  }

  bool array(std::string& out, int depth) {
    ++pos_;  // '['
    out = "[";
    skipBlanks();
    if (at(']')) {
      ++pos_;
      out += "]";
      return true;
    }
    for (bool first = true;; first = false) {
      skipBlanks();
      std::string item;
      if (!leaf(item, depth + 1)) return false;
      out += (first ? "" : ", ") + item;
      skipBlanks();
      if (at(',')) {
        ++pos_;
        continue;
      }
      if (at(']')) {
        ++pos_;
        out += "]";
        return true;
      }
      return fail("',' or ']' is missing in an array");
    }
  }

  // A JSON number, checked against JSON's grammar and kept as written: the
  // state's numbers are whole and written plainly, so another spelling of the
  // same value differs, but a word that is no number is a bad line.
  bool number(std::string& out) {
    const size_t start = pos_;
    while (pos_ < text_.size() &&
           ((text_[pos_] >= '0' && text_[pos_] <= '9') || text_[pos_] == '.' || text_[pos_] == 'e' ||
            text_[pos_] == 'E' || text_[pos_] == '+' || text_[pos_] == '-')) {
      ++pos_;
    }
    out = std::string(text_.substr(start, pos_ - start));
    if (out.empty() || out == "-") return fail("a value is missing or unknown");
    if (!isJsonNumber(out)) return fail("malformed number " + safeQuoted(out));
    return true;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
  static bool isJsonNumber(std::string_view s) {
    size_t i = 0;
    auto digits = [&] {
      const size_t from = i;
      while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
      return i - from;
    };
    if (i < s.size() && s[i] == '-') ++i;
    const size_t whole = i;
    if (digits() == 0 || (s[whole] == '0' && i - whole > 1)) return false;
    if (i < s.size() && s[i] == '.') {
      ++i;
      if (digits() == 0) return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
      ++i;
      if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
      if (digits() == 0) return false;
    }
    return i == s.size();
  }

  // A string, its escapes decoded (\u as UTF-8).
  bool string(std::string& out) {
    ++pos_;  // '"'
    for (;;) {
      // A '#' cuts the line short: it starts a comment.
      if (pos_ >= text_.size()) return fail("a string is not closed (write a '#' in it as \\u0023)");
      const char c = text_[pos_++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) return fail("a string is not closed");
      const char e = text_[pos_++];
      switch (e) {
        case '"':
        case '\\':
        case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          const auto code = hex4();
          if (!code) return fail("a \\u escape needs four hex digits");
          appendUtf8(*code, out);
          break;
        }
        default: return fail("unknown escape in a string");
      }
    }
  }

  std::optional<uint32_t> hex4() {
    if (text_.size() - pos_ < 4) return std::nullopt;
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = text_[pos_++];
      code <<= 4;
      if (h >= '0' && h <= '9')
        code |= static_cast<uint32_t>(h - '0');
      else if (h >= 'a' && h <= 'f')
        code |= static_cast<uint32_t>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F')
        code |= static_cast<uint32_t>(h - 'A' + 10);
      else
        return std::nullopt;
    }
    return code;
  }

  // Surrogates are kept as they stand: no caption of the game has one.
  static void appendUtf8(uint32_t code, std::string& out) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::string_view text_;
  size_t pos_ = 0;
  Members* out_ = nullptr;
  std::string fault_;
};

const std::string* find(const Members& members, const std::string& path) {
  for (const auto& [name, value] : members) {
    if (name == path) return &value;
  }
  return nullptr;
}

}  // namespace

StateComparison compareStateLines(std::string_view actual, std::string_view recorded) {
  Members mine, theirs;
  StateComparison result;
  result.malformed = JsonFlattener(recorded).flatten(theirs);
  if (!result.malformed.empty()) return result;
  JsonFlattener(actual).flatten(mine);
  // A value is shown as the quoting of messages shows a word (safe to
  // print, cut short), without its quotes.
  auto show = [](const std::string& value) {
    const std::string q = safeQuoted(value);
    return q.substr(1, q.size() - 2);
  };
  for (const auto& [path, value] : mine) {
    const std::string* other = find(theirs, path);
    if (!other) {
      result.difference = path + " is " + show(value) + ", the checkpoint lacks it";
      return result;
    }
    if (*other != value) {
      result.difference = path + " is " + show(value) + ", the checkpoint has " + show(*other);
      return result;
    }
  }
  for (const auto& [path, value] : theirs) {
    if (!find(mine, path)) {
      result.difference = "the checkpoint has " + safeQuoted(path) + ", which the state has not";
      return result;
    }
  }
  return result;
}

}  // namespace gulpo::sim
