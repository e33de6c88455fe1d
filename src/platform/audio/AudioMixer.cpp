/*
 * Keeps each group's gain together with its ramp: TransitionTo starts a ramp, Update advances it
 * and SetGain ends it. Each of these gain writes also raises changes_. Groups and snapshots sit in
 * deques because adding at the end leaves pointers to earlier elements valid, and parents,
 * snapshots and sources hold such pointers.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace engine {

float AudioMixer::Group::EffectiveGain() const {
  // Multiplies up the parent chain: a group at 0.5 below a master at 0.8 gives 0.4.
  float g = gain_;
  for (const Group* p = parent_; p; p = p->parent_) g *= p->gain_;
  return g;
}

AudioMixer::AudioMixer() {
  // Master goes in first because master() returns the front element, and the next two lines use it
  // as parent.
  groups_.push_back(Group("Master", nullptr));
  AddGroup("Sfx", master());
  AddGroup("Music", master());
}

AudioMixer& AudioMixer::Current() {
  static AudioMixer mixer;
  return mixer;
}

AudioMixer::Group* AudioMixer::FindGroup(std::string_view name) {
  for (Group& g : groups_)
    if (g.name_ == name) return &g;
  return nullptr;
}

AudioMixer::Group& AudioMixer::AddGroup(std::string_view name, Group& parent) {
  if (Group* g = FindGroup(name)) return *g;
  groups_.push_back(Group(std::string(name), &parent));
  return groups_.back();
}

void AudioMixer::SetGain(Group& group, float gain) {
  // A negative gain becomes 0. Setting both ramp ends as well leaves no old target behind.
  group.gain_ = group.from_ = group.to_ = std::max(0.f, gain);
  group.duration_ = 0;
  ++changes_;
}

AudioMixer::Snapshot* AudioMixer::FindSnapshot(std::string_view name) {
  for (Snapshot& s : snapshots_)
    if (s.name_ == name) return &s;
  return nullptr;
}

AudioMixer::Snapshot& AudioMixer::DefineSnapshot(std::string_view name,
                                                 std::initializer_list<std::pair<std::string_view, float>> gains) {
  Snapshot* s = FindSnapshot(name);
  // The Snapshot is built here and moved in, since its constructor is private and the deque could
  // not call it.
  if (!s) s = &snapshots_.emplace_back(Snapshot(std::string(name)));
  s->gains_.clear();
  for (const auto& [groupName, gain] : gains) {
    if (Group* g = FindGroup(groupName))
      s->gains_.emplace_back(g, std::max(0.f, gain));
    else
      Log::Warning("Audio snapshot " + std::string(name) + " names an unknown group " + std::string(groupName));
  }
  return *s;
}

void AudioMixer::TransitionTo(const Snapshot& snapshot, float seconds) {
  for (const auto& [group, gain] : snapshot.gains_) {
    if (seconds <= 0) {
      SetGain(*group, gain);
      continue;
    }
    group->from_ = group->gain_;
    group->to_ = gain;
    group->elapsed_ = 0;
    group->duration_ = seconds;
  }
}

void AudioMixer::Update(float seconds) {
  for (Group& g : groups_) {
    if (g.duration_ <= 0) continue;
    // Negative time counts as 0, so a ramp does not run backwards.
    g.elapsed_ += std::max(0.f, seconds);
    // Capped at 1, so a long frame lands on the target. From 1 to 0.2 over 2 seconds, 0.5 seconds
    // give t = 0.25 and a gain of 0.8.
    const float t = std::min(1.f, g.elapsed_ / g.duration_);
    g.gain_ = g.from_ + (g.to_ - g.from_) * t;
    // Ends the ramp, so later updates skip the group and changes_ stops growing for it.
    if (t >= 1) g.duration_ = 0;
    ++changes_;
  }
}

bool AudioMixer::ramping() const {
  return std::any_of(groups_.begin(), groups_.end(), [](const Group& g) { return g.duration_ > 0; });
}

void AudioMixer::Reset() {
  // changes_ keeps growing here rather than restarting, so devices notice the reset.
  for (Group& g : groups_) SetGain(g, 1);
}

}  // namespace engine
