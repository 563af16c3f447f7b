/*
 * Sends input to a canvas and checks what buttons, lists and text fields make of it, then checks
 * colour markup, text layout and the inspection that looks over a screen for faults. Widget tests
 * share a fixture whose send() steps the scene after each event and whose heard() returns the
 * noted clicks and releases and clears them. The markup and layout tests call plain functions and
 * need no scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/kit/kit.h"
#include "platform/input.h"
#include "platform/markup.h"
#include "platform/scene.h"
#include "playtest/inspection.h"
#include "ui/notice_controller.h"

namespace torimel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Kind = InputEvent::Kind;

class WidgetsTest : public testing::Test {
 protected:
  WidgetsTest() { scene_.open(); }

  void send(std::vector<InputEvent> events) {
    for (InputEvent& event : events) {
      scene_.input().push(std::move(event));
      scene_.step();
    }
  }
  Button& noteButton(Widget& parent, Layout layout, const std::string& name = "click") {
    // The name is captured by value because the action runs long after this call has returned.
    auto& made = parent.addChild<Button>(layout, Action{name, [this, name] { heard_ += name + " "; }});
    made.release = [this] { heard_ += "release "; };
    return made;
  }
  std::string heard() { return std::exchange(heard_, {}); }
  Widget& canvas() { return scene_.canvas(); }

  Scene scene_;
  std::string heard_;
};

// The middle of a 1920 by 1080 canvas. Widgets laid out here without an anchor or offset lie
// around it, so a press at this point meets them.
constexpr Vec2 kMiddle{960, 540};

TEST_F(WidgetsTest, AReleaseIsAClickOnlyOnAButtonThatIsStillThere) {
  Button& target = noteButton(canvas(), {.w = 200, .h = 100});
  send({{Kind::Press, kMiddle}, {Kind::Release, kMiddle}});
  EXPECT_EQ(heard(), "release click ");
  // A release away from the button and a cancelled press both end the press, so the button hears
  // of the release but not of a click.
  send({{Kind::Press, kMiddle}, {Kind::Release, {5, 5}}, {Kind::Press, kMiddle}, {Kind::Cancel}});
  EXPECT_EQ(heard(), "release release ");

  send({{Kind::Press, kMiddle}});
  // Hiding the button ends its press. It is shown again before the real release, which must
  // neither click it nor release it a second time.
  target.hide();
  scene_.step();
  target.show();
  send({{Kind::Release, kMiddle}});
  EXPECT_EQ(heard(), "release ");

  // The dialog now lies over the button, so the press does not reach it and not even a release is
  // heard.
  dialog(canvas(), "", {100, 100}).root->show();
  send({{Kind::Press, kMiddle}, {Kind::Release, kMiddle}});
  EXPECT_EQ(heard(), "");
}

TEST_F(WidgetsTest, DraggingAListScrollsItInsteadOfClicking) {
  ScrollView& view = list(canvas(), {.w = 400, .h = 400}, {});
  for (int i = 0; i < 10; ++i) noteButton(view.content(), {.h = 100}, std::to_string(i));
  const Vec2 above = kMiddle - Vec2{0, 150};
  send({{Kind::Press, kMiddle}, {Kind::Move, above}, {Kind::Release, above}});
  EXPECT_EQ(heard(), "release ");
  // The drag alone moves the list by 150, and it may glide on in the steps after, so this is a
  // lower bound.
  EXPECT_GE(view.scrolled(), 150);
  send({{Kind::Press, kMiddle}, {Kind::Release, kMiddle}});
  EXPECT_EQ(heard(), "") << "a tap on a gliding list only stops it";

  // The wheel takes the list to its end. The view spans y 340 to 740, so the press at 690 falls on
  // the last button, which fills 640 to 740.
  send({{Kind::Wheel, kMiddle, -50},
        {Kind::Press, kMiddle + Vec2{0, 150}},
        {Kind::Release, kMiddle + Vec2{0, 150}}});
  EXPECT_EQ(heard(), "release 9 ");
  // y is 290 here, above the view's top edge at 340, where buttons that have scrolled away would
  // lie.
  send({{Kind::Press, kMiddle - Vec2{0, 250}}, {Kind::Release, kMiddle - Vec2{0, 250}}});
  EXPECT_EQ(heard(), "") << "what has scrolled out of view takes no taps";
  // All ten count as reachable, also those out of view at the moment.
  EXPECT_EQ(reachableControls().size(), 10u);
}

TEST_F(WidgetsTest, AFieldComposesKoreanAndDeletesByCharacter) {
  InputField& field = inputField(canvas(), "field", "", 4);
  const auto key = [](Kind kind, std::string text) {
    return InputEvent{.kind = kind, .text = std::move(text)};
  };
  // The "x" comes before the field has been pressed and is dropped.
  send({key(Kind::Type, "x"), {Kind::Press, kMiddle}, {Kind::Release, kMiddle}});
  // A composed text replaces the one before it, and typing settles it. The backspace comes while
  // "법" is still being composed: it deletes neither that nor the settled "마". The screen shows
  // both, while text() has only what is settled.
  send({key(Kind::Compose, "ㅁ"),
        key(Kind::Compose, "마"),
        key(Kind::Type, "마"),
        key(Kind::Compose, "법"),
        {Kind::Backspace}});
  EXPECT_EQ(field.text(), "마");
  EXPECT_THAT(readableTexts(), ElementsAre("마법"));
  // The field takes four characters, so "마" and "법사a" fill it and "!" is dropped. Two backspaces
  // leave "마법", and the press outside the field settles "진". Had "!" been kept, the result would
  // be "마법사진".
  send({key(Kind::Type, "법사a!"),
        {Kind::Backspace},
        {Kind::Backspace},
        key(Kind::Compose, "진"),
        {Kind::Press, {1, 1}}});
  EXPECT_EQ(field.text(), "마법진");
}

TEST(Markup, OnlyWellFormedColourTagsAreTags) {
  // What is no complete tag stays as it was written, as does a closing tag that closes nothing.
  // Text passed through literal() shows its tags as letters and its line break as a space. In the
  // last case the three bytes that form no character become one question mark apiece.
  const std::pair<std::string, std::string> cases[] = {
      {"<color=#00FF00>초록</color>!", "초록!"},
      {"<color=red>a<color=#ffffff80>b</color>c</color>", "abc"},
      {"<3위>a < b </color><color=#12>", "<3위>a < b </color><color=#12>"},
      {colored(literal("</color><color=red>x\ny"), kInk), "</color><color=red>x y"},
      {"a\xff\xea\xb0", "a???"}};
  for (const auto& [markup, shown] : cases) EXPECT_EQ(plainText(markup), shown);
  // The closing tag brings back the colour around it, not the default, so "c" is red again after
  // the blue "b".
  EXPECT_EQ(parseMarkup("<color=red>a<color=blue>b</color>c</color>d")[2].color, rgb(0xff0000));
}

TEST(TextLayout, ShrinksThenWrapsThenGivesUp) {
  const std::string text = "강화에 필요한 골드가 부족합니다";
  EXPECT_EQ(layOutText(text, {900, 60}, {.size = 40}).size, 40);
  // A box 60 high has no room for two lines at this size, so the text shrinks until one line fits.
  // The height equal to the size shows that it is one line.
  const TextLayout shrunk = layOutText(text, {420, 60}, {.size = 40});
  EXPECT_TRUE(shrunk.size < 40 && shrunk.bounds.h == shrunk.size && !shrunk.overflows);
  // With room for more lines the text wraps at the narrower width instead of leaving the box.
  const TextLayout wrapped = layOutText(text, {200, 120}, {.size = 40});
  EXPECT_TRUE(wrapped.bounds.h > 2 * wrapped.size && wrapped.bounds.w <= 200 && !wrapped.overflows);
  EXPECT_TRUE(layOutText(text, {200, 30}, {}).overflows);
  EXPECT_FALSE(layOutText(text, {200, 30}, {.truncate = true}).overflows);
}

// A count keeps its sign beside its number; where even so it cannot fit on one line, the layout says that it
// broke a number, which the inspection reports.
TEST(TextLayout, KeepsACountWholeOrSaysThatItBrokeIt) {
  // The height in units of the letter size tells one line from more. Anything above 1.5 counts as
  // 2, so three lines would not be told from two.
  const auto lines = [](const TextLayout& layout) { return layout.bounds.h / layout.size > 1.5f ? 2 : 1; };
  const struct {
    std::string text;
    float width;
    int lines;
    bool splits;
  } cases[] = {{"X 12억3457만", 400, 1, false}, {"X 12억3457만", 90, 2, true},
               {"골드 X 300", 90, 2, false},    {"1234 5678", 60, 2, false},
               {"12345678", 60, 2, true},       {"다이아 5000개 획득", 120, 2, false}};
  // The expected number of lines is bound as "broken", since "lines" is already the function
  // above. In "1234 5678" the space parts two numbers, so a break there splits neither, while
  // "12345678" in the same width has to be split.
  for (const auto& [text, width, broken, splits] : cases) {
    const TextLayout layout = layOutText(text, {width, 120}, {.size = 34});
    EXPECT_EQ(lines(layout), broken) << text << " in " << width;
    EXPECT_EQ(layout.splitsNumber, splits) << text << " in " << width;
  }
  // "X" never stands alone above its number.
  const TextLayout count = layOutText("상자 X 300", {100, 120}, {.size = 34});
  EXPECT_FALSE(count.splitsNumber);
  // "X 300" is the last five glyphs, its space included, so the fifth from the end is the "X". An
  // equal height puts it on the line of its number.
  EXPECT_EQ(count.glyphs.back().pen.y, count.glyphs[count.glyphs.size() - 5].pen.y);
}

// Where a line has no space to end at, as in Japanese and Chinese or a long Korean word, a number that
// straddles its end moves whole to the next line. Only a number longer than a line is broken.
TEST(TextLayout, MovesANumberWholeToTheNextLineWhereNoSpaceEndsIt) {
  for (const char* text : {"ポイントを12345678もらいました。とても嬉しいです", "今天终于拿到了12345678个金币",
                           "보상으로다이아를12억3457만개나받았습니다"}) {
    // Small steps in width move the end of the line through the text, so that it falls at many
    // places in and around the number.
    for (float width = 200; width <= 640; width += 4) {
      const TextLayout layout = layOutText(text, {width, 400}, {.size = 34, .wrap = true});
      EXPECT_FALSE(layout.splitsNumber) << text << " in " << width;
      // The size must stay as asked, or shrinking could hide a number that would otherwise have
      // been split.
      EXPECT_EQ(layout.size, 34) << text << " in " << width;
    }
  }
  // Forty digits fit on no line of this width, so here the split is allowed and must be reported.
  EXPECT_TRUE(layOutText(std::string(40, '7'), {300, 400}, {.size = 34, .wrap = true}).splitsNumber);
}

TEST(TextLayout, ATitleStopsShrinkingAtItsSmallestAndIsCutShortThere) {
  std::string title;
  for (int i = 0; i < 12; ++i) title += "운영팀이 보내는 선물 ";
  const TextStyle style{.size = 34, .wrap = true, .truncate = true, .smallest = 28};
  const TextLayout layout = layOutText(title, {900, 80}, style);
  EXPECT_EQ(layout.size, 28);
  EXPECT_FALSE(layout.overflows);
  EXPECT_EQ(layout.glyphs.back().code, U'.');
  // Without a smallest size the same title shrinks below 28, which shows that the limit, and not
  // the box, stopped it above.
  EXPECT_LT(layOutText(title, {900, 80}, {.size = 34, .wrap = true, .truncate = true}).size, 28);
}

// A cut text keeps the longest start that fits with its dots, however long the whole was.
TEST(TextLayout, CutsTextOfAnyLengthToTheLongestStartThatFits) {
  const auto shown = [](const std::string& text, Vec2 box) {
    std::u32string codes;
    for (const PlacedGlyph& glyph : layOutText(text, box, {.truncate = true}).glyphs) codes += glyph.code;
    return encodeUtf8(codes);
  };
  // One repeat is three Hangul letters of three bytes and a space, 10 bytes in all, so this makes
  // 5000 repeats.
  std::string words;
  while (words.size() < 50'000) words += "마법사 ";
  // The second value is the least number of characters to be kept before the dots. The box 10 wide
  // has no room even for the dots, so it keeps none and is expected to overflow.
  for (const auto& [box, least] : {std::pair{Vec2{300, 30}, 10}, {Vec2{300, 90}, 30}, {Vec2{10, 30}, 0}}) {
    const std::string cut = shown(words, box);
    // 600 bytes are 60 whole repeats, so no character is cut in half. They are more than the boxes
    // can show, so the far longer text must be cut at the same place.
    EXPECT_EQ(cut, shown(words.substr(0, 600), box)) << box.x << "x" << box.y;
    EXPECT_TRUE(cut.ends_with("...")) << cut;
    EXPECT_GE(decodeUtf8(cut).size(), least + 3u) << cut;
    EXPECT_EQ(layOutText(words, box, {.truncate = true}).overflows, least == 0) << cut;
  }
}

// What the game's typeface lacks, another face draws; what draws nothing takes no room and is missed by
// nobody.
TEST(TextLayout, DrawsEveryScriptOfAChatLineAndSkipsWhatShowsNothing) {
  const struct {
    const char* text;
    std::u32string drawn;
  } cases[] = {{"漢字 込", U"漢字 込"},
               {"é ő ạ あカ", U"é ő ạ あカ"},
               {"😀 👩\u200D👧 ❤\uFE0F", U"😀 👩👧 ❤"},
               {"\u202Eab\u202C\u2067c\u2069\u200B\uFEFF", U"abc"}};
  for (const auto& [text, drawn] : cases) {
    const TextLayout layout = layOutText(text, {900, 60}, {});
    std::u32string codes;
    for (const PlacedGlyph& glyph : layout.glyphs) codes += glyph.code;
    EXPECT_EQ(encodeUtf8(codes), encodeUtf8(drawn)) << text;
    EXPECT_FALSE(layout.lacksGlyph) << text;
  }
  // The joiners must not even leave letter spacing behind, so the two widths have to be equal to
  // the last bit.
  const TextLayout joined = layOutText("a\u200D\u200Db", {900, 60}, {.size = 40});
  EXPECT_EQ(joined.bounds.w, layOutText("ab", {900, 60}, {.size = 40}).bounds.w);
  // An emoji is about as wide as a Hangul syllable.
  const float emoji = layOutText("😀", {900, 60}, {.size = 40}).bounds.w;
  EXPECT_NEAR(emoji, layOutText("가", {900, 60}, {.size = 40}).bounds.w, 12);
}

TEST_F(WidgetsTest, SettlingWaitsForEveryEntranceButNotForWhatComesAndGoesByItself) {
  const struct {
    Motion motion;
    bool roams, waits;
  } cases[] = {{Motion::Pop, false, true},   {Motion::Fade, false, true}, {Motion::Rise, false, true},
               {Motion::Bump, false, false}, {Motion::Fade, true, false}, {Motion::Float, true, false}};
  // Bump is not an entrance, so nothing waits for it, and a roaming widget is not waited for even
  // while it fades in. Thirty frames, half a second, are enough for the entrances to end.
  for (const auto& [motion, roams, waits] : cases) {
    auto& widget = canvas().stack({.w = 200, .h = 100});
    widget.roams = roams;
    widget.play(motion);
    EXPECT_EQ(isSettling(), waits) << static_cast<int>(motion) << (roams ? " roaming" : "");
    for (int frame = 0; frame < 30; ++frame) scene_.step();
    EXPECT_FALSE(isSettling()) << static_cast<int>(motion);
    widget.destroy();
    // A step between the cases lets the destruction take effect before the next widget is judged.
    scene_.step();
  }
}

// The tours of the game's screens rely on these being noticed.
TEST_F(WidgetsTest, InspectionNoticesWhatAPlayerWouldFrownAt) {
  label(canvas(), "아주 길고 긴 문장입니다", {.w = 60, .h = 30, .anchor = anchor::kTop, .offset = {0, 200}});
  label(canvas(), "밑", {.w = 100, .h = 50});
  label(canvas(), "위\u0378", {.w = 100, .h = 50});  // No face has a letter that no script has yet.
  image(canvas(), icon("no-such-icon"));
  // This one button gives two problems: it reaches over the left edge, and it is only 40 high.
  noteButton(canvas(), {.w = 200, .h = 40, .anchor = anchor::kLeft, .offset = {-20, 0}});
  // Its digits would stand out above and below the capsule's outline.
  label(plate(canvas(), theme::kHud, {.w = 300, .h = 37, .offset = {0, 100}}), "4만8000", {}, {.size = 30});
  // The match is exact, so a problem reported twice, or one that is not listed, fails the test as
  // well.
  EXPECT_THAT(screenProblems(),
              testing::UnorderedElementsAre(HasSubstr("leaves its box"), HasSubstr("overlaps"),
                                            HasSubstr("glyph"), HasSubstr("no-such-icon"),
                                            HasSubstr("off the screen"), HasSubstr("too small"),
                                            HasSubstr("\"4만8000\" is taller than its plate")));

  // Added last, this plate lies over all that is in the middle, so only the label at the top can
  // still be read.
  plate(canvas(), theme::kCard, {.w = 300, .h = 300});
  EXPECT_THAT(readableTexts(), ElementsAre("아주 길고 긴 문장입니다"));
}

// A toast stays for seconds; it may pass over the fight, but not over what can be tapped or read.
TEST_F(WidgetsTest, InspectionNoticesANoticeOverAControlOrAText) {
  noteButton(canvas(), {.w = 200, .h = 100, .anchor = anchor::kTop, .offset = {0, 100}}, "blocked.button");
  // It ends 250 left of the middle. The short notice does not reach it, although the notice's 1300
  // wide box does, so only the shown text may count as covering. The forty letters further down do
  // reach it.
  label(canvas(), "제목", {.w = 200, .h = 60, .anchor = anchor::kTop, .offset = {-350, 100}});
  auto& line = canvas().stack({.w = 1300, .h = 52, .anchor = anchor::kTop});
  line.roams = true;
  NoticeController& notices = NoticeController::Instance();
  notices.noticepanel = line;
  notices.text = label(line, "다이아가 부족합니다", {}, {.size = 32});
  const struct {
    float top;
    const char* problem;
  } cases[] = {{124, "covers the control blocked.button"}, {300, nullptr}, {0, nullptr}};
  // The button spans y 100 to 200 and the notice is 52 high. At 124 it lies across the button, at
  // 300 it is below it, and at 0 it ends at 52, above it.
  for (const auto& [top, problem] : cases) {
    line.layout.offset = {0, top};
    if (problem) {
      EXPECT_THAT(screenProblems(), ElementsAre(HasSubstr(problem))) << top;
    } else {
      EXPECT_THAT(screenProblems(), testing::IsEmpty()) << top;
    }
  }
  notices.text->set(std::string(40, 'x'));
  line.layout.offset = {0, 110};
  EXPECT_THAT(screenProblems(), testing::Contains(HasSubstr("covers \"제목\"")));

  // A balance's pill is more than its amount: the notice may not lie over its icon either.
  notices.text->set("다이아가 부족합니다");
  line.layout.offset = {0, 300};
  pill(canvas(), iconOf(Currency::Diamond), {.w = 290, .anchor = anchor::kTop, .offset = {-250, 300}});
  EXPECT_THAT(screenProblems(), ElementsAre(HasSubstr("covers a plate")));
}

// What a list has scrolled out of sight is covered by nothing, even where a notice meets the list's edge.
TEST_F(WidgetsTest, InspectionLooksOnlyAtWhatAListShows) {
  ScrollView& view = list(canvas(), {.w = 600, .h = 300, .anchor = anchor::kTop, .offset = {0, 200}}, {});
  for (int row = 0; row < 10; ++row) label(view.content(), fmt::format("줄 {}", row), {.h = 100});
  // Five rows of 100 go past the top edge at y = 200. At 160 the notice lies over the place of the
  // hidden row 4 and only touches the edge of row 5; at 230 it lies across row 5's text.
  view.scrollTo(500);
  auto& line = canvas().stack({.w = 1300, .h = 52, .anchor = anchor::kTop, .offset = {0, 160}});
  line.roams = true;
  NoticeController& notices = NoticeController::Instance();
  notices.noticepanel = line;
  notices.text = label(line, "다이아가 부족합니다", {}, {.size = 32});
  EXPECT_THAT(screenProblems(), testing::IsEmpty());
  line.layout.offset = {0, 230};
  EXPECT_THAT(screenProblems(), ElementsAre(HasSubstr("covers \"줄 5\"")));
}

}  // namespace
}  // namespace torimel
