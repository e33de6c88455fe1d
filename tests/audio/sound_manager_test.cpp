/*
 * Exercises SoundManager on a stepped clock: a pool of sources for effects, one source for music,
 * and two stored on/off settings that fade the gains of their mixer groups. Results are read from
 * the pool, the mixer, the preferences and the device's record of plays. The manager picks its
 * opening track in the first frame after it is made, so tests set the music list before that
 * frame. The track tests at the end also hold back loading, to see what happens between asking for
 * a track and having its samples.
 */
#include <algorithm>
#include <set>

#include "../support/AllocationCounter.h"
#include "SoundFixture.h"
#include "audio/AudioType.h"

namespace Zellory {
namespace {

using engine::AudioDevice;
using engine::AudioSource;

class SoundManagerTest : public SoundFixture {
 protected:
  std::unique_ptr<engine::AudioClip> pop = Clip("pop", 0.3f);
  std::unique_ptr<engine::AudioClip> tune = Clip("tune", 2.0f);
};

TEST_F(SoundManagerTest, ThePoolGrowsToThePeakOfSimultaneousEffectsAndReusesIdleSources) {
  SoundManager& m = Manager();
  EXPECT_EQ(SoundManager::Instance(), &m);
  EXPECT_TRUE(m.Sources().empty());
  // No time passes between the calls, so no effect can end and free its source; eleven plays need
  // eleven sources.
  for (int k = 0; k < 11; ++k) m.PlaySfx(pop.get());
  EXPECT_EQ(m.Sources().size(), 11u);
  for (AudioSource* s : m.Sources()) {
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->output(), m.sfxOutput);
    EXPECT_FALSE(s->playOnAwake());
  }
  // Longer than the 0.3 s clip, so the whole pool is idle again and the next eleven plays must fit
  // in it.
  RunFor(0.35);
  for (int k = 0; k < 11; ++k) m.PlaySfx(pop.get());
  EXPECT_EQ(m.Sources().size(), 11u);
  RunFor(0.35);

