/*
 * Checks the mixer's tree of groups, their gains and the snapshots that move them. The gain heard
 * from a group is the product of the gains from that group up to the master, and a transition
 * moves the groups its snapshot names as Update is given time. Each test has its own mixer, so no
 * gain carries over. The log is shared, so it is cleared before each test, and one test reads its
 * newest entry.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace {

using engine::AudioMixer;

class AudioMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  AudioMixer mixer;
  // Both references point into mixer, which must stay declared above them because members are
  // initialised in order. A new mixer must already hold these groups, as the pointers are
  // dereferenced unchecked.
  AudioMixer::Group& sfx = *mixer.FindGroup("Sfx");
  AudioMixer::Group& music = *mixer.FindGroup("Music");
};

TEST_F(AudioMixerTest, EffectsAndMusicHangBelowTheMasterAndMultiplyTheirGains) {
  EXPECT_EQ(sfx.parent(), &mixer.master());
  EXPECT_EQ(music.parent(), &mixer.master());
  AudioMixer::Group& voice = mixer.AddGroup("Voice", sfx);
  EXPECT_EQ(&mixer.AddGroup("Voice", music), &voice);  // an existing name is kept as it is
  mixer.SetGain(mixer.master(), 0.5f);
  mixer.SetGain(sfx, 0.5f);
  mixer.SetGain(voice, 0.8f);
  // Voice gets 0.8 * 0.5 * 0.5 = 0.2, while music has only the master above it and gets 1 * 0.5.
  EXPECT_FLOAT_EQ(voice.EffectiveGain(), 0.2f);
  EXPECT_FLOAT_EQ(music.EffectiveGain(), 0.5f);
  mixer.SetGain(sfx, -3);
  // A negative gain is raised to 0.
  EXPECT_EQ(sfx.gain(), 0);
}

TEST_F(AudioMixerTest, ATransitionRampsLinearlyOverItsTimeAndTouchesOnlyTheGroupsItNames) {
  const AudioMixer::Snapshot& muted = mixer.DefineSnapshot("SfxMuted", {{"Sfx", 0}});
  mixer.TransitionTo(muted, 0.5f);
  struct Step {
    float dt, sfxGain;
  };
  // Going from 1 to 0 in 0.5 s loses 0.25 in each 0.125 s. A step of no time changes nothing, and
  // a step after the end stays on the target.
  for (const Step& s : {Step{0, 1}, Step{0.125f, 0.75f}, Step{0.125f, 0.5f}, Step{0.25f, 0}, Step{1, 0}}) {
    mixer.Update(s.dt);
    EXPECT_NEAR(sfx.gain(), s.sfxGain, 1e-5f);
    EXPECT_EQ(music.gain(), 1);
  }
}

TEST_F(AudioMixerTest, ALaterTransitionStartsFromWhereTheGainHasGot) {
  const AudioMixer::Snapshot& muted = mixer.DefineSnapshot("SfxMuted", {{"Sfx", 0}});
  // muted is used after this definition, so defining a snapshot must leave references to earlier
  // ones valid.
  const AudioMixer::Snapshot& on = mixer.DefineSnapshot("SfxDefault", {{"Sfx", 1}});
  mixer.TransitionTo(muted, 0.5f);
  mixer.Update(0.25f);
  mixer.TransitionTo(on, 0.5f);
  // The fade had got to 0.5. The new ramp takes its full 0.5 s from there to 1, so half of it
  // gives 0.5 + 0.25 = 0.75.
  mixer.Update(0.25f);
  EXPECT_NEAR(sfx.gain(), 0.75f, 1e-5f);
  mixer.Update(0.25f);
  EXPECT_EQ(sfx.gain(), 1);
}

TEST_F(AudioMixerTest, ATransitionWithoutTimeAndSetGainApplyAtOnce) {
  const AudioMixer::Snapshot& quiet = mixer.DefineSnapshot("Quiet", {{"Sfx", 0.25f}, {"Music", 0.5f}});
  mixer.TransitionTo(quiet, 0);
  EXPECT_EQ(sfx.gain(), 0.25f);
  EXPECT_EQ(music.gain(), 0.5f);
  mixer.TransitionTo(mixer.DefineSnapshot("Loud", {{"Sfx", 1}}), 1);
  mixer.Update(0.5f);
  mixer.SetGain(sfx, 0.1f);  // ends the transition
  // If the transition were still running, this step would complete its one second and put the gain
  // at 1.
  mixer.Update(0.5f);
  EXPECT_EQ(sfx.gain(), 0.1f);
}

TEST_F(AudioMixerTest, EveryGainChangeIsCountedSoDevicesKnowWhenToRefresh) {
  const auto before = mixer.changes();
  mixer.Update(0.1f);
  EXPECT_EQ(mixer.changes(), before);  // nothing moving, nothing to refresh
  mixer.TransitionTo(mixer.DefineSnapshot("SfxMuted", {{"Sfx", 0}}), 0.2f);
  mixer.Update(0.1f);
  const auto moving = mixer.changes();
  EXPECT_GT(moving, before);
  mixer.Update(0.1f);
  mixer.Update(0.1f);
  EXPECT_EQ(mixer.changes(), moving + 1);  // the last step lands on the target, then it rests
}

TEST_F(AudioMixerTest, RedefiningASnapshotKeepsItsIdentityAndUnknownGroupsAreLoggedAndSkipped) {
  AudioMixer::Snapshot& first = mixer.DefineSnapshot("Duck", {{"Music", 0.3f}});
  // The gains are replaced in place, so 0.3 gives way to 0.6 in the object that first refers to.
  // The unknown group leaves a warning and no entry.
  AudioMixer::Snapshot& again = mixer.DefineSnapshot("Duck", {{"Music", 0.6f}, {"Nowhere", 0}});
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(mixer.FindSnapshot("Duck"), &first);
  ASSERT_EQ(again.gains().size(), 1u);
  EXPECT_EQ(again.gains()[0].second, 0.6f);
  EXPECT_EQ(engine::Log::Recent(1).at(0).level, engine::LogLevel::Warning);
  EXPECT_EQ(mixer.FindSnapshot("Absent"), nullptr);
  EXPECT_EQ(mixer.FindGroup("Absent"), nullptr);
}

TEST_F(AudioMixerTest, ResetPutsEveryGainBackAndStopsTransitions) {
  mixer.TransitionTo(mixer.DefineSnapshot("AllOff", {{"Sfx", 0}, {"Music", 0}}), 1);
  mixer.Update(0.5f);
  // The reset comes half way through the fade. The update after it would bring both gains to 0 if
  // the transition were still running.
  mixer.Reset();
  mixer.Update(0.5f);
  EXPECT_EQ(sfx.gain(), 1);
  EXPECT_EQ(music.gain(), 1);
}

}  // namespace
