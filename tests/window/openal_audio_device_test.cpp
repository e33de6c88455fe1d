/*
 * Follows the count of uploaded clips in the OpenAL device while a clip is loaded, played,
 * unloaded and loaded again, and while a second clip is destroyed. The test is skipped if no such
 * device opens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/window/OpenAlAudioDevice.h"

namespace {

using engine::AudioClip;
using engine::AudioDevice;

TEST(OpenAlAudioDevice, KeepsTheUploadOfAClipOnlyWhileTheClipHoldsItsSamples) {
  engine::Log::SetEcho(false);
  std::unique_ptr<AudioDevice> opened = engine::OpenAlAudioDevice::Open();
  auto* device = dynamic_cast<engine::OpenAlAudioDevice*>(opened.get());
  if (!device) GTEST_SKIP() << "no sound output (run with ALSOFT_DRIVERS=null)";
  // Ownership moves to AudioDevice here; the raw pointer taken before still refers to the same
  // device.
  AudioDevice::Use(std::move(opened));
  AudioClip track("track", [] { return AudioClip::Sound{std::vector<float>(22050, 0.1f), 22050}; });
  // Looping keeps the one-second track from ending by itself, so a voice that stops after the
  // unload was stopped by the unload.
  const engine::VoiceSettings looping{.loop = true};

  EXPECT_FALSE(device->Play(track, looping)) << "nothing to upload before the clip is loaded";
  EXPECT_EQ(device->uploadedClipCount(), 0u);
  track.LoadAudioData();
  const engine::AudioVoice voice = device->Play(track, looping);
  EXPECT_TRUE(device->IsPlaying(voice));
  EXPECT_EQ(device->uploadedClipCount(), 1u);

  track.UnloadAudioData();
  EXPECT_EQ(device->uploadedClipCount(), 0u);
  EXPECT_FALSE(device->IsPlaying(voice));

  track.LoadAudioData();
  EXPECT_TRUE(device->IsPlaying(device->Play(track, looping)));
  EXPECT_EQ(device->uploadedClipCount(), 1u);
  {
    const AudioClip beep("beep", std::vector<std::int16_t>(441, 100));
    device->Play(beep, {});
    EXPECT_EQ(device->uploadedClipCount(), 2u);
  }
  EXPECT_EQ(device->uploadedClipCount(), 1u) << "a destroyed clip is forgotten as well";
  AudioDevice::Use(nullptr);
}

}  // namespace
