// make-sounds FOLDER: synthesises the music and every short sound into WAV files.

#include <fmt/format.h>

#include <stdexcept>

#include "music.h"
#include "one_shots.h"

namespace torimel {
namespace {

// Even piled up on itself a sound stays 3 dB under full scale, which leaves room for others.
constexpr float kCeiling = 0.7f;
constexpr float kOncePerHour = 3600;

void write(const Track& track, float interval, const std::filesystem::path& path) {
  if (const float peak = track.peak(interval); peak > kCeiling) {
    throw std::runtime_error(
        fmt::format("{} reaches {:.2f}, above the ceiling of {}", path.filename().string(), peak, kCeiling));
  }
  track.save(path);
}

void makeSounds(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const OneShot& shot : oneShots()) {
    Track track(shot.length, Track::Kind::Once);
    shot.play(track);
    track.fadeOut(shot.length / 4);
    write(track, 1 / shot.timesPerSecond, folder / fmt::format("{}.wav", shot.name));
  }
  // The music comes last, since the build takes its file as the sign that all were made.
  write(playMusic(), kOncePerHour, folder / "bgm.wav");
}

}  // namespace
}  // namespace torimel

int main(int argc, char** argv) {
  try {
    if (argc != 2) throw std::runtime_error("give the folder to write to");
    torimel::makeSounds(argv[1]);
  } catch (const std::exception& error) {
    fmt::print(stderr, "make-sounds: {}\n", error.what());
    return 1;
  }
}
