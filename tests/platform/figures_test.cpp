/*
 * Checks the animated figures against the real asset files: their clips, sizes, titles and
 * colours, all looked up by family name and index in the shared rig library. The curve test parses
 * a few lines of motion text instead. The last test copies the assets, breaks one file at a time
 * and expects a library built on the copy to name the fault.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <fstream>

#include "platform/assets.h"
#include "platform/figures/rig.h"
#include "playtest/temporary_folder.h"

namespace torimel {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// Joins the two into the figure's name, so "stage" and 6 ask for "stage6". The rig stays in the
// shared library and only a reference is returned.
const Rig& numbered(std::string_view family, int index) {
  return rigLibrary().rig(fmt::format("{}{}", family, index));
}

TEST(Figures, EveryMonsterHasItsClipsAndItsSize) {
  // Indices run from 0 to one below the count, so a new figure in a family is tested only once its
  // count is raised here.
  const struct {
    const char* name;
    int count;
    bool boss = false;
  } families[] = {{"stage", 70}, {"basement", 3},     {"sanctuary", 5}, {"slime", 5},
                  {"pirate", 4}, {"dragon", 3, true}, {"raid", 6, true}};
  for (const auto& [name, count, boss] : families) {
    for (int i = 0; i < count; ++i) {
      const Rig& rig = numbered(name, i);
      SCOPED_TRACE(rig.figure);
      for (const char* clip : {"Idle", "Walk", "Attack"}) EXPECT_FALSE(rig.clip(clip).tracks.empty());
      // Exactly one event is allowed, so an attack clip that strikes twice or not at all fails.
      EXPECT_THAT(rig.clip("Attack").events,
                  testing::ElementsAre(testing::Field(&Clip::Event::name, "attack")));
      // The top edge must lie 120 to 190 above the origin for ordinary monsters and 380 to 520 for
      // bosses.
      EXPECT_NEAR(-rig.bounds.y, boss ? 450 : 155, boss ? 70 : 35);
      EXPECT_EQ(rig.title.empty(), !boss);
    }
  }
}

TEST(Figures, NeighbouringStagesHaveDifferentBodies) {
  for (int stage = 0; stage < 70; ++stage) {
    // Size stands in for the body here, so two different bodies of equal size would fail too. The
    // remainder makes stage 69 compare with stage 0.
    EXPECT_NE(numbered("stage", stage).bounds.size(), numbered("stage", (stage + 1) % 70).bounds.size())
        << stage;
  }
}

TEST(Figures, DyeAndHatReachOnlyTheirOwnFigure) {
  const char *blue = "#4cbcf3", *gold = "#ffcb45";
  EXPECT_THAT(numbered("stage", 0).limbs[1].picture.svg(),
              AllOf(HasSubstr(blue), Not(HasSubstr("url(#sand)"))));
  EXPECT_THAT(numbered("stage", 6).limbs[1].picture.svg(),
              AllOf(HasSubstr(gold), Not(HasSubstr(blue)), HasSubstr("url(#sand)")));
}

TEST(Figures, TrackPassesThroughItsKeysWithoutOvershooting) {
  const auto clips = parseMotion("[A]\nlength = 1\ntimes = [0, 0.1, 0.9, 1]\narm.x = [0, 9, 10, -5]");
  const Track& track = clips.at(0).tracks.at(0);
  EXPECT_FLOAT_EQ(track.at(0.1f), 9);
  EXPECT_FLOAT_EQ(track.at(7), -5);
  // The steep rise before 0.1 and the steep fall after 0.9 would push a careless smooth curve
  // outside 9 to 10 in between. The extra 0.0001 is room for rounding. Above, time 7 lies past the
  // end and must hold the last value, -5.
  for (float time = 0.11f; time < 0.9f; time += 0.01f) EXPECT_NEAR(track.at(time), 9.5f, 0.5001f);
}

TEST(Figures, FaultyFileIsNamedInTheError) {
  // In each row the first occurrence of `from` in the file gives way to `to`, and the error must
  // contain the complaint. The line break before "gold =" ties the match to the start of a line.
  const struct {
    const char *file, *from, *to, *complaint;
  } faults[] = {
      {"figures.toml", "[dyes]", "[dyes", "figures.toml: line"},
      {"figures.toml", "stage6 =", "other =", "does not list it"},
      {"figures.toml", "stage6 = { body = \"", "stage6 = { body = \"no_", "no_slime.svg"},
      {"figures.toml", "\ngold =", "\nother =", "needs 3 colours"},
      {"extras.svg", "straw_hat", "other", "extras.svg: there is no \"straw_hat\""},
      {"bodies/slime.svg", "</g>", "", "slime.svg: </svg> closes nothing"},
      {"bodies/slime.svg", "data-pivot", "pivot", "2 numbers in data-pivot"},
      {"bodies/slime.svg", "data-pivot", "data-parent=\"neck\" data-pivot", "no limb \"neck\""},
      {"bodies/slime.svg", "data-pivot", "data-parent=\"body\" data-pivot", "does not hang from the root"},
      {"motions/hopper.toml", "length", "size", "hopper.toml: line"},
      {"motions/hopper.toml", "root.tall", "root.high", "no channel \"high\""},
      {"motions/hopper.toml", "times = [0, ", "times = [", "one value for each"},
      {"motions/hopper.toml", "attack = [", "attack = [9, ", "outside its clip"},
  };
  for (const auto& [file, from, to, complaint] : faults) {
    // A new copy for every fault, so that one fault cannot hide behind an earlier one.
    const TemporaryFolder copy;
    const fs::path& folder = copy.path();
    fs::copy(assetPath("figures"), folder, fs::copy_options::recursive);
    std::string text = readFile(folder / file);
    // The text is read beforehand because opening the stream empties the file. The stream closes
    // at the end of this statement, so the library sees the whole text. If `from` is not found,
    // replace throws and the test fails.
    std::ofstream(folder / file) << text.replace(text.find(from), std::string_view(from).size(), to);
    // Building the library and fetching the rig both happen inside the call, so a fault may
    // surface at either step.
    EXPECT_THAT([&] { RigLibrary(folder).rig("stage6"); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr(complaint)));
  }
}

}  // namespace
}  // namespace torimel
