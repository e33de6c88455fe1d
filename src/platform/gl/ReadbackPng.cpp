/*
 * Copies the pixels of the current GL viewport into memory and hands them to the PNG writer. The
 * file is written only after a successful read, so a failed read leaves `path` untouched.
 */
#include "platform/gl/ReadbackPng.h"

#include <GLES2/gl2.h>

#include "platform/core/Log.h"
#include "platform/render/PngFile.h"

namespace engine {

bool ReadbackPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) {
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  width = viewport[2];
  height = viewport[3];
  if (width <= 0 || height <= 0) {
    Log::Error("Nothing to read back: the framebuffer is empty");
    return false;
  }
  rgba.resize(std::size_t(width) * std::size_t(height) * 4);
  // Rows must be unpadded to fit the buffer: with alignment 8, a 3-pixel row of 12 bytes would
  // take 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(viewport[0], viewport[1], width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    Log::Error("Reading the framebuffer failed, GL error " + std::to_string(error));
    return false;
  }
  return true;
}

bool ReadbackPng(const std::string& path) {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  return ReadbackPixels(width, height, rgba) && PngFile::Write(path, width, height, rgba);
}

}  // namespace engine
