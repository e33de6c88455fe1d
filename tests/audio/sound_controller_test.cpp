/*
 * Drives a SoundController through engine frames and reads the results back from the AudioSource
 * on the same object and from the shared audio device. The scene tests make an object, add
 * components, play clips and step time, because clips end and destruction takes hold as frames
 * pass. The pitch test needs no scene and runs without the fixture.
 */
#include "SoundFixture.h"
#include "audio/Pitch.h"
#include "audio/SoundController.h"

namespace Zellory {
namespace {

using engine::AudioDevice;
using engine::AudioSource;

class SoundControllerTest : public SoundFixture {
 protected:
  std::unique_ptr<engine::AudioClip> hum = Clip("hum", 1.0f);
  std::unique_ptr<engine::AudioClip> ding = Clip("ding", 0.2f);
};

TEST_F(SoundControllerTest, PlaysItsObjectsSourceLoopingOrOnceAndLaysOneShotsOnTop) {
  engine::SceneObject& object = Make("Wheel");
  AudioSource& source = object.AddComponent<AudioSource>();
  SoundController& c = object.AddComponent<SoundController>();
  EXPECT_EQ(SoundController::Instance(), &c);

  c.Play(hum.get(), true, 0.8f);
  EXPECT_EQ(source.clip(), hum.get());
  EXPECT_TRUE(source.loop());
  EXPECT_EQ(source.pitch(), 0.8f);
  c.PlaySound(ding.get());
  EXPECT_EQ(source.clip(), hum.get());
  // The ding counts as a second voice although the source still names the hum as its clip.
  EXPECT_EQ(AudioDevice::Current().playingCount(), 2u);
  // Two seconds outlast one pass of the hum (1 s at pitch 0.8 takes 1.25 s), so looping alone
  // keeps the source playing.
  RunFor(2);
  EXPECT_TRUE(source.isPlaying());
  c.Stop();
  EXPECT_FALSE(source.isPlaying());

  c.Play(ding.get());
  EXPECT_FALSE(source.loop());
  RunFor(0.25);
  EXPECT_FALSE(source.isPlaying());

  engine::Scene::Current().Destroy(object);
  Frame();
  EXPECT_EQ(SoundController::Instance(), nullptr);
}

TEST_F(SoundControllerTest, WithoutASourceOnItsObjectItAddsOneAndSaysSo) {
  engine::SceneObject& object = Make("Lonely");
  SoundController& c = object.AddComponent<SoundController>();
  c.PlaySound(ding.get(), 1.5f);
  AudioSource* added = object.GetComponent<AudioSource>();
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(added->isPlaying());
  EXPECT_EQ(AudioDevice::Current().RecentPlays(1).at(0).pitch, 1.5f);
  EXPECT_EQ(engine::Log::Recent(1).at(0).level, engine::LogLevel::Warning);
}

TEST(PitchTest, ValueStaysWithinTheRangeAndDefaultsToOne) {
  engine::Random::Seed(3);
  EXPECT_EQ(Pitch{}.Value(), 1);
  const Pitch range{0.9f, 1.1f};
  // Both start outside the range on the far side, so the first draw replaces them.
  float low = 2, high = 0;
  for (int k = 0; k < 200; ++k) {
    const float v = range.Value();
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_GE(low, 0.9f);
  EXPECT_LE(high, 1.1f);
  EXPECT_LT(low, 0.95f);
  EXPECT_GT(high, 1.05f);
}

}  // namespace
}  // namespace Zellory
