/*
 * Turns a folder of TOML files into a map of effects, and looks them up by name. The elements are
 * read first, because the other files refer to their names and colours. Fields converts the keys
 * of a table and refuses those that nobody asked for, so a misspelt key is an error and not a
 * silent default. addRecipes reads the layer tables anew for each variant, as the element and the
 * grade change what they yield.
 */
#include "platform/effect_recipe.h"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <charconv>
#include <set>
#include <stdexcept>

#include "platform/assets.h"

namespace torimel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kElementsFile = "elements.toml";

struct Element {
  std::string name;
  std::map<std::string, Color> colours;
};

// The region's path is dereferenced, so it must come from a document that was parsed under a file
// name, as parse() does.
[[noreturn]] void fail(const toml::source_region& where, std::string_view what) {
  throw std::runtime_error(fmt::format("{}:{}: {}", *where.path, where.begin.line, what));
}

toml::table parse(const fs::path& file) {
  try {
    return toml::parse(readFile(file), file.string());
  } catch (const toml::parse_error& error) {
    fail(error.source(), error.description());
  }
}

// Reads the keys of one table into typed values. A key that is absent leaves its value as it was.
class Fields final {
 public:
  Fields(const toml::table& table, const Element& element) : table_(table), element_(element) {}

  template <class T>
  Fields& operator()(std::string_view key, T& value) {
    // Noted even if the table lacks the key. The set holds views, so the keys must outlive this
    // object; string literals do.
    asked_.insert(key);
    const toml::node* node = table_.get(key);
    if (node && !convert(*node, value)) fail(node->source(), fmt::format("bad value for \"{}\"", key));
    return *this;
  }

  // Call this last: a key that is read only afterwards would be refused as unknown.
  void rejectOthers() const {
    for (const auto& [key, node] : table_) {
      if (!asked_.contains(key.str())) fail(node.source(), fmt::format("unknown key \"{}\"", key.str()));
    }
  }

 private:
  template <class T>
  bool convert(const toml::node& node, T& value) const {
    const auto read = node.value<T>();
    if (read) value = *read;
    return read.has_value();
  }

  // An empty list is refused, because Curve::at takes keys.size() - 1, which would wrap around.
  // The defaults are cleared first, so a list replaces them and does not extend them.
  template <class T>
  bool convert(const toml::node& node, std::vector<T>& values) const {
    const toml::array* list = node.as_array();
    if (!list || list->empty()) return false;
    values.clear();
    return std::ranges::all_of(*list,
                               [&](const toml::node& item) { return convert(item, values.emplace_back()); });
  }

  template <class T>
  bool convert(const toml::node& node, Curve<T>& curve) const {
    return convert(node, curve.keys);
  }

  bool convert(const toml::node& node, const toml::table*& table) const {
    table = node.as_table();
    return table != nullptr;
  }

  bool convert(const toml::node& node, Vec2& pair) const {
    const toml::array* list = node.as_array();
    return list && list->size() == 2 && convert((*list)[0], pair.x) && convert((*list)[1], pair.y);
  }

  bool convert(const toml::node& node, Span& span) const {
    if (node.is_number()) return convert(node, span.from) && convert(node, span.to);
    Vec2 ends;
    if (!convert(node, ends)) return false;
    span = {ends.x, ends.y};
    return true;
  }

  // The names of the element's colours come first, then # with six hex digits. from_chars stops at
  // the first character that is no hex digit, so "#12x456" ends after two digits, short of
  // &text[7], and is refused.
  bool convert(const toml::node& node, Color& colour) const {
    const std::string text = node.value_or(std::string());
    if (const auto named = element_.colours.find(text); named != element_.colours.end()) {
      colour = named->second;
      return true;
    }
    if (text.size() != 7 || text[0] != '#') return false;
    std::uint32_t hex = 0;
    const char* end = std::from_chars(&text[1], &text[7], hex, 16).ptr;
    colour = rgb(hex);
    return end == &text[7];
  }

  // A picture without width is a bad value, which also keeps addLayer from dividing by zero when
  // it works out a height.
  bool convert(const toml::node& node, Picture& picture) const {
    constexpr std::string_view kSlot = "{element}";
    std::string name = node.value_or(std::string());
    if (name.starts_with(kSlot)) name.replace(0, kSlot.size(), element_.name);
    picture = Picture::file("effects/" + name);
    return picture.size().x > 0;
  }

  const toml::table& table_;
  const Element& element_;
  std::set<std::string_view> asked_;
};

const Element kNoElement;

