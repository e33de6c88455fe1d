/*
 * Turns a Song into one loop of samples in two phases. Begin walks the chords and melody, writes a
 * score of notes and gathers them into parts, one per pair of voice and pitch. Step first grows
 * the silent track to its full length, then synthesises part after part and mixes each in wherever
 * the score has that pitch. The order is Begin, Step until it returns false, then Take; after
 * Take, Begin must come before the next Step.
 */
#include "audio/MusicComposer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <span>
#include <utility>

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

// The rows follow the order of Voice, whose value is the index, so the two must change together.
const MusicComposer::Timbre& MusicComposer::TimbreOf(Voice voice) {
  // gain, attack, tail, decay, harmonics
  static constexpr std::array<Timbre, 4> timbres{{
      {0.11f, 0.45f, 0.9f, 0.25f, {1, 0.22f, 0.06f, 0}},      // pad
      {0.3f, 0.03f, 0.4f, 0.8f, {1, 0.3f, 0.08f, 0}},         // bass
      {0.3f, 0.025f, 0.35f, 0.9f, {1, 0.12f, 0.11f, 0.02f}},  // lead
      {0.12f, 0.004f, 0.5f, 4.5f, {1, 0.28f, 0.05f, 0.06f}},  // bell
  }};
  return timbres[static_cast<std::size_t>(voice)];
}

// Rounds the octave down, so the scale index stays within 0 to 6 for negative degrees too. In
// major, -2 gives octave -1 and index 5, so -12 + 9 = -3 semitones.
int MusicComposer::Degree(int degree) const {
  const auto& scale = song->minor ? minorScale : majorScale;
  const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
  return 12 * octave + scale[static_cast<std::size_t>(degree - 7 * octave)];
}

// Each tone is folded separately, so the three need not rise in order. With tonic 72 in major,
// root 3 gives 77, 81, 84, which fold into 57 to 68 as 65, 57, 60.
std::array<int, 3> MusicComposer::Chord(int bar) const {
  const int root = song->chords[static_cast<std::size_t>(bar)];
  const int low = song->tonic - 15;
  return {Fold(song->tonic + Degree(root), low), Fold(song->tonic + Degree(root + 2), low),
          Fold(song->tonic + Degree(root + 4), low)};
}

void MusicComposer::WritePad() {
  // A tone that the next chord keeps is held on rather than struck again.
  auto has = [this](int bar, int pitch) {
    const auto chord = Chord(bar);
    return std::find(chord.begin(), chord.end(), pitch) != chord.end();
  };
  for (int bar = 0; bar < Song::bars; ++bar)
    for (int pitch : Chord(bar)) {
      // With tonic 72 in major and chords 0, 5, 3, 4, pitch 60 is in bars 0 to 2: bar 0 writes one
      // note of 24 steps and the next two bars skip it.
      if (bar > 0 && has(bar - 1, pitch)) continue;
      int run = 1;
      while (bar + run < Song::bars && has(bar + run, pitch)) ++run;
      score.push_back({Voice::Pad, pitch, run * Song::steps, bar * Song::steps});
    }
}

void MusicComposer::WriteBassAndBells() {
  constexpr std::array<std::size_t, Song::steps> pattern{0, 1, 2, 3, 2, 1, 0, 1};
  for (int bar = 0; bar < Song::bars; ++bar) {
    const auto chord = Chord(bar);
    score.push_back({Voice::Bass, chord[0] - 12, Song::steps, bar * Song::steps});
    if (!song->arpeggio) continue;
    const std::array<int, 4> bells{chord[0] + 12, chord[1] + 12, chord[2] + 12, chord[0] + 24};
    for (int s = 0; s < Song::steps; ++s)
      score.push_back({Voice::Bell, bells[pattern[static_cast<std::size_t>(s)]], 1, bar * Song::steps + s});
  }
}

int MusicComposer::MelodyAt(int step) const {
  const auto bar = static_cast<std::size_t>(step / Song::steps);
  return song->melody[bar][static_cast<std::size_t>(step % Song::steps)];
}

void MusicComposer::WriteMelody() {
  constexpr int total = Song::bars * Song::steps;
  for (int s = 0; s < total; ++s) {
    const int degree = MelodyAt(s);
    // A hold that follows a rest or opens the song has no note to extend and stays silent.
    if (degree == Song::rest || degree == Song::hold) continue;
    int length = 1;
    while (s + length < total && MelodyAt(s + length) == Song::hold) ++length;
    score.push_back({Voice::Lead, song->tonic + Degree(degree), length, s});
  }
}

double MusicComposer::Seconds(const Note& n) const {
  return n.steps * stepSamples / Synth::rate + TimbreOf(n.voice).tail;
}

void MusicComposer::Mix(const Part& part, std::span<const float> sound) {
  const Timbre& v = TimbreOf(part.voice);
  for (const Note& n : score) {
    if (n.voice != part.voice || n.pitch != part.pitch) continue;
    // The sound lasts as long as this pitch's longest note; a shorter note takes only its start.
    const std::size_t length = std::min(sound.size(), Synth::Samples(static_cast<float>(Seconds(n))));
    Synth::MixLooped(track, static_cast<std::size_t>(std::lround(n.at * stepSamples)), sound.first(length),
                     Synth::Samples(v.tail));
  }
}

void MusicComposer::Begin(const Song& piece) {
  song = &piece;
  // An eighth is half a beat: at 72 beats per minute, 60 / 72 / 2 = 0.417 s. The value stays
  // fractional, so rounding each note's start does not add up to drift.
  stepSamples = Synth::rate * 60.0 / piece.beatsPerMinute / 2;
  loopLength = static_cast<std::size_t>(std::lround(stepSamples * Song::bars * Song::steps));
  track.clear();
  track.reserve(loopLength);
  score.clear();
  WritePad();
  WriteBassAndBells();
  WriteMelody();
  std::map<std::pair<Voice, int>, double> longest;
  for (const Note& n : score) {
    double& s = longest[{n.voice, n.pitch}];
    s = std::max(s, Seconds(n));
  }
  parts.clear();
  playing.reset();
  for (const auto& [key, seconds] : longest) parts.push_back({key.first, key.second, seconds});
  std::reverse(parts.begin(), parts.end());  // taken from the back, played in the map's order
}

bool MusicComposer::Step() {
  // Mixing has to wait for the full length, because MixLooped wraps at the track's current size.
  if (track.size() < loopLength) {  // the silent loop is laid out first, a part at a time as well
    track.resize(std::min(loopLength, track.size() + 8 * stepLimit));
    return true;
  }
  if (!playing) {
    if (parts.empty()) return false;
    const Timbre& v = TimbreOf(parts.back().voice);
    // The release is 0 because MixLooped fades each note at its own end.
    playing.emplace(Synth::Tone{Synth::NoteFrequency(parts.back().pitch), 0, static_cast<float>(parts.back().seconds),
                                v.gain, v.attack, 0, v.decay, v.harmonics});
  }
  // A pitch held for bars takes several steps, so no step is much longer than another.
  if (!playing->Render(stepLimit)) return true;
  Mix(parts.back(), playing->Take());
  playing.reset();
  parts.pop_back();
  return true;
}

std::vector<float> MusicComposer::Take() {
  std::vector<float> out;
  out.swap(track);
  song = nullptr;
  return out;
}

std::vector<float> MusicComposer::Render(const Song& piece) {
  Begin(piece);
  while (Step()) {
  }
  return Take();
}

}  // namespace Zellory
