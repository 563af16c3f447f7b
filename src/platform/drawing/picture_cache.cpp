/*
 * Turns SVG pictures into rasters on worker threads and keeps them by picture, margins and width.
 * find queues a job for a new key, waits for it as long as the budget allows, and otherwise falls
 * back on another size. endFrame closes each frame: it drops abandoned jobs and old rasters, then
 * advances the frame number by which use is judged. Only the job queue is shared with the workers,
 * under the mutex; the entries and byte count belong to the calling thread.
 */
#include "platform/drawing/picture_cache.h"

#include <SDL_image.h>
#include <malloc.h>

#include <span>

namespace torimel {
namespace {

constexpr int kWorkers = 3;
constexpr int kLargestWidth = 8192;
// Room for this many screens of pixels: a backdrop, its figures and a panel or two.
constexpr std::size_t kScreensKept = 7;

std::span<const Uint32> rowOf(const SDL_Surface& surface, int y) {
  return {static_cast<const Uint32*>(surface.pixels) + y * (surface.pitch / 4),
          static_cast<std::size_t>(surface.w)};
}

// The smallest box around every pixel that is not wholly clear, or an empty one if there is none.
// A row painted from x = 3 to 7 adds a run at 3 of width 5.
SDL_Rect paintedPart(const SDL_Surface& surface) {
  const auto painted = [mask = surface.format->Amask](Uint32 pixel) { return (pixel & mask) != 0; };
  SDL_Rect part{};
  for (int y = 0; y < surface.h; ++y) {
    const auto row = rowOf(surface, y);
    const auto first = std::ranges::find_if(row, painted);
    if (first == row.end()) continue;
    const auto last = std::find_if(row.rbegin(), row.rend(), painted).base();
    const SDL_Rect run{static_cast<int>(first - row.begin()), y, static_cast<int>(last - first), 1};
    SDL_UnionRect(&part, &run, &part);
  }
  return part;
}

// The outermost pixels do not count: the rasteriser leaves them a little short of opaque.
bool isOpaque(const SDL_Surface& surface) {
  // Reads alpha from the top byte, so the surface must be ARGB, unlike in paintedPart, which goes
  // by the mask.
  const auto solid = [](Uint32 pixel) { return pixel >> 24 >= 0xfd; };
  if (surface.w < 64 || surface.h < 64) return false;
  for (int y = 1; y < surface.h - 1; ++y) {
    if (!std::ranges::all_of(rowOf(surface, y).subspan(1, surface.w - 2), solid)) return false;
  }
  return true;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer& renderer, RasterHome home, RasterBudget& budget)
    : renderer_(renderer), home_(home), budget_(budget) {
  // Large rasters come straight from the system and go back to it. Otherwise each thread's heap would keep
  // the most that it ever held.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  // The workers are the last member, so they are stopped and joined before the queue and mutex
  // they use are destroyed.
  for (int i = 0; i < kWorkers; ++i) workers_.emplace_back([this](std::stop_token stop) { work(stop); });
}

const Raster* PictureCache::find(Picture picture, int width, Margins margins) {
  Entry* entry = entryFor(picture, width, margins);
  if (!entry) return nullptr;
  if (entry->coming.valid()) {
    const bool ready = budget_.spendOn([&] {
      if (entry->coming.wait_for(budget_.left) != std::future_status::ready) return false;
      receive(*entry);
      return true;
    });
    if (!ready) return anyOtherSize(picture, margins);
  }
  // A picture that could not be made keeps its entry with an empty raster, so it is not queued
  // again on each call.
  return entry->raster ? &entry->raster : nullptr;
}

void PictureCache::endFrame() {
  // Dragging the window's edge asks for every picture at many sizes, and only the last is worth making.
  std::erase_if(entries_, [this](const auto& keyed) {
    // Erasing the entry frees its job, and the worker then finds an expired pointer in the queue.
    // A job already running finishes, and its result is discarded.
    return keyed.second.coming.valid() && keyed.second.lastUse != frame_;
  });

  int width = 0, height = 0;
  SDL_GetRendererOutputSize(&renderer_, &width, &height);
  // At 1920 by 1080 this comes to 7 * 8294400 = 58060800 bytes.
  const std::size_t limit =
      kScreensKept * 4 * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  while (bytes_ > limit) {
    const auto oldest =
        std::ranges::min_element(entries_, {}, [](const auto& entry) { return entry.second.lastUse; });
    // Even the oldest was used in this frame, so the cache may stay above its limit rather than
    // drop what is on show.
    if (oldest->second.lastUse == frame_) break;
    bytes_ -= bytesOf(oldest->second.raster);
    entries_.erase(oldest);
  }
  ++frame_;
}

Raster PictureCache::rasterise(const std::string& svg, int width, Margins margins) {
  SDL_RWops* text = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!text) return {};
  const Sdl<SDL_Surface> whole(IMG_LoadSizedSVG_RW(text, width, 0));
  SDL_RWclose(text);
  if (!whole) return {};

