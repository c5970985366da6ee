/*
 * Checks the text form of the settings with no files involved. formatSettings and parseSettings
 * must round-trip; hand-written variations must parse; every malformed text must yield the
 * defaults and a one-line fault; quotedBytes must escape bytes into one printable line; and
 * withGiven must lay the given choices over remembered ones.
 */
#include "settings/settings_text.h"

#include <gtest/gtest.h>

#include <string>

namespace gulpo::settings {
namespace {

TEST(SettingsText, WhatIsWrittenReadsBack) {
  // Between them the cases give each flag both values and scale its two ends, 1 and 8, as well as
  // auto.
  const Settings cases[] = {{}, {true, 1, false}, {false, 8, true}, {true, kAutoScale, true}};
  for (const Settings& settings : cases) {
    const std::string text = formatSettings(settings);
    const ParsedSettings parsed = parseSettings(text);
    EXPECT_EQ(parsed.fault, "") << text;
    EXPECT_EQ(parsed.settings, settings) << text;
  }
  // Pins the exact layout: the header, then fullscreen, scale and mute in that order, flags as yes
  // or no.
  EXPECT_EQ(formatSettings({true, 3, false}), "gulpo-settings 1\nfullscreen yes\nscale 3\nmute no\n");
}

// What a person may write by hand and still mean.
TEST(SettingsText, HandWrittenFilesThatRead) {
  struct Case {
    std::string text;
    Settings settings;
  };
  // A missing last line end, blank lines, spaces and tabs around words, CR LF and any order are
  // all accepted; a setting left out keeps its default.
  const Case cases[] = {
      {"gulpo-settings 1\n", {}},
      {"gulpo-settings 1", {}},
      {"gulpo-settings 1\nscale 2", {false, 2, false}},
      {"\n\ngulpo-settings 1\n\nmute yes\n\n", {false, kAutoScale, true}},
      {"  gulpo-settings\t1 \r\n\tfullscreen   yes\r\nscale auto\r\n", {true, kAutoScale, false}},
      {"gulpo-settings 1\nmute no\nscale 8\nfullscreen no\n", {false, 8, false}},
  };
  for (const Case& c : cases) {
    const ParsedSettings parsed = parseSettings(c.text);
    EXPECT_EQ(parsed.fault, "") << c.text;
    EXPECT_EQ(parsed.settings, c.settings) << c.text;
  }
}

TEST(SettingsText, GarbledFilesGiveTheDefaultsAndSayWhy) {
  struct Case {
    std::string text;
    std::string fault;
  };
  const Case cases[] = {
      {"", "it is empty"},
      {"\n \n", "it is empty"},
      {"fullscreen yes\n", "no settings file: its first line is 'fullscreen yes', not 'gulpo-settings 1'"},
      {"gulpo-settings\n", "no settings file: its first line is 'gulpo-settings', not 'gulpo-settings 1'"},
      {"gulpo-settings 0\n", "no settings file: its first line is 'gulpo-settings 0', not 'gulpo-settings 1'"},
      {"gulpo-settings one\n", "no settings file: its first line is 'gulpo-settings one', not 'gulpo-settings 1'"},
      {"gulpo-settings 2\nfullscreen yes\nvolume 7\n",
       "written by a newer game (gulpo-settings 2; this one reads version 1)"},
      {"gulpo-settings 1\nfullscreen yes\nvolume 7\n", "line 3: unknown setting 'volume'"},
      {"gulpo-settings 1\nFullscreen yes\n", "line 2: unknown setting 'Fullscreen'"},
      {"gulpo-settings 1\nfullscreen\n", "line 2: fullscreen takes yes or no, not ''"},
      {"gulpo-settings 1\nfullscreen true\n", "line 2: fullscreen takes yes or no, not 'true'"},
      {"gulpo-settings 1\nmute yes please\n", "line 2: mute takes yes or no, not 'yes please'"},
      {"gulpo-settings 1\nscale 9\n", "line 2: scale takes auto or a whole number from 1 to 8, not '9'"},
      {"gulpo-settings 1\nscale 0\n", "line 2: scale takes auto or a whole number from 1 to 8, not '0'"},
      {"gulpo-settings 1\nscale -1\n", "line 2: scale takes auto or a whole number from 1 to 8, not '-1'"},
      {"gulpo-settings 1\nscale 2.5\n", "line 2: scale takes auto or a whole number from 1 to 8, not '2.5'"},
      {"gulpo-settings 1\n\nscale 2\nscale 3\n", "line 4: scale given twice"},
      // Words from the file never reach the terminal raw.
      {"gulpo-settings 1\nscale \x1b[2J\n", "line 2: scale takes auto or a whole number from 1 to 8, not '\\x1b[2J'"},
      {std::string("\xff\xfe\0\0", 4),
       "no settings file: its first line is '\\xff\\xfe\\x00\\x00', not 'gulpo-settings 1'"},
  };
  for (const Case& c : cases) {
    const ParsedSettings parsed = parseSettings(c.text);
    EXPECT_EQ(parsed.fault, c.fault) << c.text;
    // Valid lines before the faulty one, such as fullscreen yes, are dropped too.
    EXPECT_EQ(parsed.settings, Settings{}) << c.text;
  }
}

TEST(SettingsText, QuotedBytesAreOneSafeLine) {
  // Printable ASCII stays as it is inside single quotes.
  EXPECT_EQ(quotedBytes("plain words"), "'plain words'");
  // Control bytes, backslash, the quote and DEL become \x with two lowercase hex digits, so no
  // byte of the text can end the line or the quote.
  EXPECT_EQ(quotedBytes("a\nb\\c'd\x7f"), "'a\\x0ab\\x5cc\\x27d\\x7f'");
  // Bytes from 0x80 are escaped too, so UTF-8 is shown byte by byte.
  EXPECT_EQ(quotedBytes("caf\xc3\xa9"), "'caf\\xc3\\xa9'");
  // The second argument caps the bytes kept; "..." is added only when something is cut, so "abc"
  // at 3 has none.
  EXPECT_EQ(quotedBytes("abcdef", 3), "'abc...'");
  EXPECT_EQ(quotedBytes("abc", 3), "'abc'");
}

TEST(SettingsText, GivenChoicesReplaceRememberedOnes) {
  const Settings remembered{true, 3, true};
  EXPECT_EQ(withGiven(remembered, {}), remembered);
  // A given scale of kAutoScale replaces the remembered 3, so giving the default counts as a
  // choice, unlike leaving it out.
  EXPECT_EQ(withGiven(remembered, {.scale = kAutoScale}), (Settings{true, kAutoScale, true}));
  // Fields not given, here scale, keep the remembered value.
  EXPECT_EQ(withGiven(remembered, {.fullscreen = false, .mute = false}), (Settings{false, 3, false}));
}

}  // namespace
}  // namespace gulpo::settings
