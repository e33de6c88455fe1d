#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads the current framebuffer's viewport (call after drawing, before the buffers are swapped) into
// `rgba`, rows bottom first. False (logged) when there is nothing to read.
bool ReadbackPixels(int& width, int& height, std::vector<std::uint8_t>& rgba);

// The current frame as a PNG file at `path`.
bool ReadbackPng(const std::string& path);

}  // namespace engine
