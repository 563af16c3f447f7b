/*
 * Builds a rig from the catalogue, an SVG body, an optional extra and a motion file. build() first
 * edits the body's text with dye() and wear(), and cutOut() then slices the result into limbs;
 * bindTracks() comes last, as it needs both limbs and clips. SvgElements are views, so whatever
 * outlives the text it came from is copied into a string. Errors gain the file's name in parseFile
 * and the figure's in RigLibrary::rig.
 */
#include "platform/figures/rig.h"

#include <fmt/core.h>
#include <toml++/toml.h>

#include <stdexcept>

#include "platform/assets.h"
#include "platform/figures/svg_element.h"

namespace torimel {
namespace {

using Entry = toml::node_view<const toml::node>;

// Room around the bare body for its glows and for what it wears.
constexpr float kMargin = 64;

template <class... Args>
[[noreturn]] void fail(fmt::format_string<Args...> text, Args&&... args) {
  throw std::runtime_error(fmt::format(text, std::forward<Args>(args)...));
}

// Gives the file's text to `parse`, and puts the file's name into whatever that throws.
template <class Parse>
auto parseFile(const std::filesystem::path& file, Parse parse) {
  // The text dies on return, so what `parse` returns must hold no views into it.
  const std::string text = readFile(file);
  try {
    return parse(text);
  } catch (const toml::parse_error& error) {
    // toml::parse_error is itself a std::runtime_error, so it must be caught first for its line to
    // be reported.
    fail("{}: line {}: {}", file.string(), error.source().begin.line, error.description());
  } catch (const std::runtime_error& error) {
    fail("{}: {}", file.string(), error.what());
  }
}

SvgElement rootOf(std::string_view svg) {
  const auto elements = svgElements(svg);
  if (elements.size() != 1 || elements[0].name != "svg") fail("this is not an SVG drawing");
  return elements[0];
}

SvgElement childWith(const SvgElement& parent, std::string_view id) {
  for (const SvgElement& child : svgElements(parent.content)) {
    if (child.attribute("id") == id) return child;
  }
  fail("there is no \"{}\"", id);
}

SvgElement defsOf(const SvgElement& root) {
  const auto children = svgElements(root.content);
  const auto defs = std::ranges::find(children, "defs", &SvgElement::name);
  return defs == children.end() ? SvgElement{} : *defs;
}

// Swaps the colours of the gradient `part` for the dye's, wherever the drawing uses them.
void dye(std::string& svg, std::string_view part, Entry colours) {
  // The search runs over this untouched copy. If the dye turns A into B and B into C, searching
  // the changed text would turn the first B into C as well.
  const std::string original = svg;
  const auto stops = svgElements(childWith(defsOf(rootOf(original)), part).content);
  for (std::size_t i = 0; i < stops.size(); ++i) {
    // Equal lengths keep the positions found in `original` right for `svg`. A dye with too few
    // colours gives an empty `to`, and fails here.
    const std::string_view from = stops[i].attribute("stop-color"),
                           to = colours[i].value_or(std::string_view());
    if (from.empty() || to.size() != from.size())
      fail("the dye for \"{}\" needs {} colours", part, stops.size());
    for (auto at = original.find(from); at != original.npos; at = original.find(from, at + 1)) {
      svg.replace(at, to.size(), to);
    }
  }
}

struct Extra {
  std::string slot, defs, shapes;
};

Extra readExtra(std::string_view svg, std::string_view name) {
  const SvgElement root = rootOf(svg), extra = childWith(root, name);
  return {std::string(extra.attribute("data-slot")), std::string(defsOf(root).content),
          std::string(extra.content)};
}

// What is worn becomes part of a limb's picture, so it costs nothing to draw.
void wear(std::string& svg, const Extra& extra) {
  const auto slot = svg.find(fmt::format("data-slot=\"{}\"", extra.slot));
  if (slot == svg.npos) fail("there is no slot \"{}\"", extra.slot);
  // The extra goes right behind the slot's opening tag, so it is drawn beneath the slot's other
  // shapes. It brings its defs along, since cutOut passes on just the root's.
  svg.insert(svg.find('>', slot) + 1, fmt::format("<defs>{}</defs>{}", extra.defs, extra.shapes));
}

// Returns limbs.size() if there is no such limb, which the callers test for.
std::size_t indexOf(const std::vector<Limb>& limbs, std::string_view name) {
  return static_cast<std::size_t>(std::ranges::find(limbs, name, &Limb::name) - limbs.begin());
}

void joinLimbs(std::vector<Limb>& limbs, const std::vector<std::string_view>& parents) {
  for (std::size_t i = 0; i < limbs.size(); ++i) {
    if (!parents[i].empty()) limbs[i].parent = indexOf(limbs, parents[i]);
    if (limbs[i].parent == limbs.size()) fail("there is no limb \"{}\"", parents[i]);
  }
  for (const Limb& limb : limbs) {
    // The root is its own parent, so limbs.size() steps upward end at 0 for a sound chain. Two
    // limbs that name each other as parent keep circling and never get there.
    std::size_t ancestor = limb.parent;
    for (std::size_t depth = 0; depth < limbs.size(); ++depth) ancestor = limbs[ancestor].parent;
    if (ancestor != 0) fail("the limb \"{}\" does not hang from the root", limb.name);
  }
}

// Makes each outermost group of the drawing a limb with a picture of its own.
void cutOut(const SvgElement& root, std::string_view key, Rig& rig) {
  // The translate below negates the sheet's corner, which puts that corner at 0 0 in each limb's
  // picture and lets all of them share one frame.
  const auto box = root.numbers("viewBox", 4);
  rig.bounds = {box[0], box[1], box[2], box[3]};
  rig.sheet = rig.bounds.grown(kMargin);
  // The root's attributes move to a group, which hands its strokes down to the limb.
  const auto opening = std::make_shared<const std::string>(fmt::format(
      R"svg(<svg width="{}" height="{}"><defs>{}</defs><g transform="translate({} {})"{}>)svg", rig.sheet.w,
      rig.sheet.h, defsOf(root).content, -rig.sheet.x, -rig.sheet.y, root.attributes));

  rig.limbs = {{.name = "root"}};
  // Runs parallel to rig.limbs; the empty entry is the root's.
  std::vector<std::string_view> parents(1);
  for (const SvgElement& group : svgElements(root.content)) {
    if (group.name != "g") continue;
    const std::string_view name = group.attribute("id");
    if (indexOf(rig.limbs, name) < rig.limbs.size()) fail("two limbs are called \"{}\"", name);
    const auto pivot = group.numbers("data-pivot", 2);
    // Holds a copy of the shapes and a share of the opening, so it can run after the drawing's
    // text is gone.
    const auto makeSvg = [opening, shapes = std::string(group.content)] {
      return *opening + shapes + "</g></svg>";
    };
    // Just the group's content is drawn, not its tag, so opacity="0" is carried over as the
    // resting alpha. Any other opacity counts as 1.
    rig.limbs.push_back({.name = std::string(name),
                         .pivot = {pivot[0], pivot[1]},
                         .rest = {.alpha = group.attribute("opacity") == "0" ? 0.0f : 1.0f},
                         .picture = Picture::drawing(fmt::format("{} {}", key, name), makeSvg)});
    parents.push_back(group.attribute("data-parent"));
  }
  joinLimbs(rig.limbs, parents);
}

// Bodies share motions, so a motion may move limbs that this body lacks.
void bindTracks(Rig& rig) {
  for (Clip& clip : rig.clips) {
    // Absent limbs get limbs.size() and are dropped below, so every track that stays has a valid
    // index.
    for (Track& track : clip.tracks) track.limb = indexOf(rig.limbs, track.limbName);
    std::erase_if(clip.tracks, [&](const Track& track) { return track.limb == rig.limbs.size(); });
  }
}

Entry skinOf(Entry figure, std::string_view skin) {
  const toml::table* skins = figure["skins"].as_table();
  // toml++ keeps a table sorted by key, so the first skin is the first by name. A figure without
  // skins is its own look.
  if (skin.empty()) return skins && !skins->empty() ? Entry(skins->cbegin()->second) : figure;
  if (!figure["skins"][skin]) fail("it has no skin \"{}\"", skin);
  return figure["skins"][skin];
}

}  // namespace

const Clip& Rig::clip(std::string_view name) const {
  const auto found = std::ranges::find(clips, name, &Clip::name);
  if (found == clips.end()) fail("the figure \"{}\" has no clip \"{}\"", figure, name);
  return *found;
}

// Defined here so that the header needs no toml++. The destructor stands in this file for the same
// reason: std::unique_ptr needs the whole type to delete it.
struct RigLibrary::Catalogue {
  toml::table table;
};

// folder_ must stay declared before catalogue_, whose initialiser uses it.
RigLibrary::RigLibrary(std::filesystem::path folder)
    : folder_(std::move(folder)), catalogue_(parseFile(folder_ / "figures.toml", [](std::string_view text) {
        return std::make_unique<Catalogue>(toml::parse(text));
      })) {}

RigLibrary::~RigLibrary() = default;

// The key is the skin as asked for, so an empty name and the first skin's name make two entries.
// References stay valid, as std::map never moves its values and none is erased. If build() throws,
// nothing is stored, and the next call tries again.
const Rig& RigLibrary::rig(std::string_view figure, std::string_view skin) {
  std::pair<std::string, std::string> key(figure, skin);
  if (const auto known = rigs_.find(key); known != rigs_.end()) return known->second;
  try {
    return rigs_.emplace(std::move(key), build(figure, skin)).first->second;
  } catch (const std::runtime_error& error) {
    fail("the figure \"{}\" cannot be loaded: {}", figure, error.what());
  }
}

Rig RigLibrary::build(std::string_view figure, std::string_view skin) {
  const toml::table& catalogue = catalogue_->table;
  const Entry entry = catalogue["figures"][figure];
  if (!entry) fail("figures.toml does not list it");
  const Entry look = skinOf(entry, skin);
  const auto text = [&](std::string_view name) { return look[name].value_or(std::string()); };

  std::optional<Extra> extra;
  if (look["wears"]) {
    extra = parseFile(folder_ / "extras.svg",
                      [&](std::string_view svg) { return readExtra(svg, text("wears")); });
  }
  Rig rig{.figure = std::string(figure), .title = entry["title"].value_or(std::string())};
  const auto body = folder_ / "bodies" / (text("body") + ".svg");
  const std::string motion = parseFile(body, [&](std::string svg) {
    for (const char* part : {"main", "trim"}) {
      if (look[part]) dye(svg, part, catalogue["dyes"][text(part)]);
    }
    // Worn after the dyeing, so that the extra keeps its own colours.
    if (extra) wear(svg, *extra);
    const SvgElement root = rootOf(svg);
    cutOut(root, fmt::format("{} {} {} {}", body.string(), text("main"), text("trim"), text("wears")), rig);
    return std::string(root.attribute("data-motion"));
  });
  rig.clips = parseFile(folder_ / "motions" / (motion + ".toml"), parseMotion);
  bindTracks(rig);
  return rig;
}

RigLibrary& rigLibrary() {
  static RigLibrary library(assetPath("figures"));
  return library;
}

}  // namespace torimel
