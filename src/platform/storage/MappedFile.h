#pragma once
#include <cstddef>
#include <span>
#include <string>

namespace engine {

// A whole file mapped read-only into memory. Only the pages that are read become resident, and they
// are the system's file cache, shared with every other process reading the same file (fonts, say).
class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps the file in place of any earlier one; false (nothing mapped) when it cannot be opened, is
  // not a regular file or is empty.
  bool Open(const std::string& path);
  std::span<const unsigned char> bytes() const { return {data_, size_}; }

 private:
  void Close();

  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace engine
