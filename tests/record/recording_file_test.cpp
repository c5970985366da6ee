// The recording's file against what may happen to it: targets that must not
// be written, a file size limit or a full disk mid-line, another program
// changing the file, and a FIFO nothing reads yet.
#include "record/recording_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "app/frm_gulpo.h"
#include "process_scratch.h"
#include "record/recorded_game.h"
#include "script/scenario_runner.h"

namespace gulpo::record {
namespace {

using O = sim::ScenarioRunner::Outcome;

// Ceiling on any wait for the other end of a pipe: a hang still fails.
constexpr int kCeilingMs = 60'000;

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string readAll(std::FILE* file) {
  std::rewind(file);
  std::string text;
  char buffer[512];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  return text;
}

// A folder of its own for each test, in the process's scratch folder.
std::string scratch(const std::string& name) {
  const std::string dir = gulpo::record::scratch() / name;
  std::filesystem::create_directories(dir);
  return dir;
}

// Up to `ms` of a game with a key now and then, through the recorder.
void play(RecordedGame& recorded, int64_t from, int64_t to) {
  for (int64_t t = from + 10; t <= to; t += 10) {
    recorded.advance(t, CatchUp::LatestOnly);
    if (t % 700 == 0) recorded.key({kArrowKeys[static_cast<size_t>(t / 700) % 4]});
  }
}

TEST(RecordingFile, RefusesAFileThatHoldsSomethingOrIsInAnotherGamesUse) {
  const std::string dir = scratch("refused");
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
  const int fifoReader = ::open((dir + "/fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fifoReader, 0);
  struct Case {
    const char* name;
    std::string path;
    const char* before;     // the file written first, or null for none
    bool anotherGameFirst;  // a game already recording into it
    const char* refusal;    // or null when it is taken
  };
  const Case cases[] = {
      {"a kept recording", dir + "/kept.sim", "recording 1\nseed 5\n", false,
       "the file already exists and is not empty"},
      {"an empty file", dir + "/empty.sim", "", false, nullptr},
      {"another game's file", dir + "/shared.sim", nullptr, true, "another game is recording into it (it is locked)"},
      {"another game's FIFO", dir + "/fifo", nullptr, true, "another game is recording into it (it is locked)"},
      {"/dev/null, written by another game too", "/dev/null", nullptr, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.before != nullptr) std::ofstream(c.path, std::ios::binary) << c.before;
    std::FILE* otherErrors = std::tmpfile();
    std::FILE* errors = std::tmpfile();
    ASSERT_TRUE(otherErrors != nullptr && errors != nullptr);
    std::unique_ptr<RecordingFile> other;
    if (c.anotherGameFirst) other = std::make_unique<RecordingFile>(c.path, otherErrors);
    {
      RecordingFile file(c.path, errors);
      EXPECT_EQ(file.refused(), c.refusal != nullptr);
      EXPECT_EQ(file.failed(), c.refusal != nullptr);
      file.line("run 10");
    }
    const std::string said = readAll(errors);
    if (c.refusal != nullptr) {
      EXPECT_EQ(said, "gulpo: cannot record into '" + c.path + "': " + c.refusal + "\n");
    } else {
      EXPECT_EQ(said, "");
    }
    if (c.before != nullptr) {
      EXPECT_EQ(slurp(c.path), std::string(c.before) + (c.refusal != nullptr ? "" : "run 10\n"));
    }
    other.reset();
    EXPECT_EQ(readAll(otherErrors), "");
    std::fclose(errors);
    std::fclose(otherErrors);
  }
  ::close(fifoReader);
}

// A write that stops part way leaves the file at its last whole line, and a
// file size limit is a failure like another, never the end of the program:
// each limit in a child process of its own.
TEST(RecordingFile, AFileSizeLimitCutsTheFileBackToItsLastWholeLine) {
  const std::string dir = scratch("size_limit");
  for (const rlim_t limit : {rlim_t{20}, rlim_t{2000}, rlim_t{20'000}}) {
    SCOPED_TRACE(limit);
    const std::string path = dir + "/limit" + std::to_string(limit) + ".sim";
    int errorPipe[2];
    ASSERT_EQ(::pipe(errorPipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(errorPipe[0]);
      const rlimit fsize{limit, limit};
      if (::setrlimit(RLIMIT_FSIZE, &fsize) != 0) ::_exit(3);
      std::FILE* errors = ::fdopen(errorPipe[1], "w");
      FrmGulpo game(7);
      RecordingFile file(path, errors);
      RecordedGame recorded(game, 7, "test", file);
      play(recorded, 0, 30'000);
      recorded.finish(sim::GameEnd::Esc);
      ::_exit(file.failed() ? 1 : 0);
    }
    ::close(errorPipe[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = ::read(errorPipe[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
    ::close(errorPipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(said, "gulpo: cannot write the recording '" + path + "': File too large; the game plays on\n");
    const std::string text = slurp(path);
    EXPECT_LE(text.size(), limit);
    EXPECT_GT(text.size(), limit / 4);  // cut back by a line, not emptied
    ASSERT_EQ(text.back(), '\n');
    std::ostringstream out, err;
    sim::ScenarioRunner runner(out);
    sim::StringSource in(text);
    EXPECT_EQ(runner.runScript(in, err), O::RecordingCut) << err.str();
  }
}

// Cut short or written to by another program, the file would no longer
// replay: the game says so once and writes nothing more into it.
TEST(RecordingFile, AFileChangedByAnotherProgramIsSaidOnce) {
  const std::string dir = scratch("changed");
  struct Case {
    const char* name;
    void (*change)(const std::string& path);
  };
  const Case cases[] = {
      {"cut to nothing", [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 0), 0); }},
      {"a line added", [](const std::string& path) { std::ofstream(path, std::ios::app) << "run 5\n"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/" + c.name + ".sim";
    std::FILE* errors = std::tmpfile();
    ASSERT_NE(errors, nullptr);
    FrmGulpo game(3);
    RecordingFile file(path, errors);
    RecordedGame recorded(game, 3, "test", file);
    play(recorded, 0, 2000);
    const std::string before = slurp(path);
    c.change(path);
    const std::string changed = slurp(path);
    play(recorded, 2000, 4000);
    recorded.finish(sim::GameEnd::Esc);
    EXPECT_TRUE(file.failed());
    EXPECT_EQ(readAll(errors), "gulpo: cannot go on with the recording '" + path +
                                   "': another program cut it or wrote to it; the game plays on\n");
    EXPECT_EQ(slurp(path), changed);
    EXPECT_EQ(changed.find('\0'), std::string::npos);
    std::fclose(errors);
  }
}

// Opening a FIFO for writing waits for a reader; the game says what it
// waits for first, and records once one comes.
TEST(RecordingFile, AFifoWithoutAReaderIsWaitedForAfterALine) {
  const std::string dir = scratch("fifo");
  const std::string path = dir + "/game.fifo";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  int errorPipe[2];
  ASSERT_EQ(::pipe(errorPipe), 0);
  std::FILE* errors = ::fdopen(errorPipe[1], "w");
  std::string said;
  std::string received;
  // The reader: comes once the line is said (or at the ceiling, so that
  // the open below can never hang the test).
  std::thread reader([&] {
    pollfd line{errorPipe[0], POLLIN, 0};
    char buffer[512];
    if (::poll(&line, 1, kCeilingMs) == 1) {
      const ssize_t n = ::read(errorPipe[0], buffer, sizeof buffer);
      if (n > 0) said.assign(buffer, static_cast<size_t>(n));
    }
    const int fd = ::open(path.c_str(), O_RDONLY);
    for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
      received.append(buffer, static_cast<size_t>(n));
    }
    if (fd >= 0) ::close(fd);
  });
  {
    RecordingFile file(path, errors);
    file.line("recording 1");
    file.flush();
    EXPECT_FALSE(file.failed());
  }
  reader.join();
  std::fclose(errors);
  ::close(errorPipe[0]);
  EXPECT_EQ(said, "gulpo: waiting for a program to read the recording '" + path + "', a FIFO\n");
  EXPECT_EQ(received, "recording 1\n");
}

// A game whose display never opened leaves no empty file behind; a file it
// did not make is never removed.
TEST(RecordingFile, OnlyAnUnusedFileOfItsOwnIsRemoved) {
  const std::string dir = scratch("unused");
  { RecordingFile unused(dir + "/new.sim"); }
  EXPECT_NE(::access((dir + "/new.sim").c_str(), F_OK), 0);
  std::ofstream(dir + "/given.sim").flush();
  { RecordingFile unused(dir + "/given.sim"); }
  EXPECT_EQ(::access((dir + "/given.sim").c_str(), F_OK), 0);
}

}  // namespace
}  // namespace gulpo::record
