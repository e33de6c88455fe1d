/*
 * Opens the default OpenAL device with a current context, and closes whatever was opened if a step
 * fails.
 */
#include "platform/window/OpenAlDevice.h"

#include "platform/core/Log.h"

namespace engine {

OpenAlDevice::OpenAlDevice() {
  device_ = alcOpenDevice(nullptr);
  if (device_) context_ = alcCreateContext(device_, nullptr);
  if (context_ && alcMakeContextCurrent(context_)) return;
  Log::Warning("No audio device");
  Close();
}

OpenAlDevice::~OpenAlDevice() { Close(); }

// Nulls both pointers, so the destructor can call it again after a failed opening or an earlier
// Close.
void OpenAlDevice::Close() {
  if (context_) {
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    context_ = nullptr;
  }
  if (device_) {
    alcCloseDevice(device_);
    device_ = nullptr;
  }
}

}  // namespace engine
