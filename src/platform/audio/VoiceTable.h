#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/audio/AudioVoice.h"

namespace engine {

// The slots of a device's sounds. A slot keeps its data after its sound ends, so a back end can reuse
// what it holds (an OpenAL source, for one) for the next sound.
template <class T>
class VoiceTable {
 public:
  // The data of a live sound; nullptr for an empty, ended or foreign handle.
  T* Find(AudioVoice v) {
    if (!v || v.slot >= slots_.size() || slots_[v.slot].generation != v.generation) return nullptr;
    return &slots_[v.slot].data;
  }

  // A slot for a new sound: the first free slot, or the first live one whose sound `ended` says has
  // finished, else a new slot.
  template <class Ended>
  std::pair<AudioVoice, T*> Acquire(Ended&& ended) {
    std::size_t k = 0;
    while (k < slots_.size() && slots_[k].generation != 0 && !ended(slots_[k].data)) ++k;
    if (k == slots_.size()) slots_.emplace_back();
    Slot& s = slots_[k];
    s.generation = AudioVoice::NewGeneration();
    return {AudioVoice{static_cast<std::uint32_t>(k), s.generation}, &s.data};
  }

  void Release(AudioVoice v) {
    if (Find(v)) slots_[v.slot].generation = 0;
  }

  // Ends every live sound whose data `ends` picks.
  template <class Ends>
  void ReleaseWhere(Ends&& ends) {
    for (Slot& s : slots_)
      if (s.generation != 0 && ends(s.data)) s.generation = 0;
  }

  // Calls f(data) for every live slot.
  template <class F>
  void ForEachLive(F&& f) {
    for (Slot& s : slots_)
      if (s.generation != 0) f(s.data);
  }
  // Calls f(data) for every slot, free ones included.
  template <class F>
  void ForEach(F&& f) {
    for (Slot& s : slots_) f(s.data);
  }

 private:
  struct Slot {
    std::uint32_t generation = 0;
    T data{};
  };
  std::vector<Slot> slots_;
};

}  // namespace engine
