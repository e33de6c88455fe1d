#include "platform/storage/FileWriter.h"

#include <system_error>
#include <utility>

#include "platform/storage/Files.h"

namespace engine {

// Where no thread can be started (the browser build has none), each write is done as it is submitted.
FileWriter::FileWriter() {
  try {
    thread_ = std::thread([this] { Work(); });
  } catch (const std::system_error&) {
  }
}

FileWriter::~FileWriter() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

std::uint64_t FileWriter::Submit(std::string path, std::string text) {
  if (!thread_.joinable()) {
    std::string failure = Files::TryWriteText(path, text);
    std::lock_guard lock(mutex_);
    latest_ = {++submitted_, failure.empty(), std::move(failure)};
    return submitted_;
  }
  std::unique_lock lock(mutex_);
  // A waiting write of another file is let through first, so no file is ever skipped.
  changed_.wait(lock, [&] { return !waiting_ || waiting_->path == path; });
  const std::uint64_t number = ++submitted_;
  waiting_ = Job{number, std::move(path), std::move(text)};
  lock.unlock();
  changed_.notify_all();
  return number;
}

FileWriter::Landed FileWriter::latest() const {
  std::lock_guard lock(mutex_);
  return latest_;
}

void FileWriter::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !waiting_ && !busy_; });
}

void FileWriter::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return waiting_ || stopping_; });
    // Stopping ends the loop only once the slot is empty, so a waiting write still lands.
    if (!waiting_) return;
    Job job = std::move(*waiting_);
    waiting_.reset();
    busy_ = true;
    lock.unlock();
    // The slot is free now, so a Submit for another file can go on during the write.
    changed_.notify_all();
    std::string failure = Files::TryWriteText(job.path, job.text);
    lock.lock();
    busy_ = false;
    // Braces evaluate left to right, so failure is tested before it is moved from.
    latest_ = {job.number, failure.empty(), std::move(failure)};
    changed_.notify_all();
  }
}

}  // namespace engine
