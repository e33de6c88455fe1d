#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

// Replaces a file atomically (Files::WriteText) on a thread of its own, so the frame never waits for
// the disk. Writes land in the order they were submitted; a write still waiting when a newer one for
// the same file arrives is replaced by it, since the newer content includes what the older held.
// Nothing is logged off the frame thread: the caller reads the outcome with latest(). Without threads
// (the browser) a write is done within Submit.
class FileWriter {
 public:
  struct Landed {
    std::uint64_t number = 0;  // the newest write that finished; every older one is covered by it
    bool ok = true;
    std::string failure;  // why it failed, for the caller to log
  };

  FileWriter();
  ~FileWriter();  // finishes what was submitted
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Returns the write's number, counting from 1.
  std::uint64_t Submit(std::string path, std::string text);
  Landed latest() const;
  // Blocks until every submitted write has finished.
  void Wait();

 private:
  struct Job {
    std::uint64_t number;
    std::string path;
    std::string text;
  };
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Job> waiting_;
  bool busy_ = false;
  bool stopping_ = false;
  std::uint64_t submitted_ = 0;
  Landed latest_;
  std::thread thread_;
};

}  // namespace engine
