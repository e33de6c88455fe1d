#pragma once
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Gains of named groups ("Master", with "Sfx" and "Music" below it) and snapshots that move some of
// those gains to new values over a transition time. Gains are linear amplitudes; a source's loudness is
// its volume times the product of the gains from its group up to the master.
// Groups and snapshots are never removed, so pointers to them stay valid for the whole run.
class AudioMixer {
 public:
  class Group {
   public:
    const std::string& name() const { return name_; }
    const Group* parent() const { return parent_; }
    float gain() const { return gain_; }
    float EffectiveGain() const;

   private:
    friend class AudioMixer;
    Group(std::string name, Group* parent) : name_(std::move(name)), parent_(parent) {}
    std::string name_;
    Group* parent_;
    float gain_ = 1;
    float from_ = 1;
    float to_ = 1;
    float elapsed_ = 0;
    float duration_ = 0;  // 0: not moving
  };

  // A set of target gains. Groups it does not name keep their gain, so an effects snapshot leaves the
  // music alone.
  class Snapshot {
   public:
    const std::string& name() const { return name_; }
    const std::vector<std::pair<Group*, float>>& gains() const { return gains_; }

   private:
    friend class AudioMixer;
    explicit Snapshot(std::string name) : name_(std::move(name)) {}
    std::string name_;
    std::vector<std::pair<Group*, float>> gains_;
  };

  AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // The mixer every source plays through.
  static AudioMixer& Current();

  Group& master() { return groups_.front(); }
  Group* FindGroup(std::string_view name);
  // Adds a group below `parent`; an existing group of that name is returned unchanged.
  Group& AddGroup(std::string_view name, Group& parent);
  // Sets a gain at once, ending any transition of that group.
  void SetGain(Group& group, float gain);

  Snapshot* FindSnapshot(std::string_view name);
  // Creates the snapshot, or replaces the gains of an existing one. Unknown group names are logged
  // and skipped.
  Snapshot& DefineSnapshot(std::string_view name, std::initializer_list<std::pair<std::string_view, float>> gains);
  // Moves every group the snapshot names from its present gain to the snapshot's gain, linearly over
  // `seconds` of Update time (at once when seconds <= 0). A later transition of a group replaces an
  // earlier one from wherever the gain has got to.
  void TransitionTo(const Snapshot& snapshot, float seconds);

  // Advances transitions; called once per frame with the frame's real time.
  void Update(float seconds);
  // True while a transition is under way.
  bool ramping() const;
  // Grows by one whenever any gain changes; devices compare it to refresh the gains of playing sounds.
  std::uint64_t changes() const { return changes_; }

  // Every gain back to 1 and no transition running (tests and a new session).
  void Reset();

 private:
  std::deque<Group> groups_;
  std::deque<Snapshot> snapshots_;
  std::uint64_t changes_ = 0;
};

}  // namespace engine
