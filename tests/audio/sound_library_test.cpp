/*
 * Checks the game's synthesized sounds by their samples, without playing them. The first group of
 * tests measures the clips of a SoundLibrary: names, lengths, peaks, edges, loop seams, and
 * whether making them again, or in slices, gives the same samples. The second group checks the
 * Synth and ToneRenderer functions with tones and buffers small enough to work out by hand. Music
 * has samples only between LoadAudioData and UnloadAudioData, so tests load a track before they
 * measure it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "audio/SoundLibrary.h"
#include "audio/Synth.h"
#include "audio/ToneRenderer.h"
#include "platform/audio/AudioLoader.h"
#include "platform/core/Log.h"

namespace Zellory {
namespace {

// The tests share this one library, so a test that loads one of its tracks unloads it again; a
// later test expects to find the first track Unloaded.
const SoundLibrary& Library() { return SoundLibrary::Shared(); }

// The lowest sample, -32768, has no positive counterpart in 16 bits, so the absolute value is
// taken as an int. It gives a level a hair above 1.
float Level(std::int16_t s) { return static_cast<float>(std::abs(static_cast<int>(s))) / 32767.f; }

TEST(SoundLibraryTest, EverySoundOfTheGameIsThereByName) {
  // The order counts too: effects() is compared with this list index by index.
  const char* effects[] = {"appear", "merge",    "click",  "clear",    "undo",
                           "rotate", "gameOver", "button", "spinTurn", "spinWin"};
  ASSERT_EQ(Library().effects().size(), std::size(effects));
  for (std::size_t k = 0; k < std::size(effects); ++k) {
    EXPECT_EQ(Library().effects()[k]->name(), effects[k]);
    EXPECT_EQ(Library().Find(effects[k]), Library().effects()[k]);
  }
  ASSERT_EQ(Library().music().size(), 3u);
  for (const char* track : {"music1", "music2", "music3"}) EXPECT_NE(Library().Find(track), nullptr) << track;
}

TEST(SoundLibraryTest, AnUnknownNameGivesNothingAndAWarning) {
  engine::Log::SetEcho(false);
  EXPECT_EQ(Library().Find("trumpet"), nullptr);
  EXPECT_EQ(engine::Log::Recent(1).at(0).level, engine::LogLevel::Warning);
}

// Levels evened out by ear and meter stay well clear of full scale.
TEST(SoundLibraryTest, EffectsAreShortSoftEdgedAndPeakBelowFullScale) {
  for (const engine::AudioClip* clip : Library().effects()) {
    SCOPED_TRACE(clip->name());
    EXPECT_GT(clip->duration(), 0.03f);
    EXPECT_LT(clip->duration(), 3.5f);
    EXPECT_GT(clip->peak(), SoundLibrary::effectPeak / 2);
    EXPECT_LT(clip->peak(), SoundLibrary::loudestPeak);
    // Fades in and out: no click at either end. Silence at the ends is not enough (a sine starts at
    // zero); the first and last half millisecond stay under half the peak, as a ramp keeps them.
    const auto& s = clip->samples();
    EXPECT_LT(Level(s.front()), 0.01f);
    EXPECT_LT(Level(s.back()), 0.01f);
    // Half a millisecond in samples, 22 at a rate of 44100. The check below keeps the two edges
    // from overlapping and the indices inside the clip.
    const std::size_t edge = std::size_t(clip->rate() / 2000);
    ASSERT_GT(s.size(), 2 * edge);
    float in = 0, out = 0;
    for (std::size_t k = 0; k < edge; ++k) {
      in = std::max(in, Level(s[k]));
      out = std::max(out, Level(s[s.size() - 1 - k]));
    }
    EXPECT_LT(in, clip->peak() / 2);
    EXPECT_LT(out, clip->peak() / 2);
  }
}

TEST(SoundLibraryTest, MusicTracksAreQuieterLoopsOfTwentyToFortySecondsWithoutASeam) {
  for (const engine::AudioClip* track : Library().music()) {
    SCOPED_TRACE(track->name());
    track->LoadAudioData();
    EXPECT_GE(track->duration(), 20);
    EXPECT_LE(track->duration(), 40);
    EXPECT_NEAR(track->peak(), SoundLibrary::musicPeak, 0.001f);
    const auto& s = track->samples();
    // The end runs into the start as smoothly as any two neighbouring samples inside.
    int steepest = 0;
    // The largest step between neighbours sets the limit for the step from the last sample back to
    // the first, which is heard each time the loop comes round.
    for (std::size_t k = 1; k < s.size(); ++k) steepest = std::max(steepest, std::abs(s[k] - s[k - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), steepest);
    // Not silence: a steady bed of sound throughout.
    double energy = 0;
    for (std::int16_t v : s) energy += static_cast<double>(v) * v;
    // The root mean square must pass 2% of full scale, about 655 of 32767. A peak alone would not
    // show this, as one loud sample in a silent track could supply it.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(s.size())) / 32767, 0.02);
    track->UnloadAudioData();
  }
}

TEST(SoundLibraryTest, SynthesisIsDeterministic) {
  SoundLibrary again;
  again.LoadEffects();
  for (std::size_t k = 0; k < Library().effects().size(); ++k)
    EXPECT_EQ(again.effects()[k]->samples(), Library().effects()[k]->samples()) << again.effects()[k]->name();
  for (std::size_t k = 0; k < Library().music().size(); ++k) {
    const engine::AudioClip* track = again.music()[k];
    track->LoadAudioData();
    // A copy, not a reference: the unload on the next line empties the clip, and the second
    // rendering is compared with the first.
    const std::vector<std::int16_t> first = track->samples();
    track->UnloadAudioData();
    track->LoadAudioData();
    EXPECT_EQ(track->samples(), first) << track->name() << " is the same each time it is loaded";
    Library().music()[k]->LoadAudioData();
    EXPECT_EQ(track->samples(), Library().music()[k]->samples()) << track->name();
    Library().music()[k]->UnloadAudioData();
  }
}

// A track is brought to half its rate a part at a time; a part left out or repeated leaves a jump where
// the samples of two moments of the song meet, far steeper than its neighbourhood.
TEST(SoundLibraryTest, MusicIsHalvedInRateThroughoutWithoutAJump) {
  constexpr std::size_t around = 16;
  for (const engine::AudioClip* track : Library().music()) {
    track->LoadAudioData();
    const auto& s = track->samples();
    const auto step = [&s](std::size_t k) { return std::abs(s[k] - s[k - 1]); };
    // Starts at 17 because the earliest neighbour is then step(1), which reads sample 0. The upper
    // bound keeps k + 16 inside the track.
    for (std::size_t k = around + 1; k + around < s.size(); ++k) {
      // Starting from 1 rather than 0 lets a flat stretch change by up to 2 without counting as a
      // jump. With a steepest neighbour of 100, a step of 201 fails.
      int nearby = 1;
      for (std::size_t j = k - around; j <= k + around; ++j)
        if (j != k) nearby = std::max(nearby, step(j));
      if (step(k) > 2 * nearby) {
        ADD_FAILURE() << track->name() << " jumps at sample " << k << " of " << s.size();
        // One failure per track is enough; the steps after a jump could fill the log.
        break;
      }
    }
    track->UnloadAudioData();
  }
}

// Made between frames (the browser), a track is composed in many short slices into the same loop.
TEST(SoundLibraryTest, DeferredMusicIsMadeInManySlicesIntoTheSameTrack) {
  SoundLibrary library;
  std::vector<std::vector<std::int16_t>> sliced;
  // From here on LoadAudioData leaves the work to RunSlice, which the loop below calls until it
  // returns false.
  engine::AudioLoader::Defer();
  for (const engine::AudioClip* track : library.music()) {
    track->LoadAudioData();
    int slices = 0;
    while (engine::AudioLoader::RunSlice()) ++slices;
    EXPECT_GT(slices, 15) << track->name();
    EXPECT_TRUE(track->ready()) << track->name();
    sliced.push_back(track->samples());
  }
  // Ends the deferral before the shared tracks load, since their samples are read straight after
  // LoadAudioData, with no slices run in between.
  engine::AudioLoader::Reset();
  for (std::size_t k = 0; k < library.music().size(); ++k) {
    const engine::AudioClip* track = Library().music()[k];
    track->LoadAudioData();
    // Two empty tracks would compare equal, so the sliced one must hold samples for the next check
    // to mean anything.
    EXPECT_FALSE(sliced[k].empty());
    EXPECT_EQ(sliced[k], track->samples()) << track->name();
    track->UnloadAudioData();
  }
}

TEST(SoundLibraryTest, ClipsExistAtOnceTheEffectsLoadTogetherAndTheMusicOnlyWhenAsked) {
  SoundLibrary library;
  for (const engine::AudioClip* clip : library.effects()) EXPECT_FALSE(clip->ready()) << clip->name();
  for (const engine::AudioClip* clip : library.music()) EXPECT_EQ(clip->sampleCount(), 0u) << clip->name();
  library.LoadEffects();
  for (const engine::AudioClip* clip : library.effects()) EXPECT_GT(clip->sampleCount(), 0u) << clip->name();
  for (const engine::AudioClip* clip : library.music()) {
    EXPECT_EQ(clip->sampleCount(), 0u) << clip->name();
    clip->LoadAudioData();
    EXPECT_GT(clip->sampleCount(), 0u) << clip->name();
    EXPECT_EQ(clip->rate(), Synth::rate / 2);
    EXPECT_TRUE(clip->UnloadAudioData());
    EXPECT_EQ(clip->sampleCount(), 0u) << clip->name();
  }
  // Loading tracks of the local library leaves the shared one's alone.
  EXPECT_EQ(SoundLibrary::Shared().music().front()->loadState(), engine::AudioClip::LoadState::Unloaded);
}

TEST(SynthTest, AToneHasItsFrequencyAndGlidesWhereAsked) {
  // Counts sign changes between neighbouring samples, with zero taken as positive. A sine crosses
  // twice a cycle, so one second of 440 Hz gives about 880.
  auto crossings = [](const std::vector<float>& v, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t k = from + 1; k < to; ++k) n += (v[k - 1] < 0) != (v[k] < 0);
    return n;
  };
  const auto steady = Synth::Render(Synth::Tone{440, 0, 1.0f, 0.5f, 0.01f, 0.01f, 0, {1, 0, 0, 0}});
  ASSERT_EQ(steady.size(), 44100u);
  EXPECT_NEAR(crossings(steady, 0, 44100), 880, 2);
  const auto glide = Synth::Render(Synth::Tone{200, 800, 1.0f, 0.5f, 0.01f, 0.01f, 0, {1, 0, 0, 0}});
  // Compares the first and last tenth of a second. A steady 200 Hz crosses about 40 times in that
  // span and 800 Hz about 160, so a glide between them leaves the start under a third of the end.
  EXPECT_LT(crossings(glide, 0, 4410), crossings(glide, 39690, 44100) / 3);
  float top = 0;
  for (float v : steady) top = std::max(top, std::abs(v));
  EXPECT_NEAR(top, 0.5f, 0.01f);
}

// A long tone is made a part at a time between frames; however it is cut, it is the same tone.
TEST(SynthTest, AToneRenderedInPartsIsTheToneRenderedWhole) {
  for (const Synth::Tone& tone : {Synth::Tone{200, 800, 1.0f, 0.5f, 0.01f, 0.2f, 3, {1, 0.3f, 0.1f, 0.05f}},
                                  Synth::Tone{330, 0, 0.5f, 0.4f, 0.02f, 0.1f, 0, {1, 0.2f, 0, 0}}}) {
    ToneRenderer parts(tone);
    // Starts at 1 because the loop does not count the final call, the one that returns true.
    int calls = 1;
    while (!parts.Render(1000)) ++calls;
    EXPECT_GT(calls, 10);
    EXPECT_EQ(parts.Take(), Synth::Render(tone)) << tone.frequency;
  }
}

TEST(SynthTest, LoopedMixingWrapsPastTheEndAndFadesOut) {
  std::vector<float> buffer(10, 0.f);
  const std::vector<float> ones(6, 1.f);
  // Six ones from index 7 of a buffer of ten land on 7, 8, 9, 0, 1 and 2. The fade covers the last
  // two with gains 1 and 0.5, so only index 2 is lowered.
  Synth::MixLooped(buffer, 7, ones, 2);
  const std::vector<float> expected{1, 1, 0.5f, 0, 0, 0, 0, 1, 1, 1};
  for (std::size_t k = 0; k < buffer.size(); ++k) EXPECT_NEAR(buffer[k], expected[k], 1e-6f) << k;
}

}  // namespace
}  // namespace Zellory
