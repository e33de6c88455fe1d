#pragma once
#include <AL/alc.h>

namespace engine {

// The default OpenAL output, opened with its context made current. A machine without a sound device
// gets a warning and a closed device: the game then runs silently.
class OpenAlDevice {
 public:
  OpenAlDevice();
  ~OpenAlDevice();
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  bool isOpen() const { return context_ != nullptr; }
  void Close();

 private:
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
};

}  // namespace engine
