#include "online/sign_in.h"

#include "online/cloud_save.h"
#include "online/service.h"
#include "platform/data_folder.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/markup.h"
#include "platform/random.h"
#include "store/data_controller.h"
#include "store/smart_security.h"
#include "ui/sound_controller.h"

namespace torimel {
namespace {

constexpr std::string_view kDeviceIdAlphabet = "aTQ4endKkWpoLiGyzXJuE570Vb21PB";
constexpr int kDeviceIdLength = 12;
constexpr std::string_view kAccountLabel = "torimel";
// The note of the id of the service whose progress the file holds.
constexpr std::string_view kServiceNote = "service";
// The main scene is built within one step, so the overlay must be on the screen before that.
constexpr int kFramesBeforeLoading = 3;

constexpr const char* kNoConnection =
    "서버에 연결하지 못했습니다.\n인터넷 연결을 확인하고 다시 시도해 주세요.";
// Nothing was sent: the server is not the one named, or something between pretends to be it.
constexpr const char* kUntrustedServer =
    "서버의 인증서를 신뢰할 수 없어 연결하지 않았습니다.\n서버 주소와 기기의 날짜와 시간을 확인해 주세요.";
constexpr const char* kSlowServer = "서버의 응답이 너무 느립니다.\n잠시 후 다시 시도해 주세요.";
constexpr const char* kTooManyAccounts =
    "이 네트워크에서 새 계정을 너무 많이 만들었습니다.\n한 시간쯤 뒤에 다시 시도해 주세요.";
constexpr const char* kNoAccountData = "계정 정보를 확인하지 못했습니다.\n잠시 후 다시 시도해 주세요.";

bool debugBuild() { return platform().settings.debugBuild; }
const char* unreachable(const BackendResult& result) { return tooSlow(result) ? kSlowServer : kNoConnection; }
// The account's rows could not be read: the player is told when that was the server's slowness.
const char* noAccountData() { return clients().connection.lastTooSlow() ? kSlowServer : kNoAccountData; }
BackEndAuthentication& title() { return BackEndAuthentication::Instance(); }

std::string invitation(std::string_view nickname) {
  return literal(nickname) + " 님 환영합니다 !\n버튼을 클릭하여 게임을 시작해주세요 !";
}

// A store that was lost, or saved before the nickname was chosen, does not know it; and one whose account
// took a new nickname, with an answer that never came, still knows the old one. The service's is the name.
void recallNickname() {
  if (const std::string nickname = backend().nickname(); !nickname.empty()) data.mynickname = nickname;
}

// The reason in the game's own words; the log has the database library's.
const char* explain(ServiceFileProblem::Kind kind) {
  using enum ServiceFileProblem::Kind;
  switch (kind) {
    case Damaged: return "이유: 파일이 손상되었거나 서비스 파일이 아닙니다.";
    case Busy: return "이유: 백업이나 동기화 같은 다른 프로그램이 파일을 쓰고 있습니다.";
    case Full: return "이유: 기기의 저장 공간이 가득 찼습니다. 공간을 비워 주세요.";
    case Unusable: break;
  }
  return "이유: 파일을 열 수 없습니다. 파일과 데이터 폴더의 권한을 확인해 주세요.";
}

// While the embedded service cannot use its file, the title only says so, and offers the way on.
bool serviceFileUsable() {
  const auto& problem = clients().serviceFileProblem;
  const auto found = problem ? problem() : std::nullopt;
  if (found) title().showServiceFileProblem(*found);
  return !found;
}

// The progress file follows the service, whatever address reaches it: a device that signs in to a service
// under a new address takes over the file that it used under the old one, which is kept aside so that the old
// address takes it over again in its turn. A file that names another service is that of a service that lost
// its database at this address, which the title rebuilds as ever.
void followService() {
  const std::string& id = backend().serviceId();
  const std::string noted = SmartSecurity::GetNote(kServiceNote);
  if (id.empty() || noted == id) return;
  const Preferences* held = SmartSecurity::loadedFile();
  if (held && noted.empty() && data.mynickname().empty() && data.insideid().empty()) {
    std::error_code failure;
    for (const auto& entry : std::filesystem::directory_iterator(held->file().parent_path(), failure)) {
      const std::filesystem::path& file = entry.path();
      if (file == held->file() || !file.filename().string().starts_with("preferences") ||
          file.extension() != ".db" || Preferences::noteIn(file, std::string(kServiceNote)) != id)
        continue;
      try {
        {
          Preferences other(file);
          SmartSecurity::takeOver(other);
        }
        logging::warning(
            "This service was reached under another address before; the progress of {} is "
            "taken over, which is kept as {}",
            file.string(), moveAside(file, "moved").string());
      } catch (const std::exception& problem) {
        logging::error("The progress of {} cannot be taken over: {}", file.string(), problem.what());
      }
      break;
    }
  }
  SmartSecurity::SetNote(std::string(kServiceNote), id);
}

}  // namespace

void BackEndAuthentication::onStart() {
  if (debugBuild() && serviceFileUsable()) OnClickLogin1();
}

void BackEndAuthentication::update() {
  if (!scene().input().backPressed() || loading->shown()) return;
  sound.starttouch();
  quitpanel->show(!quitpanel->shown());
}

void BackEndAuthentication::signIn() {
  signedIn_ = false;
  debugBuild() ? OnClickLogin1() : BackEndFederationAuth::Instance().signIn();
}

void BackEndAuthentication::OnClickLogin1() {
  introtext->set("로그인 진행중");
  const Settings& settings = platform().settings;
  const auto result = backend().signInWithPassword(settings.developmentId, settings.developmentPassword);
  if (result.success) {
    logging::info("로그인 완료");
    introtext->set("로그인 완료");
    route();
  } else if (result.errorCode == "BadUnauthorizedException") {
    logging::warning("아이디 또는 비밀번호가 틀렸다.");
    fail("아이디 또는 비밀번호가 틀렸습니다.");
  } else if (result.errorCode == "BadPlayer") {
    logging::warning("차단된 유저");
    introtext->set("차단된 계정입니다.");
    banpanel->show();
  } else {
    logging::warning("서버 공통 에러 발생: {}", result.message);
    fail(unreachable(result));
  }
}

void BackEndAuthentication::route() {
  signedIn_ = true;
  followService();
  if (backend().nickname().empty()) return data.mynickname().empty() ? beginNewAccount() : reclaimNickname();

  const auto record = cloud().deviceRecord();
  if (!record) return fail(noAccountData());
  if (record->banned) return banpanel->show();
  const auto copy = cloud().cloudCopy();
  if (!copy) return fail(noAccountData());
  if (record->insideid.empty() && !copy->exists) return adoptAccount();

  // The device's own progress is never replaced unasked: only a device without progress of its own, or one
  // that saved before copies were marked, is led straight to the load.
  switch (BackEndGameInfo::standing(*copy)) {
    case CopyStanding::Own: return startAsSaved();
    case CopyStanding::DeviceNewer:
      return offerChoice(
          "서버의 데이터가 이 기기의 진행보다 오래되었습니다.\n이 기기의 진행으로 계속하거나, 서버의 "
          "데이터를 "
          "로드하세요.");
    case CopyStanding::OtherSaved:
      return offerChoice(
          "다른 기기에서 이 계정에 저장했습니다.\n어느 진행을 이어 갈지 고르세요. 고르지 않은 진행은 데이터 "
          "폴더에 보관됩니다.");
    case CopyStanding::Unknown: break;
  }
  if (!record->insideid.empty() && record->insideid == data.insideid()) {
    BackEndGameInfo::buildOn(*copy);
    return startAsSaved();
  }
  // A device whose own save could not be read holds no record of the account either, which is no change of
  // device.
  if (const auto& kept = SmartSecurity::setAside()) {
    return offerLoad(fmt::format(
        "이 기기의 저장 데이터를 읽을 수 없어\n{} 이름으로 보관했습니다.\n{}",
        literal(kept->filename().string()),
        debugBuild() ? "버튼을 클릭하여 데이터를 로드하세요 !" : "데이터 로드 진행 후 게임을 시작합니다"));
  }
  offerLoad(debugBuild() ? "기기 변경이 감지되어 버튼을 클릭하여 데이터를 로드하세요 !"
                         : "기기 변경이 감지되었습니다. 데이터 로드 진행 후 게임을 시작합니다");
}

void BackEndAuthentication::startAsSaved() const {
  recallNickname();
  debugBuild() ? offerStart(invitation(backend().nickname())) : welcome();
}

// The account may hold a copy already, though it has no name: the first save of an earlier start, whose
// answer was lost. The new progress goes on top of it, as on top of any other copy of the account's.
void BackEndAuthentication::beginNewAccount() const {
  const auto copy = cloud().cloudCopy();
  if (!copy) return fail(noAccountData());
  SmartSecurity::DeleteAll();
  BackEndGameInfo::buildOn(*copy);
  sound.changesound();
  BackEndFederationAuth::SetLocalId();
  introtext->set(debugBuild() ? "닉네임을 생성중입니다." : "게임처음시작");
  createnickname->show();
}

// A service that has lost its record of the account, or was restored from an older copy, signs the device in
// as a newcomer. The progress that the device holds is the player's all the same, so the account takes its
// nickname again; and if somebody else has that nickname by now, the player chooses another, still without a
// wipe.
void BackEndAuthentication::reclaimNickname() {
  const std::string saved = data.mynickname();
  const BackendResult result = backend().createNickname(saved);
  if (result.success) {
    logging::warning("The service had no nickname for this account; it has {} again", saved);
    return route();
  }
  if (result.statusCode != "409" && result.statusCode != "400") {
    logging::warning("서버 공통 에러 발생: {}", result.message);
    return fail(unreachable(result));
  }
  logging::warning("The saved nickname {} cannot be had again: {}", saved, result.message);
  introtext->set(literal(fmt::format(
      "닉네임 {}(을)를 다시 쓸 수 없습니다.\n진행 상황은 그대로이니 새 닉네임을 정해 주세요.", saved)));
  createnickname->show();
}

// With nothing in the cloud to lose, whatever this device holds becomes the account's progress.
void BackEndAuthentication::adoptAccount() const {
  const auto copy = cloud().cloudCopy();
  if (!copy) return fail(noAccountData());
  recallNickname();
  BackEndGameInfo::buildOn(*copy);
  BackEndFederationAuth::SetLocalId();
  welcome();
}

void BackEndAuthentication::fail(std::string reason) const {
  // A look-up that a slow server had no time left for is made again on the same sign-in; any other failure
  // may be that of the sign-in itself, which is then made again.
  resumable_ = signedIn_ && clients().connection.lastTooSlow();
  introtext->set(std::move(reason));
  retrybtn->show();
}

void BackEndAuthentication::offerLoad(std::string reason) const {
  introtext->set(std::move(reason));
  loadbtn->show();
}

void BackEndAuthentication::offerChoice(std::string reason) const {
  offerLoad(std::move(reason));
  keepbtn->show();
}

void BackEndAuthentication::keepdevice() {
  sound.starttouch();
  loadbtn->hide();
  keepbtn->hide();
  introtext->play(Motion::Bump);
  if (!cloud().keepDeviceProgress()) return route();
  recallNickname();
  gamestart();
}

void BackEndAuthentication::offerStart(std::string greeting) const {
  introtext->set(std::move(greeting));
  gamestartbtn->show();
}

void BackEndAuthentication::welcome() const {
  offerStart("환영합니다 !" + literal(data.mynickname()) + " 님");
}

void BackEndAuthentication::retry() {
  sound.starttouch();
  retrybtn->hide();
  introtext->play(Motion::Bump);
  // A sign-in that held is not made again for a slow server: each step makes calls that it answers within
  // one frame's limit, where the sign-in and the steps after it together may not.
  resumable_ ? route() : signIn();
}

void BackEndAuthentication::loaddata() const {
  sound.starttouch();
  loadbtn->hide();
  keepbtn->hide();
  introtext->play(Motion::Bump);
  const CloudLoad outcome = cloud().OnClickGetPrivateContents();
  startafreshbtn->show(outcome == CloudLoad::NoCopy);
  switch (outcome) {
    case CloudLoad::NoCopy:
      return offerLoad(
          "서버에 저장된 데이터가 없습니다.\n이전 기기에서 저장한 뒤 다시 로드하거나, 새로 시작하세요.");
    case CloudLoad::Malformed:
      return offerLoad(
          "서버의 데이터를 읽을 수 없어 로드에 실패했습니다.\n이전 기기에서 저장한 뒤 다시 시도해 주세요.");
    case CloudLoad::Unreachable:
      return offerLoad("데이터 로드에 실패했습니다.\n인터넷 연결을 확인하고 다시 시도해 주세요.");
    case CloudLoad::Restored: break;
  }
  sound.changesound();
  recallNickname();
  // Until the service knows this device, the next launch would load again, over whatever was played here.
  if (!BackEndFederationAuth::SetLocalId()) return offerLoad(kNoConnection);
  offerStart(invitation(data.mynickname()));
}

void BackEndAuthentication::startafresh() const {
  startafreshbtn->hide();
  // The other device may have saved since the player was told that there is no copy.
  if (cloud().hasCloudCopy() != false) return loaddata();
  sound.starttouch();
  loadbtn->hide();
  adoptAccount();
}

void BackEndAuthentication::showServiceFileProblem(const ServiceFileProblem& problem) const {
  const bool damaged = problem.kind == ServiceFileProblem::Kind::Damaged;
  (damaged ? servicefilereason : busyfilereason)->set(explain(problem.kind));
  servicefilepanel->show(damaged);
  busyfilepanel->show(!damaged);
}

void BackEndAuthentication::newservicefile() {
  sound.starttouch();
  std::filesystem::path kept;
  try {
    kept = clients().startFreshServiceFile();
  } catch (const std::exception& failure) {
    logging::error("A fresh service file cannot be started: {}", failure.what());
    servicefilereason->set(
        "이유: 새 파일을 만들지 못했습니다. 데이터 폴더의 권한과 저장 공간을 확인해 주세요.");
    return servicefilepanel->show();
  }
  servicefilepanel->hide();
  logging::info("이전 서비스 파일은 {} 이름으로 보관했습니다.", kept.string());
  alert(fmt::format("읽지 못한 서비스 파일은 데이터 폴더에 {} 이름으로 보관했습니다.",
                    kept.filename().string()));
  signIn();
}

void BackEndAuthentication::retryservicefile() {
  sound.starttouch();
  busyfilepanel->hide();
  clients().reopenServiceFile();
  if (serviceFileUsable()) signIn();
}

void BackEndAuthentication::gamestart() {
  sound.starttouch();
  start(loadMainScene());
}

Routine BackEndAuthentication::loadMainScene() {
  gamestartbtn->hide();
  loading->show();
  co_await waitFrames(kFramesBeforeLoading);
  platform().sceneToLoad = SceneName::Main;
}

void BackEndFederationAuth::onStart() {
  if (!debugBuild() && serviceFileUsable()) signIn();
}

void BackEndFederationAuth::signIn() {
  checkStatus();
  if (GameServices& account = clients().gameServices; !account.signedIn()) {
    if (const auto attempt = account.signIn(); !attempt.success) {
      logging::warning("게임 서비스 로그인 실패 {}", attempt.message);
      return title().fail("게임 서비스 로그인에 실패했습니다.\n데이터 폴더의 identity 파일을 확인해 주세요.");
    }
  }
  title().introtext->set("서버와 게임 서비스 연동");
  federate();
}

void BackEndFederationAuth::federate() const {
  const auto result = backend().signInWithIdToken(clients().gameServices.idToken(), kAccountLabel);
  if (result.success) {
    title().route();
    return pushpanel->show(data.pushindex() == 0 && !title().retrybtn->shown());
  }
  // The operator of a server that cannot be reached, or that refuses, needs to know which and why.
  const std::string& server = platform().settings.serverAddress;
  const std::string where = server.empty() ? "the game's own service" : server;
  if (result.statusCode == std::to_string(wire::kNoAnswer)) {
    logging::warning("연동실패: {} did not answer: {}", where, result.message);
  } else {
    logging::warning("연동실패: {} answered {} {}: {}", where, result.statusCode, result.errorCode,
                     result.message);
  }
  if (result.errorCode == "UntrustedCertificate") return title().fail(kUntrustedServer);
  if (result.statusCode == "403") {
    logging::warning("차단된 사용자 입니다. 차단 사유 : {}", result.errorCode);
    return title().banpanel->show();
  }
  if (result.statusCode == "200") logging::info("이미 회원가입된 회원");
  // An ID token holds only near the server's own time, and an address makes only so many accounts in an hour.
  if (result.statusCode == "429") return title().fail(kTooManyAccounts);
  title().fail(result.statusCode == "401"
                   ? "로그인에 실패했습니다.\n기기의 날짜와 시간을 확인하고 다시 시도해 주세요."
                   : unreachable(result));
}

Routine BackEndFederationAuth::readStatusPage() {
  auto page = clients().connection.getPage(wire::kStatusPage);
  do co_await nextFrame();
  while (!page.poll());
  if (!page.ok()) co_return;
  const UpdateCheckReply reply = parseUpdateCheck(page.reply().body);
  if (reply != UpdateCheckReply::Unreadable) data.internetindex = 0;
  title().showStatus(reply);
}

// A desktop has no push service to issue a token, so the device id stands for one.
void BackEndFederationAuth::pushon() const {
  if (backend().registerPushToken("desktop:" + data.insideid()).success) data.pushindex = 1;
  pushpanel->hide();
}

bool BackEndFederationAuth::SetLocalId() {
  // The last ids are stirred in, so that even two devices started from one seed come to differ.
  Random dice;
  dice.seed(rulesRandom.bits() ^
            static_cast<std::uint32_t>(std::hash<std::string>()(data.insideid() + data.myrankindata())));
  std::string id(kDeviceIdLength, ' ');
  for (char& letter : id) letter = kDeviceIdAlphabet[dice.below(std::ssize(kDeviceIdAlphabet))];
  data.insideid = id;
  return cloud().saveall();
}

}  // namespace torimel
