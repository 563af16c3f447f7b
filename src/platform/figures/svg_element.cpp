/*
 * Cuts SVG text into its outermost elements without copying it. svgElements walks from tag to tag
 * with a stack of open names; nested tags are checked for pairing but not returned, so callers go
 * deeper by passing an element's content in again.
 */
#include "platform/figures/svg_element.h"

#include <fmt/core.h>

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace torimel {

std::string_view SvgElement::attribute(std::string_view wanted) const {
  const std::string opening = fmt::format("{}=\"", wanted);
  for (auto at = attributes.find(opening, 1); at != attributes.npos; at = attributes.find(opening, at + 1)) {
    // Without a space before it, the match is the tail of a longer name, such as `id` within
    // `data-id`.
    if (!std::isspace(static_cast<unsigned char>(attributes[at - 1]))) continue;
    const std::string_view rest = attributes.substr(at + opening.size());
    return rest.substr(0, rest.find('"'));
  }
  return {};
}

std::vector<float> SvgElement::numbers(std::string_view wanted, std::size_t count) const {
  std::istringstream text{std::string(attribute(wanted))};
  std::vector<float> found;
  // Reading stops at the first thing that is no number, so "0,0" yields one number and fails a
  // count of two.
  for (float number = 0; text >> number;) found.push_back(number);
  if (found.size() != count) {
    throw std::runtime_error(fmt::format("<{}{}> needs {} numbers in {}", name, attributes, count, wanted));
  }
  return found;
}

std::vector<SvgElement> svgElements(std::string_view text) {
  std::vector<SvgElement> elements;
  std::vector<std::string_view> open;
  std::size_t contentStart = 0, end = 0;
  for (auto start = text.find('<'); start != text.npos; start = text.find('<', end)) {
    // A comment ends at its own closing mark, so tags inside it are passed over.
    end = text.find(text.substr(start).starts_with("<!--") ? "-->" : ">", start);
    if (end == text.npos) throw std::runtime_error("a tag never ends");
    std::string_view tag = text.substr(start + 1, end - start - 1);
    if (tag.starts_with('!') || tag.starts_with('?')) continue;

    if (tag.starts_with('/')) {
      if (open.empty() || open.back() != tag.substr(1)) {
        throw std::runtime_error(fmt::format("<{}> closes nothing", tag));
      }
      open.pop_back();
      // The stack is empty again, so this tag closes the newest outermost element.
      if (open.empty()) elements.back().content = text.substr(contentStart, start - contentStart);
      continue;
    }
    const bool childless = tag.ends_with('/');
    // The slash would otherwise end up in the name or the attributes.
    if (childless) tag.remove_suffix(1);
    const std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n"));
    if (open.empty()) {
      elements.push_back({.name = name, .attributes = tag.substr(name.size())});
      contentStart = end + 1;
    }
    if (!childless) open.push_back(name);
  }
  if (!open.empty()) throw std::runtime_error(fmt::format("<{}> is never closed", open.back()));
  return elements;
}

}  // namespace torimel
