/*
 * Gives rendering tests a real window, a renderer and a draw list. A test calls Open first, fills
 * list_, calls Render and then reads pixels with At. The list is not emptied by Render, so a test
 * that draws several scenes clears it itself.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/ReadbackPng.h"
#include "platform/render/DrawList.h"
#include "platform/window/GlfwWindow.h"

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

// A window of a given size with a renderer, for drawing lists and reading the pixels back.
class GlTest : public ::testing::Test {
 protected:
  // GTEST_SKIP only returns from this method, so the caller has to test IsSkipped() and return as
  // well. The size is read back from the framebuffer, as it can differ from the one asked for.
  void Open(int width, int height) {
    engine::Log::SetEcho(false);
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    window_ = std::make_unique<engine::GlfwWindow>(engine::GlfwWindow::Options{width, height, "Zellory test"});
    if (!window_->isOpen()) GTEST_SKIP() << "no OpenGL ES 2 window";
    window_->FramebufferSize(width_, height_);
    engine::Screen::Set(width_, height_, 96);
    renderer_ = std::make_unique<engine::GlRenderer>();
    ASSERT_TRUE(renderer_->ok());
  }
  void TearDown() override {
    // The renderer goes first, while the window with its GL context still exists. After a skip
    // these pointers may be empty, which reset accepts.
    renderer_.reset();
    window_.reset();
  }

  void Render() {
    renderer_->Draw(list_);
    int w = 0, h = 0;
    ASSERT_TRUE(engine::ReadbackPixels(w, h, pixels_));
    ASSERT_EQ(w, width_);
    ASSERT_EQ(h, height_);
  }
  // Framebuffer pixel, origin bottom left.
  Rgba At(int x, int y) const {
    // Four bytes per pixel, rows from the bottom: in a 540 wide window (10, 2) starts at byte (2 *
    // 540 + 10) * 4 = 4360.
    const std::uint8_t* p = pixels_.data() + (std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  engine::DrawItem& AddShape(engine::DrawShape shape, engine::Vec2 origin, engine::Vec2 size, engine::Color color) {
    engine::DrawItem& item = list_.Add();
    item.kind = engine::DrawItem::Kind::Shape;
    item.shape = shape;
    item.xf = engine::Affine2::Trs(origin, 0, {1, 1});
    item.size = size;
    item.color = color;
    return item;
  }

  int width_ = 0, height_ = 0;
  std::unique_ptr<engine::GlfwWindow> window_;
  std::unique_ptr<engine::GlRenderer> renderer_;
  engine::DrawList list_;
  std::vector<std::uint8_t> pixels_;
};
