/*
 * Reads clips from TOML text and evaluates their tracks. In a clip's table, `length`, `times` and
 * `events` are settings, and every other key is a limb that holds lists of numbers by channel. The
 * slopes are worked out once, while reading, so Track::at just finds the two keys around a moment
 * and blends them. The complaints raised here give a line but no file name, which is left to the
 * caller.
 */
#include "platform/figures/motion.h"

#include <fmt/core.h>
#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/math.h"

namespace torimel {
namespace {

void require(bool holds, const toml::node& where, std::string_view complaint) {
  if (!holds) throw std::runtime_error(fmt::format("line {}: {}", where.source().begin.line, complaint));
}

const toml::table& tableOf(const toml::node& node) {
  require(node.is_table(), node, "a table was expected");
  return *node.as_table();
}

std::vector<float> numbersOf(const toml::node& node) {
  require(node.is_array(), node, "a list of numbers was expected");
  std::vector<float> numbers;
  for (const toml::node& element : *node.as_array()) {
    // NaN stands for an element that is no number, so one test refuses both that and a written nan
    // or inf.
    numbers.push_back(static_cast<float>(element.value_or<double>(NAN)));
    require(std::isfinite(numbers.back()), element, "a number was expected");
  }
  return numbers;
}

// The harmonic mean of the slopes on either side keeps the curve between its keys, and level at a peak.
float slopeBetween(float before, float after) {
  // Slopes of 1 and 3 give 2 * 1 * 3 / 4 = 1.5. Opposite or level slopes give 0, which also avoids
  // dividing by zero.
  return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

// Needs two keys or more, at rising times, as rise() divides by the time between them. Without
// `cyclic` the end keys keep a slope of 0, so the motion starts and stops gently.
void smooth(std::vector<Track::Key>& keys, bool cyclic) {
  const auto rise = [&](std::size_t i) {
    return (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
  };
  const std::size_t last = keys.size() - 1;
  for (std::size_t i = 1; i < last; ++i) keys[i].slope = slopeBetween(rise(i - 1), rise(i));
  // The last stretch and the first meet where the clip repeats, so both ends share one slope.
  if (cyclic) keys.front().slope = keys.back().slope = slopeBetween(rise(last - 1), rise(0));
}

std::vector<Track::Key> keysOf(const toml::node& node, const std::vector<float>& times, float length) {
  const std::vector<float> values = numbersOf(node);
  require(values.size() >= 2, node, "a track needs two values or more");
  require(times.empty() || times.size() == values.size(), node,
          "a track needs one value for each of the times");
  std::vector<Track::Key> keys;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const float evenTime = length * static_cast<float>(i) / static_cast<float>(values.size() - 1);
    keys.push_back({times.empty() ? evenTime : times[i], values[i]});
  }
  smooth(keys, times.empty() && values.front() == values.back());
  return keys;
}

void readEvents(const toml::table& events, Clip& clip) {
  for (const auto& [name, times] : events) {
    for (const float time : numbersOf(times)) {
      require(time >= 0 && time <= clip.length, times, "an event lies outside its clip");
      clip.events.push_back({time, std::string(name.str())});
    }
  }
  std::ranges::stable_sort(clip.events, {}, &Clip::Event::time);
}

Clip readClip(std::string_view name, const toml::table& table) {
  Clip clip{.name = std::string(name), .length = static_cast<float>(table["length"].value_or(0.0))};
  require(clip.length > 0 && std::isfinite(clip.length), table, "a clip needs a length above zero");
  std::vector<float> times;
  if (const toml::node* given = table.get("times")) {
    times = numbersOf(*given);
    // Equal neighbours are refused as well, since smooth() and Track::at divide by the time
    // between two keys.
    require(std::ranges::adjacent_find(times, std::greater_equal()) == times.end(), *given,
            "the times must rise");
  }
  if (const toml::node* events = table.get("events")) readEvents(tableOf(*events), clip);

  for (const auto& [limb, channels] : table) {
    if (limb == "length" || limb == "times" || limb == "events") continue;
    for (const auto& [channelName, values] : tableOf(channels)) {
      const auto channel = std::ranges::find(kChannels, channelName.str(), &PoseChannel::name);
      require(channel != kChannels.end(), values,
              fmt::format("there is no channel \"{}\"", channelName.str()));
      clip.tracks.push_back({.limbName = std::string(limb.str()),
                             .channel = channel->value,
                             .keys = keysOf(values, times, clip.length)});
    }
  }
  return clip;
}

}  // namespace

float Track::at(float time) const {
  // Leaving the first and last key out of the search makes `next` at least the second key and at
  // most the last, so both neighbours exist. A time beyond either end gets that end's value,
  // through the clamp.
  const auto next = std::ranges::upper_bound(keys.begin() + 1, keys.end() - 1, time, {}, &Key::time);
  const Key &from = next[-1], &to = *next;
  const float span = to.time - from.time, t = clamp01((time - from.time) / span), rest = 1 - t;
  // From 0 to 10 in 2 seconds with level ends, a time of 0.5 gives t = 0.25 and 10 * 0.0625 * 2.5
  // = 1.5625.
  return from.value + (to.value - from.value) * t * t * (3 - 2 * t) +
         span * t * rest * (from.slope * rest - to.slope * t);
}

std::vector<Clip> parseMotion(std::string_view text) {
  const toml::table motion = toml::parse(text);
  std::vector<Clip> clips;
  for (const auto& [name, clip] : motion) clips.push_back(readClip(name.str(), tableOf(clip)));
  return clips;
}

}  // namespace torimel