  // One at a time, the first idle source takes every effect.
  for (int k = 0; k < 5; ++k) {
    m.PlaySfx(pop.get(), 1.25f);
    // While the effect sounds on source 0, the first idle one is source 1. That shows where the
    // effect went, and asking doesn't grow the pool as long as an idle source exists.
    EXPECT_EQ(m.GetFreeSource(), m.Sources()[1]);
    RunFor(0.35);
  }
  EXPECT_EQ(m.Sources().size(), 11u);
  EXPECT_EQ(m.Sources()[0]->pitch(), 1.25f);
  EXPECT_EQ(AudioDevice::Current().RecentPlays(1).at(0).pitch, 1.25f);
}

TEST_F(SoundManagerTest, AnEffectStartsOnTheFirstSourceThatIsNotPlaying) {
  SoundManager& m = Manager();
  m.CreateSources(3);
  auto longer = Clip("longer", 1.0f);
  m.PlaySfx(longer.get());
  m.PlaySfx(pop.get());
  // With no time between them, the three plays take sources 0, 1 and 2 in order, which puts the
  // short clip in the middle.
  m.PlaySfx(longer.get());
  RunFor(0.4);  // the middle one has ended
  EXPECT_EQ(m.GetFreeSource(), m.Sources()[1]);
  m.PlaySfx(pop.get());
  EXPECT_EQ(m.Sources()[1]->clip(), pop.get());
  AudioSource* added = m.GetFreeSource();  // every one busy: a new one joins the pool
  EXPECT_EQ(m.Sources().size(), 4u);
  EXPECT_EQ(added, m.Sources().back());
}

TEST_F(SoundManagerTest, PlayingEffectsOnceThePoolHasGrownAllocatesNothing) {
  SoundManager& m = Manager();
  // Grows the pool to six before the count is taken, so that the allocations of growing are left
  // out of the measurement.
  for (int k = 0; k < 6; ++k) m.PlaySfx(pop.get());
  RunFor(0.35);
  const std::size_t before = AllocationCounter::count();
  for (int round = 0; round < 4; ++round) {
    // Six at once is exactly the size of the pool, and the wait after each round frees them all; a
    // seventh, or a shorter wait, would create a source and allocate.
    for (int k = 0; k < 6; ++k) m.PlaySfx(pop.get());
    RunFor(0.35);
  }
  EXPECT_EQ(AllocationCounter::count() - before, 0u);
  EXPECT_EQ(m.Sources().size(), 6u);
}

TEST_F(SoundManagerTest, MutingEffectsFadesTheirGroupOutWhileTheyKeepPlayingAndUnmutingBringsThemBack) {
  SoundManager& m = Manager();
  // Lets the manager start and apply the stored settings before the test changes them.
  Frame();
  auto longer = Clip("longer", 3.0f);
  m.PlaySfx(longer.get());
  AudioSource& playing = *m.Sources()[0];
  int changes = 0;
  SoundManager::OnSoundsChange.Add(this, [&] { ++changes; });

  m.SfxOn(false);
  EXPECT_EQ(changes, 1);
  // The default passed here is 1, so reading 0 proves that the setting was written.
  EXPECT_EQ(engine::Preferences::GetInt("SfxOn", 1), 0);
  RunFor(0.25);
  // The fade takes half a second, so the gain is near one half after 0.25 s. A frame of 1/60 s
  // moves it by about 0.033, which the tolerance covers.
  EXPECT_NEAR(Gain("Sfx"), 0.5f, 0.04f);
  RunFor(0.3);
  // By now 0.55 s have passed, just over the length of the fade, so the gain must be exactly 0 and
  // not merely close.
  EXPECT_EQ(Gain("Sfx"), 0);
  EXPECT_EQ(Gain("Music"), 1);
  EXPECT_TRUE(playing.isPlaying());
  EXPECT_EQ(playing.EffectiveGain(), 0);
  m.PlaySfx(pop.get());  // still played, silently
  // The muted long effect still occupies its source, so the new one needs a second.
  EXPECT_EQ(m.Sources().size(), 2u);
  EXPECT_EQ(AudioDevice::Current().RecentPlays(1).at(0).clip, "pop");

  m.SfxOn(true);
  RunFor(0.55);
  EXPECT_EQ(Gain("Sfx"), 1);
  EXPECT_TRUE(playing.isPlaying());
  EXPECT_EQ(playing.EffectiveGain(), 1);
  EXPECT_EQ(changes, 2);
}

TEST_F(SoundManagerTest, TwoPressesOfTheMusicMuteReturnToTheStartAndRaiseTheChangeTwice) {
  SoundManager& m = Manager();
  m.music = {tune.get()};
  // Gets the start of the manager out of the way, so that the presses below act on settled gains
  // and the counters see nothing but them.
  RunFor(0.6);
  int music = 0, sounds = 0;
  SoundManager::OnMusicChange.Add(this, [&] { ++music; });
  SoundManager::OnSoundsChange.Add(this, [&] { ++sounds; });

  m.MuteAudio(AudioType::MUSIC);
  EXPECT_FALSE(SoundManager::MusicOn());
  EXPECT_EQ(music, 1);
  RunFor(0.6);
  EXPECT_EQ(Gain("Music"), 0);
  // Muting works on the group's gain and doesn't stop the source, so the track runs on silently
  // and is heard again from wherever it has got to.
  EXPECT_TRUE(m.musicSource->isPlaying());

  m.MuteAudio(AudioType::MUSIC);
  EXPECT_EQ(music, 2);
  RunFor(0.6);
  EXPECT_TRUE(SoundManager::MusicOn());
  // With a default of -1, a result of 1 can come only from a stored value, not from a missing key.
  EXPECT_EQ(engine::Preferences::GetInt("MusicOn", -1), 1);
  EXPECT_EQ(Gain("Music"), 1);
  EXPECT_EQ(Gain("Sfx"), 1);
  EXPECT_EQ(sounds, 0);

  m.MuteAudio(AudioType::SOUNDS);
  EXPECT_FALSE(SoundManager::SfxOn());
  EXPECT_TRUE(SoundManager::MusicOn());
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(music, 2);
}

TEST_F(SoundManagerTest, AFreshInstallHasBothOnAndAnyStoredValueOtherThanOneIsOff) {
  EXPECT_TRUE(SoundManager::SfxOn());
  EXPECT_TRUE(SoundManager::MusicOn());
  // Reading the settings above must not write the default back: the keys stay absent until a
  // setting is changed.
  EXPECT_FALSE(engine::Preferences::HasKey("SfxOn"));
  EXPECT_FALSE(engine::Preferences::HasKey("MusicOn"));
  struct Case {
    int stored;
    bool on;
  };
  // The getters read the stored value at each call, without a manager. Exactly 1 means on; 2 and
  // -1 are off although they are not zero.
  for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    engine::Preferences::SetInt("SfxOn", c.stored);
    engine::Preferences::SetInt("MusicOn", c.stored);
    EXPECT_EQ(SoundManager::SfxOn(), c.on) << c.stored;
    EXPECT_EQ(SoundManager::MusicOn(), c.on) << c.stored;
  }
}