  // The loader rounds its size up, which can add a column that the drawing does not reach.
  const SDL_Rect full{0, 0, std::min(whole->w, width), whole->h};
  SDL_Rect kept = full;
  if (margins == Margins::Trimmed) {
    SDL_Rect painted = paintedPart(*whole);
    if (SDL_RectEmpty(&painted)) return {};
    // A clear rim keeps the edge smooth when the picture is turned.
    painted = {painted.x - 1, painted.y - 1, painted.w + 2, painted.h + 2};
    // The rim may reach past the picture: a box at (0, 5) of 10 by 10 grows to (-1, 4) of 12 by
    // 12, and is cut to (0, 4) of 11 by 12.
    if (!SDL_IntersectRect(&full, &painted, &kept)) return {};
  }
  Sdl<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, kept.w, kept.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) return {};
  SDL_ConvertPixels(kept.w, kept.h, whole->format->format, &rowOf(*whole, kept.y)[kept.x], whole->pitch,
                    SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch);
  const auto real = [](int pixels) { return static_cast<float>(pixels); };
  const bool opaque = margins == Margins::Trimmed && isOpaque(*surface);
  return {.pixels = std::move(surface),
          .fullSize = {real(full.w), real(full.h)},
          .kept = {real(kept.x), real(kept.y), real(kept.w), real(kept.h)},
          .opaque = opaque};
}

std::size_t PictureCache::bytesOf(const Raster& raster) {
  // Reckoned from the kept size, as the pixels are gone once there is a texture. The same sum is
  // thus added in receive and taken off in endFrame.
  return 4 * static_cast<std::size_t>(toInt(raster.kept.w * raster.kept.h));
}

PictureCache::Entry* PictureCache::entryFor(Picture picture, int width, Margins margins) {
  if (!picture || width < 1) return nullptr;
  width = std::min(width, kLargestWidth);
  const auto [place, added] = entries_.try_emplace({picture, margins, width});
  Entry& entry = place->second;
  entry.lastUse = frame_;
  if (added) {
    entry.job = std::make_shared<Job>(
        [svg = picture.svg(), width, margins] { return rasterise(svg, width, margins); });
    // The future is taken before the job is queued, while no worker can touch it yet.
    entry.coming = entry.job->get_future();
    const std::scoped_lock lock(mutex_);
    jobs_.push_back(entry.job);
    wakeWorker_.notify_one();
  }
  return &entry;
}

void PictureCache::receive(Entry& entry) {
  // get leaves the future invalid, which is how find and endFrame tell a finished entry from a
  // pending one. The texture is made here because the renderer must not be used from the workers.
  Raster& raster = entry.raster = entry.coming.get();
  entry.job.reset();
  bytes_ += bytesOf(raster);
  if (home_ == RasterHome::Memory || !raster) return;
  raster.texture.reset(SDL_CreateTextureFromSurface(&renderer_, raster.pixels.get()));
  raster.pixels.reset();
}

const Raster* PictureCache::anyOtherSize(Picture picture, Margins margins) {
  if (margins == Margins::Kept) return nullptr;
  const auto last = entries_.upper_bound({picture, margins, kLargestWidth});
  // Keys sort by width last, so this walks the sizes of one picture from the smallest up. With 200
  // and 400 ready and 300 pending, the one at 200 is returned.
  for (auto other = entries_.lower_bound({picture, margins, 0}); other != last; ++other) {
    if (!other->second.raster) continue;
    other->second.lastUse = frame_;
    return &other->second.raster;
  }
  return nullptr;
}

void PictureCache::work(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (wakeWorker_.wait(lock, stop, [this] { return !jobs_.empty(); }) && !stop.stop_requested()) {
    auto job = jobs_.front().lock();
    jobs_.pop_front();
    // The lock is let go while a picture is made, so that the other workers can take jobs and
    // entryFor can add them.
    lock.unlock();
    if (job) (*job)();
    job.reset();
    lock.lock();
  }
}

}  // namespace torimel
