#include "audio/MusicComposer.h"

#include <algorithm>
#include <cmath>

#include "audio/Synth.h"

namespace Zellory {

namespace {

constexpr std::array<int, 7> majorScale{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> minorScale{0, 2, 3, 5, 7, 8, 10};

// Moves a note by octaves into [low, low + 12), so chords change with small steps.
int Fold(int note, int low) {
  while (note < low) note += 12;
  while (note >= low + 12) note -= 12;
  return note;
}

}  // namespace

int MusicComposer::Degree(int degree) const {
  const auto& scale = song_->minor ? minorScale : majorScale;
  const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
  return 12 * octave + scale[static_cast<std::size_t>(degree - 7 * octave)];
}

const std::vector<float>& MusicComposer::Note(Voice voice, int midiNote, int lengthSteps) {
  auto key = std::make_tuple(voice, midiNote, lengthSteps);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  const float held = static_cast<float>(lengthSteps * stepSamples_ / Synth::rate);
  const float f = Synth::NoteFrequency(midiNote);
  Synth::Tone t;
  switch (voice) {
    case Voice::Pad:
      t = {f, 0, held + 0.9f, 0.11f, 0.45f, 0.9f, 0.25f, {1, 0.22f, 0.06f, 0}};
      break;
    case Voice::Bass:
      t = {f, 0, held + 0.3f, 0.3f, 0.03f, 0.4f, 0.8f, {1, 0.3f, 0.08f, 0}};
      break;
    case Voice::Lead:
      t = {f, 0, held + 0.35f, 0.3f, 0.025f, 0.35f, 0.9f, {1, 0.12f, 0.11f, 0.02f}};
      break;
    case Voice::Bell:
      t = {f, 0, 0.9f, 0.12f, 0.004f, 0.4f, 4.5f, {1, 0.28f, 0.05f, 0.06f}};
      break;
  }
  return cache_.emplace(key, Synth::Render(t)).first->second;
}

void MusicComposer::AddNote(Voice voice, int midiNote, int lengthSteps, int atStep) {
  const auto& samples = Note(voice, midiNote, lengthSteps);
  Synth::MixLooped(track_, static_cast<std::size_t>(std::lround(atStep * stepSamples_)), samples);
}

std::array<int, 3> MusicComposer::Chord(int bar) const {
  const int root = song_->chords[static_cast<std::size_t>(bar)];
  const int low = song_->tonic - 15;
  return {Fold(song_->tonic + Degree(root), low), Fold(song_->tonic + Degree(root + 2), low),
          Fold(song_->tonic + Degree(root + 4), low)};
}

void MusicComposer::AddPad() {
  // A tone that the next chord keeps is held on rather than struck again.
  auto has = [this](int bar, int note) {
    const auto chord = Chord(bar);
    return std::find(chord.begin(), chord.end(), note) != chord.end();
  };
  for (int bar = 0; bar < Song::bars; ++bar)
    for (int note : Chord(bar)) {
      if (bar > 0 && has(bar - 1, note)) continue;
      int run = 1;
      while (bar + run < Song::bars && has(bar + run, note)) ++run;
      AddNote(Voice::Pad, note, run * Song::steps, bar * Song::steps);
    }
}

void MusicComposer::AddBassAndBells() {
  constexpr std::array<std::size_t, Song::steps> pattern{0, 1, 2, 3, 2, 1, 0, 1};
  for (int bar = 0; bar < Song::bars; ++bar) {
    const auto chord = Chord(bar);
    AddNote(Voice::Bass, chord[0] - 12, Song::steps, bar * Song::steps);
    if (!song_->arpeggio) continue;
    const std::array<int, 4> bells{chord[0] + 12, chord[1] + 12, chord[2] + 12, chord[0] + 24};
    for (int s = 0; s < Song::steps; ++s)
      AddNote(Voice::Bell, bells[pattern[static_cast<std::size_t>(s)]], 1, bar * Song::steps + s);
  }
}

int MusicComposer::MelodyAt(int step) const {
  const auto bar = static_cast<std::size_t>(step / Song::steps);
  return song_->melody[bar][static_cast<std::size_t>(step % Song::steps)];
}

void MusicComposer::AddMelody() {
  constexpr int total = Song::bars * Song::steps;
  for (int s = 0; s < total; ++s) {
    const int degree = MelodyAt(s);
    if (degree == Song::rest || degree == Song::hold) continue;
    int length = 1;
    while (s + length < total && MelodyAt(s + length) == Song::hold) ++length;
    AddNote(Voice::Lead, song_->tonic + Degree(degree), length, s);
  }
}

std::vector<float> MusicComposer::Render(const Song& song) {
  song_ = &song;
  cache_.clear();
  stepSamples_ = Synth::rate * 60.0 / song.beatsPerMinute / 2;
  track_.assign(static_cast<std::size_t>(std::lround(stepSamples_ * Song::bars * Song::steps)), 0.f);
  AddPad();
  AddBassAndBells();
  AddMelody();
  std::vector<float> out;
  out.swap(track_);
  song_ = nullptr;
  return out;
}

}  // namespace Zellory
