#include "audio/SoundLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/MusicComposer.h"
#include "audio/Synth.h"
#include "platform/audio/AudioLoader.h"
#include "platform/core/Log.h"

namespace Zellory {

namespace {

// Tone{frequency, glide to, seconds, gain, attack, release, decay, harmonics};
// Noise{seconds, gain, attack, release, smoothing, seed}.
using Tone = Synth::Tone;
using Noise = Synth::Noise;

constexpr std::array<float, 4> pure{1, 0, 0, 0};
constexpr std::array<float, 4> warm{1, 0.25f, 0.08f, 0.03f};
constexpr std::array<float, 4> hollow{1, 0, 0.11f, 0};

// A rising bubble as a cell lands.
std::vector<float> Appear() { return Synth::Render(Tone{520, 780, 0.14f, 0.6f, 0.004f, 0.07f, 10, warm}); }

// Two quick chime notes as a group starts to merge.
std::vector<float> Merge() {
  std::vector<float> out;
  Synth::Mix(out, 0, Synth::Render(Tone{659.3f, 0, 0.4f, 0.5f, 0.004f, 0.2f, 6, warm}));
  Synth::Mix(out, 0.07, Synth::Render(Tone{987.8f, 0, 0.45f, 0.45f, 0.004f, 0.25f, 6, warm}));
  return out;
}

std::vector<float> Click() { return Synth::Render(Tone{1400, 1150, 0.05f, 0.6f, 0.002f, 0.025f, 35, {1, 0.2f, 0, 0}}); }

// A soft thump with a puff of air, for cells that are blasted away.
std::vector<float> Clear() {
  std::vector<float> out = Synth::Render(Tone{190, 55, 0.42f, 0.7f, 0.005f, 0.2f, 5, {1, 0.35f, 0.1f, 0}});
  Synth::Mix(out, 0, Synth::Render(Noise{0.38f, 0.5f, 0.015f, 0.28f, 0.07f, 7}));
  return out;
}

std::vector<float> Undo() { return Synth::Render(Tone{740, 440, 0.22f, 0.6f, 0.008f, 0.1f, 4, hollow}); }

std::vector<float> Rotate() {
  std::vector<float> out = Synth::Render(Tone{420, 640, 0.11f, 0.5f, 0.012f, 0.06f, 8, {1, 0.1f, 0, 0}});
  Synth::Mix(out, 0, Synth::Render(Noise{0.1f, 0.25f, 0.02f, 0.06f, 0.25f, 11}));
  return out;
}

// Three falling notes in a minor key, the last one left to ring.
std::vector<float> GameOver() {
  std::vector<float> out;
  Synth::Mix(out, 0.0, Synth::Render(Tone{392.0f, 0, 0.45f, 0.5f, 0.01f, 0.2f, 2.5f, warm}));
  Synth::Mix(out, 0.3, Synth::Render(Tone{311.1f, 0, 0.45f, 0.5f, 0.01f, 0.2f, 2.5f, warm}));
  Synth::Mix(out, 0.6, Synth::Render(Tone{261.6f, 0, 1.1f, 0.55f, 0.01f, 0.6f, 1.5f, warm}));
  Synth::Mix(out, 0.6, Synth::Render(Tone{130.8f, 0, 1.1f, 0.3f, 0.03f, 0.6f, 1.5f, hollow}));
  return out;
}

std::vector<float> Button() { return Synth::Render(Tone{880, 760, 0.06f, 0.6f, 0.002f, 0.03f, 28, {1, 0.3f, 0, 0}}); }

// The wheel's ratchet: ticks that slow down over about three seconds.
std::vector<float> SpinTurn() {
  const std::vector<float> tick = Synth::Render(Tone{1900, 1600, 0.025f, 0.5f, 0.001f, 0.012f, 70, {1, 0.15f, 0, 0}});
  std::vector<float> out;
  double at = 0;
  for (double gap = 0.045; at < 3.0; gap *= 1.085, at += gap) Synth::Mix(out, at, tick);
  return out;
}

// A bright rising arpeggio for a prize.
std::vector<float> SpinWin() {
  std::vector<float> out;
  constexpr std::array<float, 4> notes{523.3f, 659.3f, 784.0f, 1046.5f};
  for (std::size_t k = 0; k < notes.size(); ++k)
    Synth::Mix(out, 0.08 * static_cast<double>(k), Synth::Render(Tone{notes[k], 0, 0.6f, 0.4f, 0.004f, 0.3f, 4, warm}));
  Synth::Mix(out, 0.32, Synth::Render(Tone{1318.5f, 0, 1.0f, 0.25f, 0.01f, 0.6f, 2.5f, pure}));
  return out;
}

constexpr int R = Song::rest;
constexpr int H = Song::hold;

// C major, I vi IV V twice, a slow singing line.
constexpr Song calm{.tonic = 72,
                    .minor = false,
                    .beatsPerMinute = 72,
                    .chords = {0, 5, 3, 4, 0, 5, 3, 4},
                    .melody = {{{2, H, H, H, 4, H, 2, H},
                                {0, H, H, H, -2, H, 0, H},
                                {3, H, H, H, 5, H, 3, H},
                                {1, H, H, H, H, H, R, R},
                                {2, H, 4, H, 7, H, 4, H},
                                {5, H, H, H, 4, H, 2, H},
                                {3, H, 5, H, 4, H, 3, H},
                                {1, H, H, H, -1, H, H, H}}},
                    .arpeggio = false};

// A minor, i VI III VII over a bell arpeggio.
constexpr Song drift{.tonic = 69,
                     .minor = true,
                     .beatsPerMinute = 80,
                     .chords = {0, 5, 2, 6, 0, 5, 2, 6},
                     .melody = {{{4, H, H, H, H, H, 2, H},
                                 {0, H, H, H, H, H, 2, H},
                                 {4, H, H, H, 6, H, 4, H},
                                 {3, H, H, H, 1, H, H, H},
                                 {4, H, 5, H, 4, H, 2, H},
                                 {0, H, H, H, 2, H, 3, H},
                                 {4, H, H, H, 2, H, 4, H},
                                 {1, H, H, H, H, H, R, R}}},
                     .arpeggio = true};

// G major, I V vi IV, unhurried.
constexpr Song meadow{.tonic = 67,
                      .minor = false,
                      .beatsPerMinute = 66,
                      .chords = {0, 4, 5, 3, 0, 4, 5, 3},
                      .melody = {{{4, H, H, H, 2, H, H, H},
                                  {1, H, H, H, 4, H, H, H},
                                  {2, H, H, H, 0, H, H, H},
                                  {3, H, H, H, 2, H, 1, H},
                                  {4, H, 5, H, 4, H, 2, H},
                                  {1, H, 2, H, 1, H, -1, H},
                                  {0, H, H, H, 2, H, 5, H},
                                  {5, H, H, H, 4, H, H, H}}},
                      .arpeggio = true};

// How each clip is made, effects first: they are short and asked for first. Music is composed a
// pitch at a time, so where it is made between frames no frame waits for a whole track. Effects peak at
// `effectPeak` moved by `level` decibels, which evens out their loudness: measured as EBU R128
// integrated loudness on the clips written by zellory_sounds (padded with a second of silence), they lay between
// -23.7 LUFS (button) and -17.0 (undo) at one peak; with these levels every effect is within half a
// decibel of -20 LUFS, and the music, at -25, stays below them.
struct Recipe {
  std::string_view name;
  std::vector<float> (*make)();
  const Song* song;
  float level = 0;  // decibels
};
constexpr Recipe recipes[] = {
    {"appear", Appear, nullptr, -0.5f},  {"merge", Merge, nullptr, -0.5f},  {"click", Click, nullptr, 3},
    {"clear", Clear, nullptr, 1.5f},     {"undo", Undo, nullptr, -3},       {"rotate", Rotate, nullptr, 0.5f},
    {"gameOver", GameOver, nullptr, -3}, {"button", Button, nullptr, 3.5f}, {"spinTurn", SpinTurn, nullptr, 0.5f},
    {"spinWin", SpinWin, nullptr, -1},   {"music1", nullptr, &calm},        {"music2", nullptr, &drift},
    {"music3", nullptr, &meadow},
};

engine::AudioClip::Sound MakeEffect(const Recipe& r) {
  std::vector<float> samples = r.make();
  Synth::Normalize(samples, SoundLibrary::effectPeak * std::pow(10.f, r.level / 20));
  return {std::move(samples), Synth::rate};
}

// A track made a part at a time: composed, then brought to half the rate and to its peak. The
// music's highest partials stay below 5 kHz, so it keeps its sound at half the rate, in half the
// memory: each pair of samples becomes their mean (wrapping at the end, so the loop stays seamless).
struct MusicMaking {
  static constexpr std::size_t part = 65536;  // samples halved, measured or scaled by one step

