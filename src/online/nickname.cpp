/*
 * Creates the player's nickname from the title panel. The letters are checked on the device first,
 * then the service is asked, and only its success leads on to the stored nickname, the three cloud
 * records and the welcome. Each refusal shows its reason in errorpanel and leaves the input open
 * for another try.
 */
#include "online/nickname.h"

#include "online/cloud_save.h"
#include "online/parsing.h"
#include "online/service.h"
#include "online/sign_in.h"
#include "platform/log.h"
#include "platform/markup.h"
#include "store/data_controller.h"
#include "ui/sound_controller.h"
#include "wire/text_rules.h"

namespace torimel {
namespace {

// Writes the reason to the log, and returns what the player can do about it.
const char* explain(const BackendResult& refusal) {
  if (refusal.statusCode == "409") {
    logging::info("이미 중복된 닉네임이 있는 경우");
    return "이미 사용 중인 닉네임입니다. 다른 닉네임을 입력해 주세요.";
  }
  // With 409 handled above, any status but 400 says nothing about the name itself, so the player
  // is told to try again later.
  if (refusal.statusCode != "400") {
    logging::warning("서버 공통 에러 발생: {}", refusal.errorCode);
    return tooSlow(refusal) ? "서버의 응답이 너무 느립니다. 잠시 후 다시 시도해 주세요."
                            : "서버에 연결하지 못했습니다. 잠시 후 다시 시도해 주세요.";
  }
  // A 400 is split by its message for the log only; the player reads the same rule on length
  // either way.
  if (mentions(refusal.message, "too long")) logging::info("20자 이상의 닉네임인 경우");
  if (mentions(refusal.message, "blank")) logging::info("닉네임에 앞/뒤 공백이 있는경우");
  return "닉네임은 1자 이상 19자 이하로 입력해 주세요.";
}

}  // namespace

void BackEndNickname::OnClickCreateName() const {
  sound.starttouch();
  errorpanel->hide();
  const std::string nickname = nickNameInput->text();
  // An empty name passes, since all_of holds for an empty range, and its length is left to the
  // service to judge.
  if (!std::ranges::all_of(decodeUtf8(nickname), isNicknameLetter)) {
    constexpr auto kOnlyLetters = "닉네임은 한글, 영어, 숫자로만 만들 수 있습니다.";
    logging::info(kOnlyLetters);
    errorpanel->set(kOnlyLetters);
    return errorpanel->show();
  }

  if (const BackendResult result = backend().createNickname(nickname); !result.success) {
    // An earlier try got through although its answer did not, and a new sign-in brings that nickname.
    if (mentions(result.message, "has a nickname")) {
      BackEndAuthentication::Instance().createnickname->hide();
      return BackEndAuthentication::Instance().signIn();
    }
    errorpanel->set(explain(result));
    return errorpanel->show();
  }
  logging::info("닉네임 생성 완료");
  BackEndFederationAuth::SetLocalId();
  // Each refusal has returned by now, so a name the service turned down never reaches `data`.
  data.mynickname = nickname;
  cloud().InsertPrivateData();
  cloud().InsertPublicData();
  cloud().InsertRankData();
  BackEndAuthentication::Instance().createnickname->hide();
  BackEndAuthentication::Instance().welcome();
  logging::info("데이터 생성");
}

}  // namespace torimel
