// Writes every sound of the game as a WAV file (16-bit mono at the clip's rate) into a folder, so
// that their spectra and loudness can be looked at with the usual tools:
//   build/bin/zellory_sounds build/sounds && ffmpeg -i build/sounds/merge.wav -af ebur128 -f null -
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "audio/SoundLibrary.h"
#include "platform/audio/AudioClip.h"

namespace {

void Put(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int k = 0; k < bytes; ++k) out.put(static_cast<char>((value >> (8 * k)) & 0xff));
}

bool WriteWav(const engine::AudioClip& clip, const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  const auto& samples = clip.samples();
  const auto data = static_cast<std::uint32_t>(samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(clip.rate());
  out.write("RIFF", 4);
  Put(out, 36 + data, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);  // PCM
  Put(out, 1, 2);  // mono
  Put(out, rate, 4);
  Put(out, rate * 2, 4);
  Put(out, 2, 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, data, 4);
  for (const std::int16_t s : samples) Put(out, static_cast<std::uint16_t>(s), 2);
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zellory_sounds FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const Zellory::SoundLibrary& library = Zellory::SoundLibrary::Shared();
  int failed = 0;
  for (const auto* list : {&library.effects(), &library.music()})
    for (const engine::AudioClip* clip : *list) {
      clip->LoadAudioData();
      const std::filesystem::path path = folder / (clip->name() + ".wav");
      if (!WriteWav(*clip, path)) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        ++failed;
      } else {
        std::printf("%s\n", path.c_str());
      }
    }
  return failed == 0 ? 0 : 1;
}
