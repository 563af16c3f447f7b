// Just enough reading of SVG text to take a drawing apart. An element is a view into text that the caller
// owns.
#pragma once

#include <string_view>
#include <vector>

namespace torimel {

struct SvgElement {
  std::string_view name;
  // The text between the name and the end of the opening tag, and the text between the two tags.
  std::string_view attributes, content;

  // Empty if there is none. Values stand in double quotes.
  std::string_view attribute(std::string_view wanted) const;
  // An attribute that holds `count` numbers. Throws if it does not.
  std::vector<float> numbers(std::string_view wanted, std::size_t count) const;
};

// The outermost elements of `text`. Throws if their tags do not pair up.
std::vector<SvgElement> svgElements(std::string_view text);

}  // namespace torimel