TEST_F(SoundManagerTest, AtStartTheStoredSettingsAreAppliedAndARandomTrackLoops) {
  // Stored before the manager exists, since this is the state it has to pick up when it starts.
  engine::Preferences::SetInt("SfxOn", 0);
  auto other = Clip("other", 2.0f);
  SoundManager& m = Manager();
  // The list must be filled before the frame below, in which the track is chosen.
  m.music = {tune.get(), other.get()};
  Frame();
  const auto plays = AudioDevice::Current().RecentPlays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_TRUE(plays[0].clip == "tune" || plays[0].clip == "other");
  EXPECT_TRUE(plays[0].loop);
  EXPECT_EQ(plays[0].group, engine::AudioMixer::Current().FindGroup("Music"));
  EXPECT_EQ(plays[0].pitch, 1);
  RunFor(0.55);
  EXPECT_EQ(Gain("Sfx"), 0);
  EXPECT_EQ(Gain("Music"), 1);
  // Longer than either two-second clip, so the music can still be playing only because it loops.
  RunFor(3);
  EXPECT_TRUE(m.musicSource->isPlaying());
}

TEST_F(SoundManagerTest, EveryTrackCanComeUpAtStart) {
  auto other = Clip("other", 2.0f);
  std::set<std::string> seen;
  // Stops as soon as both tracks have come up. If both are equally likely, 24 starts giving the
  // same one have a chance of about 1 in 8 million.
  for (int run = 0; run < 24 && seen.size() < 2; ++run) {
    SoundManager& m = Manager();
    m.music = {tune.get(), other.get()};
    Frame();
    seen.insert(AudioDevice::Current().RecentPlays(1).at(0).clip);
    // The old manager has to be gone before the next pass makes another; the frame completes its
    // destruction.
    engine::Scene::Current().Destroy(m.gameObject());
    Frame();
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SoundManagerTest, PlayMusicReplacesTheTrackAndStopMusicEndsIt) {
  SoundManager& m = Manager();
  Frame();
  auto other = Clip("other", 2.0f);
  SoundManager::PlayMusic(tune.get());
  RunFor(1);
  SoundManager::PlayMusic(other.get(), 0.5f);
  EXPECT_EQ(m.musicSource->clip(), other.get());
  EXPECT_EQ(m.musicSource->pitch(), 0.5f);
  // One voice, not two: the new track takes over the music source instead of sounding over the old
  // one.
  EXPECT_EQ(AudioDevice::Current().playingCount(), 1u);
  m.StopMusic();
  EXPECT_FALSE(m.musicSource->isPlaying());
}

TEST_F(SoundManagerTest, WithoutAManagerMusicIsLoggedAndSkipped) {
  SoundManager& m = Manager();
  engine::Scene::Current().Destroy(m.gameObject());
  Frame();
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  SoundManager::PlayMusic(tune.get());
  EXPECT_EQ(engine::Log::Recent(1).at(0).level, engine::LogLevel::Warning);
  EXPECT_EQ(AudioDevice::Current().playCount(), 0u);
}

TEST_F(SoundManagerTest, AMusicSourceFromTheSceneIsUsedAsItIs) {
  engine::SceneObject& object = Make("SoundManager");
  AudioSource* own = nullptr;
  SoundManager* m = nullptr;
  {
    // Within this scope the manager can be handed its source before it sets itself up. The count
    // of two components afterwards shows that it added no source of its own.
    engine::Scene::Build build(engine::Scene::Current());
    own = &object.AddComponent<AudioSource>();
    m = &object.AddComponent<SoundManager>();
    m->musicSource = own;
  }
  EXPECT_EQ(object.componentCount(), 2u);
  m->music = {tune.get()};
  Frame();
  EXPECT_EQ(own->clip(), tune.get());
  EXPECT_FALSE(own->loop());  // looping is the scene's choice
}

class MusicTrackTest : public SoundFixture {
 protected:
  using State = engine::AudioClip::LoadState;
  // Filled by a lambda called on the spot, because an initializer list would have to copy the
  // unique pointers.
  std::vector<std::unique_ptr<engine::AudioClip>> tracks = [] {
    std::vector<std::unique_ptr<engine::AudioClip>> t;
    for (const char* name : {"music1", "music2", "music3"}) t.push_back(Track(name, 2.0f));
    return t;
  }();

  // Lends the manager raw pointers to the fixture's tracks, which stay owned here. No track has
  // been chosen on return; that takes a frame.
  SoundManager& ManagerWithTracks() {
    SoundManager& m = Manager();
    for (const auto& t : tracks) m.music.push_back(t.get());
    return m;
  }
  // Lists the tracks that are loading, loaded or still hold memory, in the order of the fixture. A
  // load that is merely queued counts too, so the result also shows what has been asked for.
  std::vector<const engine::AudioClip*> Loaded() const {
    std::vector<const engine::AudioClip*> out;
    for (const auto& t : tracks)
      if (t->loadState() != State::Unloaded || t->memorySize() > 0) out.push_back(t.get());
    return out;
  }
};

TEST_F(MusicTrackTest, OnlyTheTrackThatPlaysHoldsItsSamples) {
  // From here on, loads wait until RunQueued is called, which lets the test decide when a track
  // becomes ready.
  engine::AudioLoader::Defer();
  EXPECT_TRUE(Loaded().empty());
  SoundManager& m = ManagerWithTracks();
  Frame();
  engine::AudioLoader::RunQueued();
  // The samples are there after the queue has run, but the manager starts the source in a frame.
  Frame();
  const engine::AudioClip* first = m.musicSource->clip();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Loaded(), std::vector<const engine::AudioClip*>{first});
  EXPECT_TRUE(m.musicSource->isPlaying());

  // The opening track is random, so the replacement is chosen as one that is certain to differ
  // from it.
  const engine::AudioClip* next = first == tracks[0].get() ? tracks[1].get() : tracks[0].get();
  SoundManager::PlayMusic(next);
  engine::AudioLoader::RunQueued();
  Frame();
  EXPECT_EQ(Loaded(), std::vector<const engine::AudioClip*>{next});
  EXPECT_EQ(first->memorySize(), 0u);
  EXPECT_TRUE(m.musicSource->isPlaying());
  EXPECT_EQ(AudioDevice::Current().playingCount(), 1u);

  SoundManager::PlayMusic(next);  // the same track again stays loaded
  EXPECT_EQ(Loaded(), std::vector<const engine::AudioClip*>{next});
  EXPECT_TRUE(m.musicSource->isPlaying());
}

