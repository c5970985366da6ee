/*
 * Checks where the settings file lives and how saveSettings and loadSettings treat real files in a
 * ScratchFolder. Path cases show which of the XDG and home values are used; the save cases check
 * the folders' mode, the absence of leftover files, writing through a symlink, and the fault text
 * of each failed save. The load cases list the files that yield the defaults. Cases that depend on
 * file modes consult permissionsBind, since root reads and writes past them.
 */
#include "settings/settings_file.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "settings/settings_text.h"
#include "settings_files.h"

namespace gulpo::settings {
namespace {

using Outcome = LoadedSettings::Outcome;

// Entries other than . and .., in readdir order; none when the folder cannot be opened. Callers
// compare with at most one name, so the order does not matter.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
  }
  return names;
}

TEST(SettingsFile, PathFollowsTheDesktopsRules) {
  struct Case {
    const char* xdg;
    const char* home;
    std::string path;
  };
  // The XDG value is used only when it is absolute; otherwise the home must be absolute and gets
  // /.config, and with neither the path is "", meaning no file.
  const Case cases[] = {
      {"/cfg", "/home/p", "/cfg/gulpo/settings"},
      {nullptr, "/home/p", "/home/p/.config/gulpo/settings"},
      {"", "/home/p", "/home/p/.config/gulpo/settings"},         // empty: as not set
      {"rel/cfg", "/home/p", "/home/p/.config/gulpo/settings"},  // relative: as not set
      {"/cfg", nullptr, "/cfg/gulpo/settings"},
      {nullptr, nullptr, ""},  // no home at all: no file
      {"", "", ""},
      {nullptr, "home/p", ""},
  };
  for (const Case& c : cases) {
    // Null values are printed as (unset), since streaming a null char pointer is undefined.
    EXPECT_EQ(settingsPath(c.xdg, c.home), c.path)
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

TEST(SettingsFile, SavedSettingsLoadBackAndLeaveOnlyTheFile) {
  ScratchFolder scratch;
  // Two folders that do not exist yet, which the save must make.
  const std::string path = scratch / "config/gulpo/settings";
  const Settings settings{true, 4, true};
  // saveSettings returns "" on success and a fault text otherwise.
  ASSERT_EQ(saveSettings(path, settings), "");
  const LoadedSettings loaded = loadSettings(path);
  EXPECT_EQ(loaded.outcome, Outcome::Read) << loaded.fault;
  EXPECT_EQ(loaded.settings, settings);
  // The folders it made are the user's alone; no temporary file is left.
  struct stat status {};
  ASSERT_EQ(::stat((scratch / "config/gulpo").c_str(), &status), 0);
  // The mask drops the file-type bits, leaving only the permissions.
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  EXPECT_EQ(namesIn(scratch / "config/gulpo"), std::vector<std::string>{"settings"});
  // Saved again: replaced whole.
  ASSERT_EQ(saveSettings(path, {}), "");
  EXPECT_EQ(readFile(path), formatSettings({}));
  EXPECT_EQ(namesIn(scratch / "config/gulpo"), std::vector<std::string>{"settings"});
}

// A settings file kept elsewhere and linked in stays linked.
TEST(SettingsFile, ALinkedFileIsWrittenWhereItIs) {
  ScratchFolder scratch;
  ASSERT_EQ(::mkdir((scratch / "gulpo").c_str(), 0700), 0);
  writeFile(scratch / "kept", formatSettings({}));
  ASSERT_EQ(::symlink((scratch / "kept").c_str(), (scratch / "gulpo/settings").c_str()), 0);
  ASSERT_EQ(saveSettings(scratch / "gulpo/settings", {true, 2, false}), "");
  struct stat status {};
  // lstat looks at the link itself: a save that put a new file in its place would leave S_ISLNK
  // false even with the right text.
  ASSERT_EQ(::lstat((scratch / "gulpo/settings").c_str(), &status), 0);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(readFile(scratch / "kept"), formatSettings({true, 2, false}));
}

TEST(SettingsFile, FilesThatGiveTheDefaults) {
  ScratchFolder scratch;
  ASSERT_EQ(::mkdir((scratch / "folder").c_str(), 0700), 0);
  writeFile(scratch / "plain", "not a folder");
  writeFile(scratch / "newer", "gulpo-settings 2\nfullscreen yes\n");
  writeFile(scratch / "garbled", "gulpo-settings 1\nscale 12\n");
  // The header's 17 bytes put this file over kMaxSettingsBytes whatever its lines hold.
  writeFile(scratch / "large", "gulpo-settings 1\n" + std::string(kMaxSettingsBytes, '\n'));
  writeFile(scratch / "locked", formatSettings({true, 2, false}));
  ::chmod((scratch / "locked").c_str(), 0);
  // Opening a FIFO for reading blocks until a writer comes, so a Faulty outcome here also shows
  // the load did not wait on it.
  ASSERT_EQ(::mkfifo((scratch / "pipe").c_str(), 0600), 0);
  struct Case {
    std::string name;
    Outcome outcome;
    std::string fault;
  };
  // A missing file and a path under a plain file are both Missing, with no fault text.
  const Case cases[] = {
      {"missing", Outcome::Missing, ""},
      {"plain/settings", Outcome::Missing, ""},  // a home that is no folder: nothing kept there
      {"folder", Outcome::Faulty, "it is not a regular file"},
      {"pipe", Outcome::Faulty, "it is not a regular file"},  // and not waited on
      {"newer", Outcome::Faulty, "written by a newer game (gulpo-settings 2; this one reads version 1)"},
      {"garbled", Outcome::Faulty, "line 2: scale takes auto or a whole number from 1 to 8, not '12'"},
      {"large", Outcome::Faulty, "it is larger than 4096 bytes"},
      {"locked", permissionsBind() ? Outcome::Faulty : Outcome::Read,
       permissionsBind() ? "cannot read it: Permission denied" : ""},
  };
  for (const Case& c : cases) {
    const LoadedSettings loaded = loadSettings(scratch / c.name);
    EXPECT_EQ(loaded.outcome, c.outcome) << c.name;
    EXPECT_EQ(loaded.fault, c.fault) << c.name;
    // A Read case (root's locked file) holds {true, 2, false}, so only the other outcomes are held
    // to the defaults.
    if (c.outcome != Outcome::Read) {
      EXPECT_EQ(loaded.settings, Settings{}) << c.name;
    }
  }
}

// A save that fails leaves no temporary file and what was there untouched.
TEST(SettingsFile, SavesThatFailSayWhy) {
  ScratchFolder scratch;
  writeFile(scratch / "plain", "not a folder");
  ASSERT_EQ(::mkdir((scratch / "taken").c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((scratch / "taken/settings").c_str(), 0700), 0);
  // Mode 0500 lets the folder be listed but nothing be made in it.
  ASSERT_EQ(::mkdir((scratch / "readonly").c_str(), 0500), 0);
  struct Case {
    std::string path;
    std::string fault;  // empty: the case does not apply to this user
  };
  const Case cases[] = {
      {"plain/gulpo/settings", "cannot make its folder: Not a directory"},
      {"taken/settings", "cannot replace it: Is a directory"},
      {"readonly/settings", permissionsBind() ? "cannot write it: Permission denied" : ""},
  };
  for (const Case& c : cases) {
    // An empty fault marks a case that root would pass, so it is skipped.
    if (c.fault.empty()) continue;
    EXPECT_EQ(saveSettings(scratch / c.path, {true, 2, true}), c.fault) << c.path;
  }
  // After the failed saves the plain file keeps its text, the folder in the way is still the only
  // entry, and the read-only folder stays empty.
  EXPECT_EQ(readFile(scratch / "plain"), "not a folder");
  EXPECT_EQ(namesIn(scratch / "taken"), std::vector<std::string>{"settings"});
  EXPECT_TRUE(namesIn(scratch / "readonly").empty());
}

}  // namespace
}  // namespace gulpo::settings
