/*
 * Builds the state line as one JSON object text: JsonObject appends members in the order they are
 * given, each helper renders one part (game fields, ticker enabling, labels, eaten dots) as ready
 * JSON text, and stateJson nests these under fixed member names. Values pass through unquoted, so
 * each caller quotes strings itself with jsonQuoted.
 */
#include "script/state_json.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace gulpo::sim {

// Captions are plain text, but quote and backslash must still be escaped.
std::string jsonQuoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

namespace {

class JsonObject {
 public:
  void member(std::string_view name, const std::string& value) {
    // value must already be JSON text; the first member opens the brace and each later one is
    // preceded by a comma.
    text_ += (text_.empty() ? "{" : ", ") + jsonQuoted(name) + ": " + value;
  }
  // With no members the text is still {}; the closing brace is added on each call, leaving text_
  // open for more.
  std::string str() const { return text_.empty() ? "{}" : text_ + "}"; }

 private:
  std::string text_;
};

std::string boolean(bool b) { return b ? "true" : "false"; }

std::string pair(int32_t a, int32_t b) { return "[" + std::to_string(a) + ", " + std::to_string(b) + "]"; }

std::string stateObject(const GameState& s) {
  JsonObject o;
  for (const StateField& field : kStateFields) o.member(field.name, std::to_string(field.of(s)));
  // Only a CatchArmed of exactly 1 is written as 1; every other value writes 0.
  o.member(kCatchArmedName, s.CatchArmed == 1 ? "1" : "0");
  return o.str();
}

std::string enabledObject(const WindowRecord& w) {
  JsonObject o;
  o.member("pctBox", boolean(w.ui.pctBox.enabled));
  for (int i = 0; i < kTickerCount; ++i) {
    const auto t = static_cast<Ticker>(i);
    o.member(tickerName(t), boolean(w.enabled(t)));
  }
  return o.str();
}

std::string labelObject(const Label& l) {
  JsonObject o;
  o.member("caption", jsonQuoted(l.caption));
  o.member("visible", boolean(l.visible));
  o.member("color", jsonQuoted(toHex(l.color)));
  return o.str();
}

std::string eatenArray(const Controls& ui) {
  std::vector<std::pair<int32_t, int32_t>> eaten;  // (Top, Left) sorts by Top, then Left
  for (const Image& dot : ui.dots()) {
    if (!dot.visible) eaten.emplace_back(dot.top, dot.left);
  }
  // Sorting makes the array independent of the dots' order; pairs are written as [left, top] like
  // sprite positions, so dots at top 10, left 30 and top 10, left 5 give [[5, 10], [30, 10]].
  std::sort(eaten.begin(), eaten.end());
  std::string out = "[";
  for (size_t i = 0; i < eaten.size(); ++i) {
    out += (i ? ", " : "") + pair(eaten[i].second, eaten[i].first);
  }
  return out + "]";
}

}  // namespace

std::string stateJson(const WindowRecord& w) {
  const Controls& ui = w.ui;
  JsonObject sprites;
  auto position = [&](const NamedSprite& sprite) {
    const Image& image = sprite.in(ui);
    sprites.member(sprite.name, pair(image.left, image.top));
  };
  position(kPlayerSprite);
  for (const NamedSprite& sprite : kGhoulSprites) position(sprite);
  JsonObject labels;
  labels.member("lblStart", labelObject(ui.lblStart));
  labels.member("lblTimer", labelObject(ui.lblTimer));
  labels.member("lblScore", labelObject(ui.lblScore));
  labels.member("lblTime", labelObject(ui.lblTime));

  const std::string_view holder = holderName(ui.imgGulpo.picture);
  const auto visibleDots = std::count_if(ui.dots().begin(), ui.dots().end(), [](const Image& d) { return d.visible; });

  JsonObject o;
  o.member("t", std::to_string(w.tickers.now()));
  o.member("ended", boolean(w.ended()));
  o.member("state", stateObject(w.state));
  o.member("enabled", enabledObject(w));
  o.member("sprites", sprites.str());
  // A picture with no holder name is written as null rather than an empty string.
  o.member("picture", holder.empty() ? "null" : jsonQuoted(holder));
  o.member("labels", labels.str());
  o.member("lives", "[" + boolean(ui.imgVie1.visible) + ", " + boolean(ui.imgVie2.visible) + ", " +
                        boolean(ui.imgVie3.visible) + "]");
  o.member("dots", std::to_string(visibleDots));
  o.member("eaten", eatenArray(ui));
  return o.str();
}

}  // namespace gulpo::sim