std::vector<Element> readElements(const fs::path& file) {
  const toml::table root = parse(file);
  std::vector<const toml::table*> tables;
  Fields(root, kNoElement)("element", tables).rejectOthers();
  if (tables.empty()) fail(root.source(), "there are no elements");
  std::vector<Element> elements;
  for (const toml::table* table : tables) {
    // The references bind to the new entry and to the map's values. They stay valid through the
    // chain below, since adding a key to a std::map moves no other value.
    auto& [name, colours] = elements.emplace_back();
    Fields read(*table, kNoElement);
    read("name", name)("deep", colours["deep"])("main", colours["main"])("pale", colours["pale"])
        .rejectOthers();
  }
  return elements;
}

void addLayer(EffectRecipe& recipe, const toml::table& table, const Element& element, int grade) {
  EffectLayer layer;
  Fields read(table, element);
  read("picture", layer.picture)("pivot", layer.pivot)("mirror", layer.mirror)("additive", layer.additive);
  if (!layer.picture) fail(table.source(), "the layer has no picture");
  // A width of 30 for a picture of 60 by 20 gives a height of 30 * 20 / 60 = 10. The picture must
  // therefore be read before the size.
  if (table["size"].is_number()) {
    read("size", layer.size.x);
    layer.size.y = layer.size.x * layer.picture.size().y / layer.picture.size().x;
  } else {
    read("size", layer.size);
  }
  read("count", layer.count)("delay", layer.delay)("life", layer.life);
  // Set after `life` is read and before `stagger` is, so a loop's births fill one life unless the
  // file gives its own stagger.
  if (recipe.loop) layer.stagger = layer.life;
  read("stagger", layer.stagger)("at", layer.at)("row", layer.row)("scatter", layer.scatter);
  read("heading", layer.heading)("distance", layer.distance)("path", layer.path)("swirl", layer.swirl);
  read("flatten", layer.flatten)("fall", layer.fall)("aim", layer.aim)("turn", layer.turn)("spin",
                                                                                           layer.spin);
  read("vary", layer.vary)("grow", layer.grow)("width", layer.width)("height", layer.height);
  int leastGrade = 0;
  read("alpha", layer.alpha)("colour", layer.colour)("grade", leastGrade).rejectOthers();
  // Written as a negation so that NaN, for which these comparisons are false, is refused too.
  if (!(layer.size.x > 0 && layer.size.y > 0 && layer.life > 0 && layer.count > 0)) {
    fail(table.source(), "size, life and count must be above zero");
  }
  // The grade is tested last, so a layer that is left out has still been checked for mistakes.
  if (grade >= leastGrade) recipe.layers.push_back(std::move(layer));
}

void addRecipes(EffectRecipes& recipes, const fs::path& file, const std::vector<Element>& elements) {
  const toml::table root = parse(file);
  EffectRecipe common;
  int variants = 0;
  float growth = 0;
  std::string elementName;
  std::vector<const toml::table*> layers;
  Fields read(root, kNoElement);
  read("loop", common.loop)("opening", common.opening)("variants", variants)("growth", growth);
  read("element", elementName)("layer", layers).rejectOthers();
  if (layers.empty()) fail(root.source(), "there are no layers");

  const auto add = [&](const std::string& name, const Element& element, int grade) {
    EffectRecipe recipe = common;
    recipe.scale = 1 + growth * static_cast<float>(grade);
    for (const toml::table* layer : layers) addLayer(recipe, *layer, element, grade);
    if (!recipes.emplace(name, std::move(recipe)).second) fail(root.source(), name + " is made twice");
  };
  const std::string name = file.stem().string();
  const int kinds = static_cast<int>(elements.size());
  // With 5 elements, number 7 gets element 7 % 5 = 2 and grade 7 / 5 = 1. readElements never
  // returns an empty list, so `kinds` is not zero.
  for (int n = 0; n < variants; ++n) add(name + std::to_string(n), elements[n % kinds], n / kinds);
  if (variants > 0) return;

  // No name at all means no element; a name that matches nothing is an error.
  const auto element = std::ranges::find(elements, elementName, &Element::name);
  if (element == elements.end() && !elementName.empty())
    fail(root.get("element")->source(), "unknown element");
  add(name, element == elements.end() ? kNoElement : *element, 0);
}

}  // namespace

EffectRecipes readEffectRecipes(const fs::path& folder) {
  const std::vector<Element> elements = readElements(folder / kElementsFile);
  EffectRecipes recipes;
  for (const fs::path& file : fs::directory_iterator(folder)) {
    if (file.extension() == ".toml" && file.filename() != kElementsFile) addRecipes(recipes, file, elements);
  }
  return recipes;
}

const EffectRecipe& effectRecipe(std::string_view name) {
  // Should the reading throw, the static stays unset and the next call tries again. Once built,
  // the map never changes, so the references handed out stay valid.
  static const EffectRecipes recipes = readEffectRecipes(assetPath("effects"));
  const auto found = recipes.find(name);
  if (found == recipes.end()) throw std::runtime_error(fmt::format("there is no effect \"{}\"", name));
  return found->second;
}

}  // namespace torimel
