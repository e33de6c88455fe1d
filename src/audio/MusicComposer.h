#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "audio/ToneRenderer.h"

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
  std::array<int, bars> chords{};                     // scale degree of each bar's chord root
  std::array<std::array<int, steps>, bars> melody{};  // scale degrees, rest or hold
  bool arpeggio = false;
};

// Renders songs into seamless loops. The notes are first written down as a score; then each pitch of
// each voice is synthesised once, as long as its longest note, and every note is mixed in as a part of
// that with its own fade-out. That keeps all the music of the game to a few tens of milliseconds, and
// it can be done in small steps: Begin writes the score, each Step plays a part of one pitch, Take
// gives the loop.
class MusicComposer {
 public:
  std::vector<float> Render(const Song& piece);
  void Begin(const Song& piece);
  bool Step();  // false once every pitch is in the loop
  std::vector<float> Take();

 private:
  enum class Voice { Pad, Bass, Lead, Bell };
  struct Timbre {
    float gain;
    float attack;
    float tail;  // fade-out after the held part
    float decay;
    std::array<float, 4> harmonics;
  };
  struct Note {
    Voice voice;
    int pitch;  // MIDI note
    int steps;  // held for this many eighths, then fades out
    int at;     // step of the loop where it starts
  };

  static const Timbre& TimbreOf(Voice voice);
  void WritePad();
  void WriteBassAndBells();
  void WriteMelody();
  struct Part {
    Voice voice;
    int pitch;
    double seconds;  // its longest note
  };
  static constexpr std::size_t stepLimit = 16384;  // samples synthesised by one step

  void Mix(const Part& part, std::span<const float> sound);
  double Seconds(const Note& n) const;
  int Degree(int degree) const;             // semitones above the tonic
  std::array<int, 3> Chord(int bar) const;  // MIDI notes of the bar's triad, in the pad's octave
  int MelodyAt(int step) const;

  const Song* song = nullptr;
  double stepSamples = 0;
  std::vector<Note> score;
  std::vector<Part> parts;              // still to play, the last one first
  std::optional<ToneRenderer> playing;  // the last part's tone, while it is being made
  std::size_t loopLength = 0;           // samples
  std::vector<float> track;
};

}  // namespace Zellory