  MusicComposer composer;
  std::vector<float> samples;
  std::size_t full = 0, at = 0;
  float top = 0;
  enum class Stage { Composing, Halving, Measuring, Scaling } stage = Stage::Composing;

  std::optional<engine::AudioClip::Sound> Step() {
    const std::size_t end = std::min(samples.size(), at + part);
    switch (stage) {
      case Stage::Composing:
        if (composer.Step()) return std::nullopt;
        samples = composer.Take();
        full = samples.size();
        stage = Stage::Halving;
        return std::nullopt;
      case Stage::Halving: {
        const std::size_t half = (full + 1) / 2, until = std::min(half, at + part);
        for (; at < until; ++at) samples[at] = (samples[2 * at] + samples[(2 * at + 1) % full]) / 2;
        if (at < half) return std::nullopt;
        samples.resize(half);
        samples.shrink_to_fit();
        at = 0;
        stage = Stage::Measuring;
        return std::nullopt;
      }
      case Stage::Measuring:
        for (; at < end; ++at) top = std::max(top, std::abs(samples[at]));
        if (at < samples.size()) return std::nullopt;
        at = 0;
        stage = Stage::Scaling;
        return std::nullopt;
      case Stage::Scaling:
        if (top > 0)
          for (const float scale = SoundLibrary::musicPeak / top; at < end; ++at) samples[at] *= scale;
        if (top > 0 && at < samples.size()) return std::nullopt;
        return engine::AudioClip::Sound{std::move(samples), Synth::rate / 2};
    }
    return std::nullopt;
  }
};

engine::AudioClip::Slices ComposeMusic(const Song& song) {
  auto making = std::make_shared<MusicMaking>();
  making->composer.Begin(song);
  return [making] { return making->Step(); };
}

}  // namespace

SoundLibrary::SoundLibrary() {
  for (const Recipe& r : recipes) {
    const std::string name(r.name);
    clips.push_back(r.song ? std::make_unique<engine::AudioClip>(
                                 name, engine::AudioClip::SlicedRecipe([&r] { return ComposeMusic(*r.song); }))
                           : std::make_unique<engine::AudioClip>(name, [&r] { return MakeEffect(r); }));
    (r.song ? musicClips : effectClips).push_back(clips.back().get());
  }
}

SoundLibrary& SoundLibrary::Instance() {
  static SoundLibrary library;
  return library;
}

const SoundLibrary& SoundLibrary::Shared() {
  static const bool loaded = [] {
    Instance().LoadEffects();
    return true;
  }();
  (void)loaded;
  return Instance();
}

void SoundLibrary::DeferSynthesis() { engine::AudioLoader::Defer(); }

void SoundLibrary::SynthesizeInBackground() { engine::AudioLoader::StartWorker(); }

void SoundLibrary::LoadEffects() const {
  for (const engine::AudioClip* clip : effectClips) clip->LoadAudioData();
}

const engine::AudioClip* SoundLibrary::Find(std::string_view name) const {
  for (const auto& c : clips)
    if (c->name() == name) return c.get();
  engine::Log::Warning("No sound named " + std::string(name));
  return nullptr;
}

}  // namespace Zellory
