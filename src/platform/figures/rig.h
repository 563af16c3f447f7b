// A rig is one figure in one skin, ready to be posed: its limbs and its clips. A RigLibrary builds each rig
// when it is first asked for, and owns it from then on. docs/figures.md describes the files.
#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "platform/figures/motion.h"
#include "platform/picture.h"

namespace torimel {

struct Limb {
  std::string name;
  std::size_t parent = 0;
  // The joint, in art pixels from the feet.
  Vec2 pivot;
  Pose rest;
  Picture picture;
};

struct Rig {
  std::string figure, title;
  // The bare body at rest, and the larger area that each limb's picture covers: art pixels from the feet.
  Rect bounds, sheet;
  // From back to front. The first is the root, which has no picture and carries all the others.
  std::vector<Limb> limbs;
  std::vector<Clip> clips;

  // Throws if there is no such clip.
  const Clip& clip(std::string_view name) const;
};

class RigLibrary final {
 public:
  explicit RigLibrary(std::filesystem::path folder);
  ~RigLibrary();

  // With no skin named, the figure's first. Throws an error that names the figure and the file at fault.
  const Rig& rig(std::string_view figure, std::string_view skin = {});

 private:
  struct Catalogue;

  Rig build(std::string_view figure, std::string_view skin);

  std::filesystem::path folder_;
  std::unique_ptr<Catalogue> catalogue_;
  std::map<std::pair<std::string, std::string>, Rig> rigs_;
};

// The library of assets/figures, which lasts as long as the program.
RigLibrary& rigLibrary();

}  // namespace torimel
