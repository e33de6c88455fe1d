#pragma once
#include <array>
#include <cstddef>
#include <map>
#include <tuple>
#include <vector>

namespace Zellory {

// A looping piece of eight bars of four beats: one chord per bar held by a soft pad over a bass, a
// melody on an eighth-note grid and, if wanted, a bell arpeggio of the chord.
struct Song {
  static constexpr int bars = 8;
  static constexpr int steps = 8;  // eighth notes per bar
  static constexpr int rest = -100;
  static constexpr int hold = -99;  // the note before goes on

  int tonic = 72;  // MIDI note of the key's first degree in the melody's octave
  bool minor = false;
  float beatsPerMinute = 72;
  std::array<int, bars> chords{};  // scale degree of each bar's chord root
  std::array<std::array<int, steps>, bars> melody{};  // scale degrees, rest or hold
  bool arpeggio = false;
};

// Renders songs into seamless loops. Equal notes are rendered once and copied, which keeps a whole
// track to a few milliseconds.
class MusicComposer {
 public:
  std::vector<float> Render(const Song& song);

 private:
  enum class Voice { Pad, Bass, Lead, Bell };
  void AddPad();
  void AddBassAndBells();
  void AddMelody();
  void AddNote(Voice voice, int midiNote, int lengthSteps, int atStep);
  const std::vector<float>& Note(Voice voice, int midiNote, int lengthSteps);
  int Degree(int degree) const;  // semitones above the tonic
  std::array<int, 3> Chord(int bar) const;  // MIDI notes of the bar's triad, in the pad's octave
  int MelodyAt(int step) const;

  const Song* song_ = nullptr;
  double stepSamples_ = 0;
  std::vector<float> track_;
  std::map<std::tuple<Voice, int, int>, std::vector<float>> cache_;
};

}  // namespace Zellory
