// Owns the rasters of the pictures in use, and the threads that make them. Rasters that have gone unseen
// longest are dropped when the cache grows too large.
#pragma once

#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <thread>
#include <vector>

#include "platform/drawing/raster.h"
#include "platform/picture.h"

namespace torimel {

enum class Margins { Trimmed, Kept };

class PictureCache final {
 public:
  PictureCache(SDL_Renderer& renderer, RasterHome home, RasterBudget& budget);

  // `picture` at `width` pixels; or, if that is not ready within the budget, at another size; or nothing.
  const Raster* find(Picture picture, int width, Margins margins);
  void endFrame();

 private:
  using Job = std::packaged_task<Raster()>;
  struct Entry {
    std::shared_ptr<Job> job;  // A job that loses its entry is not begun.
    std::future<Raster> coming;
    Raster raster;
    std::int64_t lastUse = 0;
  };
  using Key = std::tuple<Picture, Margins, int>;

  static Raster rasterise(const std::string& svg, int width, Margins margins);
  static std::size_t bytesOf(const Raster& raster);
  Entry* entryFor(Picture picture, int width, Margins margins);
  void receive(Entry& entry);
  const Raster* anyOtherSize(Picture picture, Margins margins);
  void work(std::stop_token stop);

  SDL_Renderer& renderer_;
  RasterHome home_;
  RasterBudget& budget_;
  std::map<Key, Entry> entries_;
  std::size_t bytes_ = 0;
  std::int64_t frame_ = 0;

  std::mutex mutex_;
  std::condition_variable_any wakeWorker_;
  std::deque<std::weak_ptr<Job>> jobs_;
  std::vector<std::jthread> workers_;
};

}  // namespace torimel
