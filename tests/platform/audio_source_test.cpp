/*
 * Plays clips through audio sources without a sound card, so a sound ends by game time, which the
 * tests advance in whole frames. A source starts its sounds on the current device, and the tests
 * check both sides: what the source says of itself, and the device's count and record of plays.
 * The device, the mixer and the loader are shared by the process, so SetUp replaces the first and
 * resets the second, and TearDown resets the loader. Timed checks look a little before and a
 * little after the expected end, since time moves in frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../support/AllocationCounter.h"
#include "../support/EngineFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLoader.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameTime.h"

namespace {

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioMixer;
using engine::AudioSource;
using engine::GameTime;

// Makes a clip of constant samples at 44100 a second, so 0.5 s gives 22050 of them. A fraction of
// a sample is cut off.
std::unique_ptr<AudioClip> Clip(const std::string& name, float seconds) {
  return std::make_unique<AudioClip>(name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 44100), 1000));
}

class AudioSourceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    AudioDevice::Use(nullptr);
    AudioMixer::Current().Reset();
  }
  void TearDown() override {
    engine::AudioLoader::Reset();
    EngineTest::TearDown();
  }
  AudioSource& Source(const std::string& name = "Speaker") { return Make(name).AddComponent<AudioSource>(); }
  // Whole frames until `seconds` of game time have passed.
  void RunFor(double seconds) {
    // The small allowance lets a time that rounding left a hair short count as reached, instead of
    // running one more frame.
    const double end = GameTime::time() + seconds - 1e-9;
    while (GameTime::time() < end) Frames(1);
  }
  static AudioDevice& device() { return AudioDevice::Current(); }

  std::unique_ptr<AudioClip> half = Clip("half", 0.5f);
};

TEST_F(AudioSourceTest, WithoutASoundCardASoundLastsItsClipLengthOverItsPitch) {
  struct Case {
    float pitch;
    double seconds;
  };
  // The length is divided by the pitch: 0.5 / 2 = 0.25 s and 0.5 / 0.5 = 1 s. Each case is checked
  // 0.05 s before that time and about 0.05 s after it.
  for (const Case c : {Case{1, 0.5}, Case{2, 0.25}, Case{0.5f, 1.0}}) {
    SCOPED_TRACE(c.pitch);
    AudioSource& s = Source();
    s.clip(half.get());
    s.pitch(c.pitch);
    s.Play();
    RunFor(c.seconds - 0.05);
    EXPECT_TRUE(s.isPlaying());
    RunFor(0.1);
    EXPECT_FALSE(s.isPlaying());
  }
}

TEST_F(AudioSourceTest, PlayRestartsTheClipFromItsBeginning) {
  AudioSource& s = Source();
  s.clip(half.get());
  s.Play();
  RunFor(0.4);
  s.Play();
  // By now 0.8 s have passed since the first Play, more than the clip's 0.5 s, so it still sounds
  // only because the second Play began again. A count of one shows that the first sound was
  // replaced and not layered.
  RunFor(0.4);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(device().playingCount(), 1u);
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedOrUntilTheEndOfThePassWhenLoopingEnds) {
  AudioSource& s = Source();
  s.clip(half.get());
  s.loop(true);
  s.Play();
  RunFor(1.6);
  EXPECT_TRUE(s.isPlaying());
  s.loop(false);  // 0.1 s into the fourth pass: 0.4 s are left
  // The first check falls inside the 0.4 s that are left, and the second, at 0.45 s, falls after
  // them.
  RunFor(0.35);
  EXPECT_TRUE(s.isPlaying());
  RunFor(0.1);
  EXPECT_FALSE(s.isPlaying());

  s.loop(true);
  s.Play();
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, AChangeOfPitchWhilePlayingKeepsThePlaceInTheClip) {
  AudioSource& s = Source();
  s.clip(half.get());
  s.Play();
  RunFor(0.25);
  s.pitch(0.5f);  // the second half now takes 0.5 s
  // Checked 0.45 s and then 0.55 s after the change. A clip that had started over at the new pitch
  // would last 1 s and fail the second check.
  RunFor(0.45);
  EXPECT_TRUE(s.isPlaying());
  RunFor(0.1);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayOnTopWithoutTakingTheClipAndStopEndsThemAll) {
  auto blip = Clip("blip", 0.2f);
  AudioSource& s = Source();
  s.clip(half.get());
  s.Play();
  for (int k = 0; k < 12; ++k) s.PlayOneShot(blip.get());  // more than a source keeps: the oldest give way
  EXPECT_EQ(s.clip(), half.get());
  // One sound for the clip and up to eight one-shots, out of the twelve asked for.
  EXPECT_LE(device().playingCount(), 9u);
  EXPECT_GE(device().playingCount(), 2u);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(device().playingCount(), 0u);

  s.PlayOneShot(blip.get());
  EXPECT_TRUE(s.isPlaying());  // a one-shot alone counts as playing
  // Longer than the 0.2 s of the one-shot.
  RunFor(0.25);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DeactivationStopsTheSourceAndPlayOnAwakePlaysOnActivation) {
  AudioSource& s = Source();
  s.clip(half.get());
  s.Play();
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  // Activation does not bring back the sound that deactivation ended.
  s.gameObject().SetActive(true);
  EXPECT_FALSE(s.isPlaying());  // off by default
  // The flag takes effect on activation, so the object is switched off and on again after it is
  // set.
  s.playOnAwake(true);
  s.gameObject().SetActive(false);
  s.gameObject().SetActive(true);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, EveryStartIsRecordedWithClipPitchTimeAndGroupNewestLast) {
  AudioMixer::Group* sfx = AudioMixer::Current().FindGroup("Sfx");
  AudioSource& s = Source();
  s.output(sfx);
  s.clip(half.get());
  // Moves the clock on first, so that a time left at zero in the record would not match.
  RunFor(0.5);
  s.pitch(1.5f);
  s.Play();
  s.clip(nullptr);
  s.Play();  // nothing to play: not recorded
  const auto plays = device().RecentPlays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].clip, "half");
  EXPECT_EQ(plays[0].pitch, 1.5f);
  EXPECT_NEAR(plays[0].time, GameTime::time(), 1e-9);
  EXPECT_EQ(plays[0].group, sfx);
  EXPECT_FALSE(plays[0].loop);

  auto other = Clip("other", 0.1f);
  // With the single Play before them, 300 one-shots make 301 starts. Only the last, k == 299, uses
  // the other clip, which lets the checks below tell the newest entry from the rest. The count
  // goes on rising while the record keeps no more than recordCapacity entries.
  for (int k = 0; k < 300; ++k) s.PlayOneShot(k == 299 ? other.get() : half.get());
  EXPECT_EQ(device().playCount(), 301u);
  const auto kept = device().RecentPlays();
  EXPECT_EQ(kept.size(), AudioDevice::recordCapacity);
  EXPECT_EQ(kept.back().clip, "other");
  // The last two starts come in order: k = 298 with half, then k = 299 with other.
  EXPECT_EQ(device().RecentPlays(2).front().clip, "half");
  device().ClearRecord();
  EXPECT_TRUE(device().RecentPlays().empty());
}

TEST_F(AudioSourceTest, LoudnessIsVolumeTimesTheGainsUpToTheMaster) {
  AudioMixer& mixer = AudioMixer::Current();
  AudioSource& s = Source();
  s.volume(0.5f);
  EXPECT_FLOAT_EQ(s.EffectiveGain(), 0.5f);  // no group: volume alone
  s.output(mixer.FindGroup("Music"));
  mixer.SetGain(*mixer.FindGroup("Music"), 0.5f);
  mixer.SetGain(mixer.master(), 0.8f);
  // Volume 0.5 * Music 0.5 * master 0.8 = 0.2.
  EXPECT_FLOAT_EQ(s.EffectiveGain(), 0.2f);
}

TEST_F(AudioSourceTest, DestroyingASourceEndsItsSound) {
  const std::size_t before = AudioSource::Count();
  AudioSource& s = Source();
  EXPECT_EQ(AudioSource::Count(), before + 1);
  s.clip(half.get());
  // A looping sound would not end by itself, so its end must come from the destruction.
  s.loop(true);
  s.Play();
  scene().Destroy(s.gameObject());
  // Destruction waits for the end of a frame, so one has to run before the counts are read.
  Frames(1);
  EXPECT_EQ(AudioSource::Count(), before);
  EXPECT_EQ(device().playingCount(), 0u);
}

TEST_F(AudioSourceTest, AHandleFromAnEarlierDeviceNeverReachesTheSoundsOfTheNextOne) {
  AudioSource& first = Source("First");
  AudioSource& second = Source("Second");
  first.clip(half.get());
  second.clip(half.get());
  first.Play();
  // first now holds a handle from the replaced device. The sound that second starts could have the
  // same place in the new one, so first's Stop and pitch must not act on it.
  AudioDevice::Use(nullptr);
  EXPECT_FALSE(first.isPlaying());  // the sounds of the old device are gone
  second.Play();
  first.Stop();
  first.pitch(3);
  EXPECT_TRUE(second.isPlaying());
  // At a pitch of 3 the clip would last about 0.17 s, so a sound that is still heard after 0.45 s
  // shows that second kept its own pitch.
  RunFor(0.45);
  EXPECT_TRUE(second.isPlaying());
}

TEST_F(AudioSourceTest, AnEmptyClipEndsAtOnce) {
  AudioClip empty("empty", std::vector<std::int16_t>{});
  AudioSource& s = Source();
  s.clip(&empty);
  // Looping makes this the harder case: a pass of no length must not repeat for ever.
  s.loop(true);
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(empty.duration(), 0);
}

TEST_F(AudioSourceTest, ReplayingSoundsInSteadyPlayAllocatesNothing) {
  std::vector<AudioSource*> sources;
  for (int k = 0; k < 4; ++k) {
    sources.push_back(&Source("S" + std::to_string(k)));
    sources.back()->clip(half.get());
  }
  auto cycle = [&] {
    for (AudioSource* s : sources) {
      s->Play();
      s->PlayOneShot(half.get());
    }
    // Longer than the 0.5 s clip, so all eight sounds of a cycle have ended before the next cycle
    // starts.
    RunFor(0.6);
  };
  // The first cycle may allocate while storage grows to its working size, so counting begins after
  // it.
  cycle();
  const std::size_t before = AllocationCounter::count();
  for (int k = 0; k < 5; ++k) cycle();
  EXPECT_EQ(AllocationCounter::count() - before, 0u);
}

TEST(AudioClipTest, FloatSamplesAreClampedAndRoundedToSixteenBits) {
  // Samples are scaled by 32767, and halves are rounded away from zero: 0.5 gives 16383.5, stored
  // as 16384. Values beyond 1 or -1 are clamped first, so 2 gives 32767 and -2 gives -32767, not
  // -32768.
  const std::vector<float> in{0, 0.5f, -0.5f, 1, -1, 2, -2};
  AudioClip clip("c", in);
  const std::vector<std::int16_t> expected{0, 16384, -16384, 32767, -32767, 32767, -32767};
  EXPECT_EQ(clip.samples(), expected);
  EXPECT_FLOAT_EQ(clip.peak(), 1);
  // The ids differ although both clips hold the same samples.
  EXPECT_NE(AudioClip("d", in).id(), clip.id());
  EXPECT_FLOAT_EQ(AudioClip("e", std::vector<std::int16_t>(22050)).duration(), 0.5f);
}

}  // namespace

namespace {

TEST_F(AudioSourceTest, SoundsWhoseClipsAreNotMadeYetAreSkippedButLoopingMusicStartsWhenItsClipIsReady) {
  // From here on loads wait in the queue, so the clips stay empty until RunQueued.
  engine::AudioLoader::Defer();
  const int pendingBefore = AudioClip::pendingCount();
  const AudioClip::Recipe second = [] { return AudioClip::Sound{std::vector<float>(44100, 0.25f)}; };
  AudioClip music("music", second), click("click", second);
  music.LoadAudioData();
  click.LoadAudioData();
  EXPECT_EQ(AudioClip::pendingCount(), pendingBefore + 2);
  EXPECT_EQ(music.sampleCount(), 0u);
  AudioSource& musicSource = Source("Music");
  musicSource.clip(&music);
  musicSource.loop(true);
  musicSource.Play();
  AudioSource& effects = Source("Effects");
  effects.PlayOneShot(&click);
  // A frame passes while both clips are pending. The looping source goes on waiting for its clip,
  // and the one-shot is dropped.
  Frames(1);
  EXPECT_FALSE(musicSource.isPlaying());
  EXPECT_FALSE(effects.isPlaying());

  engine::AudioLoader::RunQueued();
  EXPECT_EQ(AudioClip::pendingCount(), pendingBefore);
  EXPECT_EQ(music.sampleCount(), 44100u);
  // Gives the waiting source a frame in which to start.
  Frames(1);
  EXPECT_TRUE(musicSource.isPlaying()) << "the music waited for its clip";
  EXPECT_FALSE(effects.isPlaying()) << "an effect asked for too early is not played later";

  musicSource.Stop();
  AudioClip late("late", second);
  late.LoadAudioData();
  musicSource.clip(&late);
  musicSource.Play();
  // Stop must also end the wait for a clip, even though nothing is sounding yet.
  musicSource.Stop();
  engine::AudioLoader::RunQueued();
  Frames(1);
  EXPECT_FALSE(musicSource.isPlaying()) << "stopped music does not start when its clip comes";
}

}  // namespace
