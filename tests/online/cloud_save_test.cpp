#include "online/cloud_save.h"

#include "online/save_column.h"
#include "store/smart_security.h"
#include "support/online_test.h"

namespace torimel {
namespace {

using CloudSave = OnlineTest;
using testing::EndsWith;

TEST_F(CloudSave, CarriesValuesInFirstWriteOrderWithSevenDigits) {
  SmartSecurity::SetInt("z", -5);
  SmartSecurity::SetInt("a", 7);
  for (const auto& [key, value] : {std::pair{"half", 0.5f},
                                   {"big", 12345678.0f},
                                   {"tiny", 2e-5f},
                                   {"most", std::numeric_limits<float>::max()},
                                   {"up", INFINITY},
                                   {"down", -INFINITY}})
    SmartSecurity::SetFloat(key, value);
  const std::string previousRankRow = data.myrankindata();
  ASSERT_TRUE(cloud().saveall());

  const JsonView copy = cloudRows("privatedata").at(0), rank = cloudRows("rankdata").at(0);
  EXPECT_THAT(copy["intData"]["S"].text(), EndsWith("◙z║-5◙a║7◙"));
  EXPECT_THAT(copy["floatData"]["S"].text(),
              EndsWith("◙half║0.5◙big║1.234568E+07◙tiny║2E-05◙most║3.402823E+38◙up║Infinity◙"
                       "down║-Infinity◙"));
  EXPECT_EQ(rank["myprivateindata"]["S"].text(), data.myprivateindata());
  EXPECT_EQ(rank["myrankindata"]["S"].text(), previousRankRow);
  EXPECT_EQ(rank["mytotalpower"]["N"].number(), 0);

  // A load makes the store exactly the copy: a value that the copy lacks takes its default.
  const std::string ints = SaveColumnText<int>(), floats = SaveColumnText<float>();
  SmartSecurity::SetInt("a", 1);
  SmartSecurity::SetInt("onlyhere", 3);
  data.couponindex[0] = 1;
  ASSERT_EQ(cloud().OnClickGetPrivateContents(), CloudLoad::Restored);
  EXPECT_EQ(SaveColumnText<float>(), floats);
  EXPECT_EQ(SaveColumnText<int>(), ints);
  EXPECT_EQ(SmartSecurity::GetFloat("big"), 12345680.0f);
  EXPECT_EQ(SmartSecurity::GetInt("onlyhere", -1), -1);
  EXPECT_EQ(data.couponindex[0](), 0);
}

TEST_F(CloudSave, AMalformedRowRestoresNothing) {
  const Column sound{"intData", "herolevel║77◙"};
  for (const Column& bad : std::vector<Column>{{"floatData", "gold║much◙"},
                                               {"floatData", "gold║1"},
                                               {"floatData", "gold◙"},
                                               {"floatData", "║1◙"},
                                               {"floatData", 5},
                                               {"stringData", "mynickname║a║b◙"},
                                               {"stringData", "int_smart_name║x◙"}}) {
    backend().insertRow("privatedata", {sound, bad});
    EXPECT_EQ(cloud().OnClickGetPrivateContents(), CloudLoad::Malformed);
  }
  backend().insertRow("privatedata", {{"intData", "herolevel║77◙mystage║99999999999◙"}});
  EXPECT_EQ(cloud().OnClickGetPrivateContents(), CloudLoad::Malformed);
  EXPECT_EQ(data.herolevel(), 1);

  backend().insertRow("privatedata", {sound, {"floatData", ""}});
  EXPECT_EQ(cloud().OnClickGetPrivateContents(), CloudLoad::Restored);
  EXPECT_EQ(data.herolevel(), 77);
  EXPECT_EQ(data.mynickname(), "");
}

// A key the game declares keeps its one type: carried under another, it would become a twin that the game
// never reads, but saves and uploads from then on.
TEST_F(CloudSave, AValueUnderAnotherTypeThanItsKeysIsLeftOut) {
  data.diamond = 40;
  backend().insertRow("privatedata", {{"intData", "diamond║7◙herolevel║12◙"},
                                      {"floatData", "herolevel║3.5◙mynickname║1◙"},
                                      {"stringData", "diamond║many◙mynickname║별빛◙"}});
  testing::internal::CaptureStderr();
  ASSERT_EQ(cloud().OnClickGetPrivateContents(), CloudLoad::Restored);
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::AllOf(HasSubstr("diamond as another type"), HasSubstr("herolevel as another type"),
                             HasSubstr("mynickname as another type")));
  EXPECT_EQ(data.herolevel(), 12);
  EXPECT_EQ(data.diamond(), 0);
  EXPECT_EQ(data.mynickname(), "별빛");
  EXPECT_THAT(SmartSecurity::registry<int>(), Not(Contains("diamond")));
  EXPECT_THAT(SmartSecurity::registry<float>(),
              Not(testing::AnyOf(Contains("herolevel"), Contains("mynickname"))));
  EXPECT_THAT(SmartSecurity::registry<std::string>(), Not(Contains("diamond")));

