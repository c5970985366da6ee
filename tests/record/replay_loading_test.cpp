// A recording read and checked before the window opens: the steps it says
// when they last, and files refused before their text costs any memory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "process_scratch.h"
#include "record/replayed_game.h"
#include "record/slow_step_notes.h"

namespace gulpo::record {
namespace {

using namespace std::chrono_literals;

// Notes as they are said, from whatever thread says them.
class Heard {
 public:
  void say(const std::string& note) {
    {
      const std::lock_guard lock(mutex_);
      notes_.push_back(note);
    }
    changed_.notify_all();
  }
  // Waits (with a ceiling far above any machine's delay) for `count` notes.
  std::vector<std::string> atLeast(size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, 60s, [&] { return notes_.size() >= count; });
    return notes_;
  }
  std::vector<std::string> now() {
    const std::lock_guard lock(mutex_);
    return notes_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> notes_;
};

TEST(SlowStepNotes, SaysEachStepThatLastsOnce) {
  Heard heard;
  {
    SlowStepNotes notes(0ms, [&heard](const std::string& note) { heard.say(note); });
    notes.begin("opening");
    EXPECT_EQ(heard.atLeast(1), std::vector<std::string>{"opening"});
    notes.begin("checking");
    EXPECT_EQ(heard.atLeast(2), (std::vector<std::string>{"opening", "checking"}));
  }
  EXPECT_EQ(heard.now().size(), 2u);  // each once, however long it lasted
}

// Steps that end before their moment are never said, and ending them does
// not wait for that moment.
TEST(SlowStepNotes, SaysNothingOfStepsThatEndInTime) {
  Heard heard;
  {
    SlowStepNotes notes(24h, [&heard](const std::string& note) { heard.say(note); });
    notes.begin("reading");
    notes.begin("checking");
  }
  EXPECT_TRUE(heard.now().empty());
}

TEST(LoadRecording, NamesItsStepsAFifoFirstWaitingForAWriter) {
  const std::string& dir = scratch().path();
  const std::string file = dir + "/steps.sim";
  const std::string fifo = dir + "/steps.fifo";
  const std::string recording = "recording 1\nseed 3\nrun 10\nend esc\n";
  {
    std::ofstream f(file, std::ios::binary);
    f << recording;
  }
  ::unlink(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The writer comes when the reader is there: opening blocks till then.
  std::thread writer([&] {
    std::ofstream f(fifo, std::ios::binary);
    f << recording;
  });
  for (const std::string& path : {file, fifo}) {
    std::vector<std::string> steps;
    std::string text;
    EXPECT_EQ(loadRecording(path, text, [&steps](const std::string& note) { steps.push_back(note); }), "");
    EXPECT_EQ(text, recording);
    const std::string waiting = path == fifo ? "waiting for a writer on FIFO '" + path + "'|" : "";
    std::string said;
    for (const std::string& step : steps) said += step + "|";
    EXPECT_EQ(said, waiting + "reading '" + path + "'|checking the recording '" + path + "'|");
  }
  writer.join();
  ::unlink(fifo.c_str());
}

TEST(LoadRecording, RefusesBadFilesAndKeepsNoText) {
  const std::string path = scratch() / "refused_whole.sim";
  struct Case {
    const char* name;
    std::string text;
    off_t size;  // the file made this long, its end a hole that reads as NULs
    std::string fault;
  };
  const Case cases[] = {
      // Refused by its size alone: nothing of it is read.
      {"over the limit", "recording 1\n", (off_t{1} << 28) + 1, " is larger than any recording (268435456 bytes)"},
      {"CR line ends", "recording 1\rseed 1\rrun 10\rend esc\r", 0,
       ": line 1: the lines end with a carriage return alone (CR): end them with LF or CR LF"},
      {"a malformed number", "recording 1\ncheck {\"t\": 1-2e+e}\n", 0,
       ": line 2: the checkpoint is no valid JSON: malformed number '1-2e+e'"},
  };
  for (const Case& c : cases) {
    {
      std::ofstream f(path, std::ios::binary | std::ios::trunc);
      f << c.text;
    }
    if (c.size > 0) {
      ASSERT_EQ(::truncate(path.c_str(), c.size), 0) << c.name;
    }
    std::string text = "left over";
    EXPECT_EQ(loadRecording(path, text), "'" + path + "'" + c.fault) << c.name;
    EXPECT_EQ(text.capacity(), std::string().capacity()) << c.name;
  }
  ::unlink(path.c_str());
}

}  // namespace
}  // namespace gulpo::record