// Made on the frame thread, a track is kept once made: changing back to it costs no second pause.
TEST_F(MusicTrackTest, TracksMadeOnTheFrameThreadAreKept) {
  SoundManager& m = ManagerWithTracks();
  Frame();
  const engine::AudioClip* first = m.musicSource->clip();
  ASSERT_NE(first, nullptr);
  const engine::AudioClip* next = first == tracks[0].get() ? tracks[1].get() : tracks[0].get();
  // Loading isn't deferred in this test, so the track is ready and playing when the call returns,
  // with no frame in between.
  SoundManager::PlayMusic(next);
  EXPECT_TRUE(first->ready());
  EXPECT_TRUE(next->ready());
  EXPECT_TRUE(m.musicSource->isPlaying());
  EXPECT_EQ(m.musicSource->clip(), next);
}

TEST_F(MusicTrackTest, TheMusicStartsAsSoonAsItsTrackIsReady) {
  engine::AudioLoader::Defer();
  SoundManager& m = ManagerWithTracks();
  Frame();
  const engine::AudioClip* chosen = m.musicSource->clip();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->loadState(), State::Loading);
  RunFor(0.5);
  EXPECT_FALSE(m.musicSource->isPlaying());
  // Taken while the manager is still waiting, so that the count afterwards shows exactly one
  // start, with no extra play when the samples arrive.
  const std::uint64_t asked = AudioDevice::Current().playCount();

  engine::AudioLoader::RunQueued();
  Frame();
  EXPECT_TRUE(m.musicSource->isPlaying());
  EXPECT_EQ(AudioDevice::Current().playCount(), asked + 1);
  const engine::AudioPlay started = AudioDevice::Current().RecentPlays(1).at(0);
  EXPECT_EQ(started.clip, chosen->name());
  EXPECT_TRUE(started.loop);

  // A track replaced before it was ready is never made; its successor starts when it is.
  const engine::AudioClip* second = chosen == tracks[0].get() ? tracks[1].get() : tracks[0].get();
  // Differs from both others: if the chosen track is the third of the list, the second variable
  // holds the first and this one the middle; otherwise this is the third of the list.
  const engine::AudioClip* third = chosen == tracks[2].get() ? tracks[1].get() : tracks[2].get();
  SoundManager::PlayMusic(second);
  SoundManager::PlayMusic(third);
  // The queue hasn't run yet, so the last track is listed as loading, while the one it replaced
  // has already been withdrawn.
  EXPECT_EQ(Loaded(), std::vector<const engine::AudioClip*>{third});
  EXPECT_FALSE(m.musicSource->isPlaying());
  engine::AudioLoader::RunQueued();
  Frame();
  EXPECT_TRUE(m.musicSource->isPlaying());
  EXPECT_EQ(AudioDevice::Current().RecentPlays(1).at(0).clip, third->name());
  EXPECT_EQ(second->loadState(), State::Unloaded);
}

}  // namespace
}  // namespace Zellory
