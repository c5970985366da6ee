#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "settings/settings_file.h"
#include "settings/settings_text.h"
#include "settings_files.h"

namespace gulpo::settings {
namespace {

// What the store tells, gathered as its reader sees it.
class Told {
 public:
  Told() : file_(::open_memstream(&buffer_, &size_)) {}
  ~Told() {
    std::fclose(file_);
    std::free(buffer_);
  }
  std::FILE* file() const { return file_; }
  std::string text() {
    std::fflush(file_);
    return {buffer_, size_};
  }

 private:
  char* buffer_ = nullptr;
  size_t size_ = 0;
  std::FILE* file_;
};

TEST(SettingsStore, ARunStartsWithTheFileAndTheGivenOptions) {
  ScratchFolder scratch;
  const std::string path = scratch / "gulpo/settings";
  Told told;
  {
    SettingsStore store(path, told.file());
    // Nothing given and nothing kept: nothing to write.
    EXPECT_EQ(store.start({}), Settings{});
    EXPECT_EQ(readFile(path), "");
    // An option that is the default is no change either.
    EXPECT_EQ(store.start({.scale = kAutoScale}), Settings{});
    EXPECT_EQ(readFile(path), "");
  }
  {
    SettingsStore store(path, told.file());
    EXPECT_EQ(store.start({.scale = 3}), (Settings{false, 3, false}));
    EXPECT_EQ(readFile(path), formatSettings({false, 3, false}));
    store.setFullscreen(true);
    store.setMute(true);
    EXPECT_EQ(readFile(path), formatSettings({true, 3, true}));
  }
  {
    SettingsStore store(path, told.file());
    EXPECT_EQ(store.start({}), (Settings{true, 3, true}));
    EXPECT_EQ(store.start({.fullscreen = true, .scale = kAutoScale}), (Settings{true, kAutoScale, true}));
    EXPECT_EQ(loadSettings(path).settings, (Settings{true, kAutoScale, true}));
  }
  EXPECT_EQ(told.text(), "");
}

// A file the game cannot use is told of once, and kept until the player
// changes a setting: perhaps its author is still editing it.
TEST(SettingsStore, AGarbledFileIsToldOfAndKeptUntilAChange) {
  ScratchFolder scratch;
  const std::string path = scratch / "settings";
  const std::string garbled = "gulpo-settings 1\nfullscreen maybe\n";
  writeFile(path, garbled);
  Told told;
  SettingsStore store(path, told.file());
  EXPECT_EQ(told.text(), "gulpo: settings file '" + path +
                             "': line 2: fullscreen takes yes or no, not 'maybe'; using the defaults\n");
  EXPECT_EQ(store.start({}), Settings{});
  EXPECT_EQ(readFile(path), garbled);
  store.setFullscreen(false);  // the default, but the file holds something else
  EXPECT_EQ(readFile(path), formatSettings({}));
}

TEST(SettingsStore, AFailedSaveIsToldOnceAndTheRunGoesOn) {
  ScratchFolder scratch;
  writeFile(scratch / "home", "a file where a folder should be");
  const std::string path = scratch / "home/.config/gulpo/settings";
  Told told;
  SettingsStore store(path, told.file());
  EXPECT_EQ(told.text(), "");  // nothing kept: as good as no file
  store.setFullscreen(true);
  store.setFullscreen(false);
  store.setMute(true);
  EXPECT_EQ(told.text(),
            "gulpo: settings file '" + path + "': cannot make its folder: Not a directory; the game plays on\n");
  EXPECT_EQ(store.current(), (Settings{false, kAutoScale, true}));
}

TEST(SettingsStore, NoHomeMeansNoFileAndNoWord) {
  Told told;
  SettingsStore store("", told.file());
  EXPECT_EQ(store.start({.fullscreen = true}), (Settings{true, kAutoScale, false}));
  store.setFullscreen(false);
  EXPECT_EQ(told.text(), "");
}

}  // namespace
}  // namespace gulpo::settings
