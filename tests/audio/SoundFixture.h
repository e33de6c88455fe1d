/*
 * Gives audio tests an engine they step by hand and clips of a chosen length made in memory. The
 * log, preferences, random numbers, audio device, mixer and SoundManager events are reached
 * statically and outlast a test, so SetUp puts them back before it creates the engine. Tests then
 * build objects in the current scene and advance time with Frame or RunFor.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLoader.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Random.h"
#include "platform/engine/Engine.h"
#include "platform/storage/Preferences.h"

namespace Zellory {

// A fresh engine, preferences store, mixer and silent audio device per test, run at 60 frames a second.
class SoundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Preferences::Close();
    engine::Random::Seed(7);
    engine::AudioDevice::Use(nullptr);
    engine::AudioMixer::Current().Reset();
    SoundManager::OnSoundsChange.Clear();
    SoundManager::OnMusicChange.Clear();
    engine_ = std::make_unique<engine::Engine>();
  }
  void TearDown() override {
    engine_.reset();
    engine::AudioLoader::Reset();
  }

  static engine::SceneObject& Make(const std::string& name) { return engine::Scene::Current().CreateObject(name); }
  SoundManager& Manager() { return Make("SoundManager").AddComponent<SoundManager>(); }

  void Frame() { engine_->Frame(1.f / 60.f, false); }
  // Whole frames until `seconds` of game time have passed.
  void RunFor(double seconds) {
    // The small allowance absorbs rounding in the summed frame times: half a second is 30 frames,
    // and a sum a hair short of it would otherwise cost a 31st.
    const double end = engine::GameTime::time() + seconds - 1e-9;
    while (engine::GameTime::time() < end) Frame();
  }

  static std::unique_ptr<engine::AudioClip> Clip(const std::string& name, float seconds) {
    return std::make_unique<engine::AudioClip>(
        name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * engine::AudioClip::sampleRate), 500));
  }
  // A clip that holds its samples only while loaded, as the game's music tracks do.
  static std::unique_ptr<engine::AudioClip> Track(const std::string& name, float seconds) {
    // The lambda runs when the clip loads, after this call has returned, so it holds seconds by
    // value. Two seconds make 44100 samples.
    return std::make_unique<engine::AudioClip>(name, [seconds] {
      return engine::AudioClip::Sound{std::vector<float>(static_cast<std::size_t>(seconds * 22050), 0.1f), 22050};
    });
  }
  static float Gain(const char* group) { return engine::AudioMixer::Current().FindGroup(group)->gain(); }

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace Zellory
