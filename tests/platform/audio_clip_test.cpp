/*
 * Checks when an audio clip holds its samples: made from a recipe on loading, dropped on
 * unloading, and made later when loading is deferred. The fixture puts a silent device in use that
 * notes forgotten clip ids in `forgotten`, while Recipe() counts its runs in `made`. Without
 * Defer() a load is finished when LoadAudioData() returns. After Defer() the jobs wait until
 * RunSlice(), RunQueued() or the worker thread takes them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "../support/EngineFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"

namespace {

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioLoader;
using State = AudioClip::LoadState;

// The silent device, noting every clip it is told to forget.
class ForgettingDevice : public engine::NullAudioDevice {
 public:
  // Points at the fixture's list. It has to be set before the device is put in use, because
  // ClipForgotten() writes through it without a check.
  std::vector<std::uint32_t>* forgotten = nullptr;

 protected:
  void ClipForgotten(std::uint32_t clipId) override {
    forgotten->push_back(clipId);
    NullAudioDevice::ClipForgotten(clipId);
  }
};

class AudioClipLoadTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto device = std::make_unique<ForgettingDevice>();
    device->forgotten = &forgotten;
    AudioDevice::Use(std::move(device));
  }
  // The loader is reset first, then the device is taken out of use while `forgotten`, into which
  // it writes, still exists.
  void TearDown() override {
    AudioLoader::Reset();
    AudioDevice::Use(nullptr);
    EngineTest::TearDown();
  }
  // Half a second at half the usual rate; counts how often it is made.
  AudioClip::Recipe Recipe() {
    // The recipe captures the fixture, so it must not run after the test object is gone.
    return [this] {
      ++made;
      return AudioClip::Sound{std::vector<float>(11025, 0.5f), AudioClip::sampleRate / 2};
    };
  }

  std::vector<std::uint32_t> forgotten;
  int made = 0;
};

TEST_F(AudioClipLoadTest, AClipFromARecipeHoldsItsSamplesOnlyBetweenLoadingAndUnloading) {
  AudioClip clip("track", Recipe());
  EXPECT_EQ(clip.loadState(), State::Unloaded);
  EXPECT_EQ(clip.sampleCount(), 0u);
  EXPECT_EQ(made, 0);

  EXPECT_TRUE(clip.LoadAudioData());
  EXPECT_EQ(clip.loadState(), State::Loaded);
  EXPECT_EQ(clip.sampleCount(), 11025u);
  EXPECT_EQ(clip.rate(), 22050);
  EXPECT_FLOAT_EQ(clip.duration(), 0.5f);
  // Two bytes a sample, 22050 in all, although the recipe returned four-byte floats. Storing them
  // in the narrower form rounds them, which is why the peak below is compared with a tolerance.
  EXPECT_EQ(clip.memorySize(), 11025u * 2);
  EXPECT_TRUE(clip.LoadAudioData());
  EXPECT_EQ(made, 1) << "a loaded clip is not made again";

  EXPECT_TRUE(clip.UnloadAudioData());
  EXPECT_EQ(clip.loadState(), State::Unloaded);
  EXPECT_EQ(clip.sampleCount(), 0u);
  EXPECT_EQ(clip.memorySize(), 0u);
  EXPECT_EQ(forgotten, std::vector<std::uint32_t>{clip.id()});

  // Unloading threw the samples away, so this load has to run the recipe a second time.
  clip.LoadAudioData();
  EXPECT_EQ(made, 2);
  EXPECT_NEAR(clip.peak(), 0.5f, 1e-4f);
}

TEST_F(AudioClipLoadTest, AClipMadeFromSamplesKeepsThem) {
  AudioClip clip("beep", std::vector<std::int16_t>(100, 7));
  EXPECT_TRUE(clip.ready());
  EXPECT_TRUE(clip.LoadAudioData());
  // There is no recipe to bring these samples back, so unloading is refused: it returns false,
  // keeps the 100 samples and tells the device nothing.
  EXPECT_FALSE(clip.UnloadAudioData());
  EXPECT_EQ(clip.sampleCount(), 100u);
  EXPECT_TRUE(forgotten.empty());
}

TEST_F(AudioClipLoadTest, UnloadingEndsTheClipsSoundsAndADestroyedClipIsForgottenToo) {
  AudioClip clip("track", Recipe());
  clip.LoadAudioData();
  engine::AudioSource& source = Make("Music").AddComponent<engine::AudioSource>();
  source.clip(&clip);
  // The sound lasts half a second and loops, so it cannot end by itself within the two frames; if
  // it stops, the unloading stopped it.
  source.loop(true);
  source.Play();
  Frames(2);
  ASSERT_TRUE(source.isPlaying());
  clip.UnloadAudioData();
  EXPECT_FALSE(source.isPlaying());

  std::uint32_t id = 0;
  {
    // This clip is never loaded, yet its destructor still has the device forget it. The id is
    // copied out because the clip is gone by the time of the check.
    AudioClip gone("gone", Recipe());
    id = gone.id();
  }
  EXPECT_EQ(forgotten.back(), id);
}

// Where there are no threads the frame thread runs waiting jobs a slice at a time, oldest first, and
// a clip made in slices is ready only after its last one.
TEST_F(AudioClipLoadTest, DeferredClipsAreMadeASliceAtATimeInTheOrderAskedFor) {
  AudioLoader::Defer();
  int sliced = 0;
  AudioClip first("first", AudioClip::SlicedRecipe([&sliced] {
                    // The countdown lives in the mutable closure, so a newly built slicer starts
                    // from its own 3: two calls give nullopt, the third gives the sound.
                    return AudioClip::Slices([&sliced, left = 3]() mutable -> std::optional<AudioClip::Sound> {
                      ++sliced;
                      if (--left > 0) return std::nullopt;
                      return AudioClip::Sound{std::vector<float>(441, 0.5f)};
                    });
                  }));
  AudioClip second("second", Recipe());
  first.LoadAudioData();
  second.LoadAudioData();
  for (int k = 1; k <= 3; ++k) {
    EXPECT_FALSE(first.ready()) << "before slice " << k;
    EXPECT_TRUE(AudioLoader::RunSlice());
    EXPECT_EQ(sliced, k);
    EXPECT_FALSE(second.ready()) << "the second waits for the first";
  }
  EXPECT_TRUE(first.ready());
  EXPECT_EQ(first.sampleCount(), 441u);
  // A plain recipe takes a single slice. After it the queue is empty and RunSlice() returns false.
  EXPECT_TRUE(AudioLoader::RunSlice());
  EXPECT_TRUE(second.ready());
  EXPECT_FALSE(AudioLoader::RunSlice());
  EXPECT_EQ(made, 1);
}

// A clip unloaded between two slices stops being made, and loaded again starts afresh.
TEST_F(AudioClipLoadTest, AClipUnloadedBetweenSlicesIsNotFinished) {
  AudioLoader::Defer();
  int started = 0, sliced = 0;
  AudioClip clip("track", AudioClip::SlicedRecipe([&started, &sliced] {
                   ++started;
                   return AudioClip::Slices([&sliced, left = 2]() mutable -> std::optional<AudioClip::Sound> {
                     ++sliced;
                     if (--left > 0) return std::nullopt;
                     return AudioClip::Sound{std::vector<float>(441, 0.5f)};
                   });
                 }));
  // The count is shared by all clips, so the test compares it with its starting value instead of
  // zero.
  const int pendingBefore = AudioClip::pendingCount();
  clip.LoadAudioData();
  EXPECT_TRUE(AudioLoader::RunSlice());
  clip.UnloadAudioData();
  // Unloading does not take the job out of the queue. One more RunSlice() finds it cancelled and
  // drops it, returning true without calling the slicer.
  EXPECT_TRUE(AudioLoader::RunSlice()) << "the job ends at its next slice";
  EXPECT_EQ(sliced, 1) << "without making more";
  EXPECT_FALSE(AudioLoader::RunSlice());
  EXPECT_EQ(clip.loadState(), State::Unloaded);
  EXPECT_EQ(AudioClip::pendingCount(), pendingBefore);
  clip.LoadAudioData();
  while (AudioLoader::RunSlice()) {
  }
  EXPECT_TRUE(clip.ready());
  EXPECT_EQ(started, 2);
  // One slice from the abandoned attempt and two from the fresh one. The second load built a new
  // slicer, so its countdown began at 2 again.
  EXPECT_EQ(sliced, 3);
  EXPECT_EQ(AudioClip::pendingCount(), pendingBefore);
}

TEST_F(AudioClipLoadTest, AClipUnloadedWhileItIsBeingMadeStaysEmpty) {
  AudioLoader::Defer();
  const int pendingBefore = AudioClip::pendingCount();
  AudioClip clip("track", Recipe());
  clip.LoadAudioData();
  EXPECT_EQ(clip.loadState(), State::Loading);
  EXPECT_EQ(AudioClip::pendingCount(), pendingBefore + 1);
  clip.UnloadAudioData();
  // The pending count falls as soon as the clip is unloaded, while its job is still waiting in the
  // queue.
  EXPECT_EQ(AudioClip::pendingCount(), pendingBefore);
  AudioLoader::RunQueued();
  EXPECT_EQ(clip.loadState(), State::Unloaded);
  EXPECT_EQ(clip.memorySize(), 0u);
  EXPECT_EQ(made, 0) << "a cancelled load makes nothing";

  // Asked for again, before the worker ran the first request: made once.
  clip.LoadAudioData();
  clip.UnloadAudioData();
  clip.LoadAudioData();
  AudioLoader::RunQueued();
  EXPECT_TRUE(clip.ready());
  EXPECT_EQ(made, 1);
  EXPECT_EQ(AudioClip::pendingCount(), pendingBefore);

  // Unloaded while its recipe runs: what the recipe made is thrown away.
  AudioClip* self = nullptr;
  // The recipe needs the very clip it is passed to, so it goes through a pointer that is filled in
  // after construction and before RunQueued() runs the recipe.
  AudioClip dropped("dropped", [&self] {
    self->UnloadAudioData();
    return AudioClip::Sound{std::vector<float>(441, 0.1f)};
  });
  self = &dropped;
  dropped.LoadAudioData();
  AudioLoader::RunQueued();
  EXPECT_EQ(dropped.loadState(), State::Unloaded);
  EXPECT_EQ(dropped.memorySize(), 0u);
  EXPECT_EQ(AudioClip::pendingCount(), pendingBefore);
}

TEST_F(AudioClipLoadTest, TheWorkerMakesSamplesOffTheCallingThreadAndOutlivesTheClipsItWasAskedFor) {
  AudioLoader::Defer();
  auto gone = std::make_unique<AudioClip>("gone", Recipe());
  gone->LoadAudioData();
  // The clip is destroyed while its job is still queued. The job must notice this and neither
  // touch the clip nor run the recipe.
  gone.reset();
  std::thread::id maker;
  AudioClip clip("track", [&maker] {
    maker = std::this_thread::get_id();
    return AudioClip::Sound{std::vector<float>(441, 0.1f)};
  });
  clip.LoadAudioData();
  EXPECT_EQ(clip.loadState(), State::Loading) << "nothing is made before the worker starts";
  AudioLoader::StartWorker();
  // The deadline turns a worker that never delivers into a failed check instead of a test that
  // hangs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!clip.ready() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(clip.ready());
  EXPECT_EQ(clip.sampleCount(), 441u);
  // The worker writes `maker` before the clip becomes ready, and it is read here after ready() has
  // returned true.
  EXPECT_NE(maker, std::this_thread::get_id());
  EXPECT_EQ(made, 0) << "the destroyed clip's job made nothing";
}

}  // namespace
