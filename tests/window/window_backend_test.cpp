/*
 * Runs the engine inside a real window and checks how its loop behaves: when it stops, when it
 * sleeps and whether a frame allocates memory. The window tests build an engine, then a backend on
 * it, and use a frame hook to count frames, move things or ask to quit. They skip where there is
 * no display or no suitable window. The last test needs no window and checks how the audio output
 * is opened.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../support/AllocationCounter.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"
#include "platform/core/GameTime.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/window/OpenAlAudioDevice.h"
#include "platform/window/WindowBackend.h"

namespace {

TEST(WindowBackend, RunsFramesUntilTheGameQuitsAndSavesAScreenshot) {
  engine::Log::SetEcho(false);
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  // Declared before the backend, which is built on it, so that the backend is destroyed first.
  engine::Engine engine;
  engine::WindowBackend backend(engine);
  if (!backend.isOpen()) GTEST_SKIP() << "no OpenGL ES 2 window";
  EXPECT_EQ(engine::Screen::width(), 540);
  EXPECT_EQ(engine::Screen::height(), 960);

  // The process id keeps test programs running at the same time from overwriting each other's
  // picture.
  const auto path = std::filesystem::temp_directory_path() / ("zellory_window_" + std::to_string(getpid()) + ".png");
  int frames = 0;
  backend.SetFrameHook([&] {
    if (++frames == 2) backend.Screenshot(path.string());
    if (frames == 4) engine.RequestQuit();
    return true;
  });
  backend.Run();
  EXPECT_EQ(frames, 4);
  // The quit request outlasts Run: a further frame is refused.
  EXPECT_FALSE(backend.RunOneFrame());

  int w = 0, h = 0, channels = 0;
  unsigned char* png = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  std::filesystem::remove(path);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  stbi_image_free(png);
}

// Records when its timed call arrives and then asks the engine to quit, which is what ends Run in
// the test below.
class Ringer : public engine::Component {
 public:
  int calls = 0;
  // Negative until the call comes, so a call that never ran cannot pass for one at time 0.
  double calledAt = -1;
  void Ring() {
    ++calls;
    calledAt = engine::GameTime::time();
    engine::Engine::Current().RequestQuit();
  }
};

TEST(WindowBackend, AStillWindowSleepsUntilATimedCallIsDueAndRunsItOnTime) {
  engine::Log::SetEcho(false);
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  engine::Engine engine;
  engine::WindowBackend backend(engine);
  if (!backend.isOpen()) GTEST_SKIP() << "no OpenGL ES 2 window";
  auto& ringer = engine.scene().CreateObject("Ringer").AddComponent<Ringer>();
  ringer.Invoke(&Ringer::Ring, 0.5f);
  int frames = 0;
  // Only counts: it must leave the picture alone, since the test measures a loop with nothing to
  // do before the call.
  backend.SetFrameHook([&] {
    ++frames;
    return false;
  });
  backend.Run();
  EXPECT_EQ(ringer.calls, 1);
  EXPECT_GE(ringer.calledAt, 0.5);
  // Half a second of slack for a slow machine.
  EXPECT_LT(ringer.calledAt, 1.0);
  EXPECT_LT(frames, 10);  // a loop that ran every refresh would have taken 30
}

TEST(WindowBackend, AWindowFrameThatDrawsAMovingPictureAllocatesNothing) {
  engine::Log::SetEcho(false);
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  engine::Engine engine;
  engine::WindowBackend backend(engine);
  if (!backend.isOpen()) GTEST_SKIP() << "no OpenGL ES 2 window";
  engine::SceneObject& canvas = engine::Canvas::Create("Canvas", 0).gameObject();
  engine::SceneObject& box = engine.scene().CreateObject("Box", &canvas);
  box.transform().sizeDelta({200, 200});
  engine::Picture hexagon;
  hexagon.shape = engine::DrawShape::Hexagon;
  box.AddComponent<engine::Image>().sprite(hexagon);
  engine::Text& label = engine.scene().CreateObject("Label", &box).AddComponent<engine::Text>();
  label.text("2048");
  int frame = 0;
  backend.SetFrameHook([&] {
    // A new x in each frame, so the picture really changes: the 40 frames run here go from 0 to
    // 156 in steps of 4.
    box.transform().anchoredPosition({float(frame % 50) * 4, 0});
    ++frame;
    return true;
  });
  // Lets first-use allocations happen before the count is taken.
  for (int k = 0; k < 10; ++k) backend.RunOneFrame();
  const std::size_t before = AllocationCounter::count();
  for (int k = 0; k < 30; ++k) backend.RunOneFrame();
  EXPECT_EQ(AllocationCounter::count(), before);
  // Shows that the last frame had something to draw, since an idle frame would allocate nothing
  // either.
  EXPECT_TRUE(engine.pictureChanged());
}

TEST(OpenAlAudioDevice, OpensTheOutputOrFallsBackToSilenceWithAWarning) {
  engine::Log::SetEcho(false);
  // Warnings left by earlier tests would otherwise be counted as this one's.
  engine::Log::Clear();
  std::unique_ptr<engine::AudioDevice> device = engine::OpenAlAudioDevice::Open();
  ASSERT_NE(device, nullptr);
  bool warned = false;
  for (const auto& line : engine::Log::Recent()) warned |= line.level == engine::LogLevel::Warning;
  // Holds in both directions: a device named OpenAL must come without a warning, and one with
  // another name must come with one.
  EXPECT_EQ(warned, std::string(device->name()) != "OpenAL");
}

}  // namespace