  // A save that held such twins already reads without them.
  SmartSecurity::SetInt("gold", 9);
  reenter();
  EXPECT_THAT(SmartSecurity::registry<int>(), Not(Contains("gold")));
  EXPECT_THAT(SaveColumnText<int>(), Not(HasSubstr("gold")));

  // A copy of nothing but twins restores nothing.
  backend().insertRow("privatedata", {{"intData", "diamond║7◙"}});
  EXPECT_EQ(cloud().OnClickGetPrivateContents(), CloudLoad::Malformed);
}

// Every copy that the game writes can be read back: a text or a key that holds one of the copy's two marks is
// left out of it, and logged, and the rest loads.
TEST_F(CloudSave, AValueHoldingTheCopysMarksIsLeftOutAndTheCopyLoads) {
  data.herolevel = 33;
  data.mynickname = "별◙빛";
  SmartSecurity::SetString("motto", "하나║둘");
  SmartSecurity::SetString("odd◙key", "괜찮음");
  SmartSecurity::SetInt("odd║key", 3);
  SmartSecurity::SetString("kept", "별빛");
  // Split at its marks, each of these reads as other values, one of them another key's.
  SmartSecurity::SetString("sly", "별◙kept║가짜");
  SmartSecurity::SetInt("odd║1◙herolevel", 5);
  testing::internal::CaptureStderr();
  ASSERT_TRUE(cloud().saveall());
  const std::string log = testing::internal::GetCapturedStderr();
  for (const char* key : {"mynickname", "motto", "odd◙key", "odd║key", "sly", "odd║1◙herolevel"})
    EXPECT_THAT(log, HasSubstr(fmt::format("saved {} holds what a cloud copy cannot carry", key)));

  data.herolevel = 1;
  ASSERT_EQ(cloud().OnClickGetPrivateContents(), CloudLoad::Restored);
  EXPECT_EQ(data.herolevel(), 33);
  EXPECT_EQ(SmartSecurity::GetString("kept"), "별빛");
  EXPECT_EQ(SmartSecurity::GetString("motto", "none"), "none");
  EXPECT_EQ(SmartSecurity::GetString("sly", "none"), "none");
  EXPECT_EQ(data.mynickname(), "");
}

// A value too large for the service's row is left out, the largest first, so that the rest is saved; the
// player is told once. Escaped, a text of controls takes six times its own size.
TEST_F(CloudSave, AValueTooLargeForTheCopyIsLeftOutAndThePlayerIsToldOnce) {
  const std::string told = "서버에 저장하기에는 너무 큰 값이 있어, 그 값만 빼고 저장했습니다.";
  data.diamond = 4321;
  SmartSecurity::SetString("letter", std::string(500 * 1024, 'x'));
  SmartSecurity::SetString("controls", std::string(100 * 1024, '\x01'));
  SmartSecurity::SetString("kept", "별빛");
  ASSERT_TRUE(cloud().saveall());
  const JsonView copy = cloudRows("privatedata").at(0);
  EXPECT_THAT(copy["floatData"]["S"].text(), HasSubstr("diamond║4321◙"));
  EXPECT_THAT(copy["stringData"]["S"].text(), AllOf(HasSubstr("kept║별빛◙"), Not(HasSubstr("letter"))));
  EXPECT_THAT(copy["stringData"]["S"].text(), Not(HasSubstr("controls")));
  EXPECT_THAT(texts(), Contains(told).Times(1));
  EXPECT_THAT(problems(), IsEmpty());
  tap("Alert.close");

  data.diamond = 5;
  openMenu("showoptionpanel");
  tap("optionpanel.savedata");
  EXPECT_TRUE(shows("수동저장 완료"));
  EXPECT_FALSE(shows(told));
  EXPECT_THAT(cloudRows("privatedata").at(0)["floatData"]["S"].text(), HasSubstr("diamond║5◙"));
}

// The value left out is the one that takes the most room in the row as the service counts it, escaped: the
// text of controls, which alone takes the row past its limit, and not the longer plain text, which fits.
TEST_F(CloudSave, TheValueLeftOutIsTheLargestAsTheServiceCountsIt) {
  SmartSecurity::SetString("letter", std::string(150 * 1024, 'x'));
  SmartSecurity::SetString("controls", std::string(100 * 1024, '\x01'));
  ASSERT_TRUE(cloud().saveall());
  const std::string column = cloudRows("privatedata").at(0)["stringData"]["S"].text();
  EXPECT_THAT(column, AllOf(HasSubstr("letter║xxx"), Not(HasSubstr("controls"))));
}

// A generation edited to the largest there is cannot be outgrown, and saving on top of it wraps nothing.
TEST_F(CloudSave, AGenerationAtTheLargestStaysThere) {
  ASSERT_TRUE(cloud().saveall());
  const auto saved = CopyMark::read(SmartSecurity::GetNote(kCopyNote));
  ASSERT_TRUE(saved);
  const int most = std::numeric_limits<int>::max();
  SmartSecurity::SetNote(std::string(kCopyNote), CopyMark{most, saved->token}.text());
  ASSERT_TRUE(cloud().saveall());
  EXPECT_EQ(cloudRows("privatedata").at(0)["generation"]["N"].integer(), most);
  EXPECT_EQ(CopyMark::read(SmartSecurity::GetNote(kCopyNote))->generation, most);
}

TEST_F(CloudSave, WithTheNetworkOffPlayGoesOnAndSavingResumesLater) {
  const std::string privateRow = data.myprivateindata(), rankRow = data.myrankindata();
  network(false);
  data.diamond = 4321;
  wait(11);
  EXPECT_TRUE(shows("인터넷 연결이 끊겼습니다"));
  EXPECT_THAT(problems(), IsEmpty());
  openMenu("showoptionpanel");
  tap("TimeController.closenointernetpanel");
  tap("optionpanel.savedata");
  EXPECT_TRUE(shows("저장에 실패하였습니다"));
  EXPECT_EQ(data.myprivateindata(), privateRow);
  EXPECT_EQ(data.myrankindata(), rankRow);

  network(true);
  tap("optionpanel.savedata");
  EXPECT_TRUE(shows("수동저장 완료"));
  EXPECT_THAT(cloudRows("privatedata").at(0)["floatData"]["S"].text(), HasSubstr("diamond║4321◙"));
}

// What must not be had twice reaches the cloud copy within seconds, or as the game closes if that is sooner,
// so that another device that loads finds it.
TEST_F(CloudSave, AClaimedPostOrACouponIsSavedWithinSeconds) {
  const std::function<void()> grants[] = {
      [&] {
        operate({"post", "--all", "--title", "선물", "--item", "diamond=300"});
        openMenu("showmailpanel");
        tap("mailprf.getbtn");
      },
      [&] {
        openMenu("showoptionpanel");
        type("optionpanel.couponinput", "TORIMEL");
        tap("optionpanel.checkcoupon");
        tap("optionpanel.getcoupon0");
      }};
  for (const bool closing : {false, true}) {
    for (const auto& grant : grants) {
      wait(15);  // The first save after the start is over.
      grant();
      const std::string saved = fmt::format("diamond║{}◙", data.diamond());
      closing ? reenter() : wait(5);
      EXPECT_THAT(cloudRows("privatedata").at(0)["floatData"]["S"].text(), HasSubstr(saved));
      if (!closing) back();
    }
    data.couponindex[0] = 0;
  }
}

TEST_F(CloudSave, ThePurchaseLogNamesThePlayerAndHisPurchases) {
  data.mycash = 5500;
  data.mypackagecount[5] = 2;
  std::string sent;
  clients().connection.interfere([&](const wire::Request& request, wire::Reply& reply) {
    if (reply.status == 200) sent = request.body;
  });
  cloud().sendlog();
  mendReplies();
  const JsonView columns = JsonView::parse(sent)["columns"];
  EXPECT_EQ(columns["닉네임"]["S"].text(), "마법사1");
  EXPECT_EQ(columns["총 결제금액"]["N"].number(), 5500);
  EXPECT_EQ(columns["월간장신구패키지 총 구매횟수"]["N"].integer(), 2);
  EXPECT_TRUE(columns[15].exists() && !columns[16].exists());
}

}  // namespace
}  // namespace torimel
