#include "online/cloud_save.h"

#include <limits>
#include <random>
#include <tuple>

#include "online/calendar.h"
#include "online/noted_requests.h"
#include "online/parsing.h"
#include "online/save_column.h"
#include "online/service.h"
#include "online/time_controller.h"
#include "platform/log.h"
#include "store/data_controller.h"
#include "store/smart_security.h"
#include "wire/text_rules.h"

namespace torimel {
namespace {

constexpr float kSoonSeconds = 3, kRetrySeconds = 30;

// The log's words for a refusal with this status, whose message has these words in it.
struct Explanation {
  std::string_view status, words, line;
};

constexpr Explanation kFailedInserts[] = {
    {"404", "", "존재하지 않는 tableName인 경우"},
    {"412", "", "비활성화 된 tableName인 경우"},
    {"413", "", "하나의 row( column들의 집합 )이 400KB를 넘는 경우"},
};

constexpr Explanation kFailedQueries[] = {
    {"200", "", "해당 유저의 데이터가 테이블에 없습니다."},
    {"404", "gamer not found", "gamerIndate가 존재하지 gamer의 indate인 경우"},
    {"404", "table not found", "존재하지 않는 테이블"},
    {"400", "bad limit", "limit 값이 100이상인 경우"},
    {"400", "bad table", "요청한 코드와 테이블의 공개여부가 맞지 않습니다."},
    {"412", "", "비활성화된 테이블입니다."},
};

void explain(const BackendResult& failure, std::span<const Explanation> explanations) {
  for (const auto& [status, words, line] : explanations) {
    if (status == failure.statusCode && mentions(failure.message, words)) return logging::warning("{}", line);
  }
  if (std::ranges::count(explanations, failure.statusCode, &Explanation::status) == 0)
    logging::warning("서버 공통 에러 발생: {}", failure.message);
}

bool stored(const BackendResult& result, Saved<std::string>& rowId) {
  if (result.success) {
    rowId = result.inDate;
  } else if (result.statusCode == "409") {
    logging::warning("Another device saved a cloud copy since this one last loaded or saved");
  } else {
    explain(result, kFailedInserts);
  }
  return result.success;
}

bool insert(std::string_view table, const std::vector<Column>& columns, Saved<std::string>& rowId) {
  return stored(backend().insertRow(table, columns), rowId);
}

std::optional<CopyMark> noted(std::string_view name) { return CopyMark::read(SmartSecurity::GetNote(name)); }

void note(std::string_view name, const std::optional<CopyMark>& mark) {
  SmartSecurity::SetNote(std::string(name), mark ? mark->text() : "");
}

// A token that no other copy has.
std::string newToken() {
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device entropy;
  std::string token(20, ' ');
  for (char& letter : token) letter = kLetters[entropy() % kLetters.size()];
  return token;
}

CopyMark markOf(const JsonView& row) {
  return {row["generation"]["N"].integer().value_or(0), row[wire::kCopyColumn]["S"].text()};
}

template <class T>
Column columnOf(const Saved<T>& value) {
  return {value.key(), value.stored()};
}

BackendResult newestCopy() { return backend().ownRows(wire::kPrivateTable, "intData", 1); }

// Adds the column's values to `entries`, if the row has it, and says whether it was sound.
template <class T>
bool readColumn(const JsonView& column, std::vector<Preferences::Entry>& entries) {
  if (!column.exists()) return true;
  const auto values = column[0].isText() ? parseSaveColumn<T>(column[0].text()) : std::nullopt;
  if (values) entries.insert(entries.end(), values->begin(), values->end());
  return values.has_value();
}

void restore(const std::string& key, int value) { SmartSecurity::SetInt(key, value); }
void restore(const std::string& key, float value) { SmartSecurity::SetFloat(key, value); }
void restore(const std::string& key, const std::string& value) { SmartSecurity::SetString(key, value); }

// The three columns of the cloud copy, after `marks`. Where they would pass the service's limit on a row, the
// largest values are left out, one by one, until the rest fits; `leftOut` gets their keys. A value is as
// large as the room it takes in the row, escaped as the service counts it, where a control takes six bytes.
std::vector<Column> copyColumns(std::vector<std::string>& leftOut, const std::vector<Column>& marks) {
  const auto room = [](const SavePiece& piece) { return Backend::rowBytes({{piece.key, piece.text}}); };
  std::pair<const char*, std::vector<SavePiece>> columns[] = {
      {"intData", SaveColumnPieces<int>()},
      {"floatData", SaveColumnPieces<float>()},
      {"stringData", SaveColumnPieces<std::string>()}};
  const auto row = [&] {
    std::vector<Column> built = marks;
    for (const auto& [name, pieces] : columns) built.push_back({name, joined(pieces)});
    return built;
  };
  for (auto built = row();; built = row()) {
    if (Backend::rowBytes(built) <= wire::kMaxRowBytes) return built;
    std::vector<SavePiece>* holder = nullptr;
    std::vector<SavePiece>::iterator largest;
    std::size_t largestRoom = 0;
    for (auto& [name, pieces] : columns) {
      for (auto piece = pieces.begin(); piece != pieces.end(); ++piece) {
        const std::size_t bytes = room(*piece);
        if (bytes > largestRoom) std::tie(holder, largest, largestRoom) = std::tuple(&pieces, piece, bytes);
      }
    }
    if (!holder) return built;
    logging::warning("The saved {} is too large for the cloud copy ({} bytes), and is left out of it",
                     largest->key, largestRoom);
    leftOut.push_back(largest->key);
    holder->erase(largest);
  }
}

// The one request that can be owed: a log of the purchases so far.
const nlohmann::json kPurchaseLogRequest = {{"log", wire::kPurchaseLog}};

NotedRequests owedLogs() { return NotedRequests(std::string(kOwedLogNote)); }

void requireConnection(const BackendResult& result) {
  if (result.success) return;
  TimeController& clock = TimeController::Instance();
  clock.nointernettitle->set(tooSlow(result) ? "서버의 응답이 너무 느립니다" : "인터넷 연결이 끊겼습니다");
  clock.nointernetpanel->show();
}

}  // namespace

std::optional<CopyMark> CopyMark::read(std::string_view text) {
  const auto generation = parseNumber<int>(takeUpTo(text, " ").value_or(""));
  if (!generation) return {};
  return CopyMark{*generation, std::string(text)};
}

std::string CopyMark::text() const { return fmt::format("{} {}", generation, token); }

// The copy goes on top of the one that the device last loaded or saved. The new copy's mark is on file before
// the save leaves, so that a save whose answer is lost, or whose game is killed meanwhile, is known as this
// device's own when the service has it. The values that it holds go on file with the mark, as a mark that
// named them while the file held others would have the device take those others for the copy: after a load,
// the progress that the player chose to replace.
bool BackEndGameInfo::InsertPrivateData() {
  // An earlier save whose outcome is still open may be the newest copy: this one then goes on top of it.
  // Until the service can say whether it is, no save goes, since one made on top of the copy before it would
  // be refused as if another device had saved, and would put the earlier one out of mind.
  if (const auto sent = noted(kSentCopyNote)) {
    const auto copy = cloudCopy();
    if (!copy) {
      logging::warning(
          "The cloud copy cannot be read, to tell whether a save whose answer was lost is there");
      return false;
    }
    if (copy->exists && copy->mark.token == sent->token) {
      note(kCopyNote, sent);
      note(kSentCopyNote, {});
    }
  }
  const CopyMark base = noted(kCopyNote).value_or(CopyMark{});
  // A generation edited to the largest there is stays there, where one more would wrap.
  const CopyMark next{base.generation + (base.generation < std::numeric_limits<int>::max()), newToken()};
  note(kSentCopyNote, next);
  SmartSecurity::commitNow();
  std::vector<std::string> leftOut;
  const BackendResult result = backend().insertRow(
      wire::kPrivateTable,
      copyColumns(leftOut, {{std::string(wire::kCopyColumn), next.token}, {"generation", next.generation}}),
      base.token);
  if (result.success) note(kCopyNote, next);
  if (result.success && !leftOut.empty() && alert && !std::exchange(toldOfLeftOut_, true))
    alert("서버에 저장하기에는 너무 큰 값이 있어, 그 값만 빼고 저장했습니다.");
  // The title asks the player which progress to keep; until then, nothing more is saved here.
  if (result.statusCode == "409" && !std::exchange(conflicted_, true) && TimeController::Existing())
    platform().sceneToLoad = SceneName::Title;
  // A save that may have been stored stays noted, so that it is known as this device's own if it was.
  if (result.outcome != wire::Outcome::MaybeDone) note(kSentCopyNote, {});
  return stored(result, data.myprivateindata);
}

// The combat power is never stored, so its column is 0 until the ranking post fills it in.
bool BackEndGameInfo::InsertRankData() const {
  return insert(wire::kRankTable,
                {columnOf(data.insideid),
                 columnOf(data.banindex),
                 columnOf(data.myprivateindata),
                 columnOf(data.mypublicindata),
                 columnOf(data.myrankindata),
                 columnOf(data.mycash),
                 {std::string(wire::kPowerColumn), data.mytotalpower.stored()},
                 columnOf(data.deongeon3mydamage)},
                data.myrankindata);
}

void BackEndGameInfo::saveSoon() {
  if (std::exchange(owed_, true)) return;
  after(kSoonSeconds, [this] { saveOwed(); });
}

void BackEndGameInfo::saveOwed() {
  if (conflicted_) return;
  owed_ = !saveall();
  if (owed_) after(kRetrySeconds, [this] { saveOwed(); });
}

// The scene is going, and nothing can be shown on it any more.
void BackEndGameInfo::onDestroy() {
  alert = nullptr;
  if (owed_ && !conflicted_) saveall();
}

bool BackEndGameInfo::InsertPublicData() const { return insert(wire::kPublicTable, {}, data.mypublicindata); }

CloudLoad BackEndGameInfo::OnClickGetPrivateContents() const {
  const BackendResult result = newestCopy();
  if (!result.success) {
    CheckError(result);
    return CloudLoad::Unreachable;
  }
  logging::info("{}", result.body.dump());
  logging::info("데이터 로드");
  return GetGameInfoprivate(result.body);
}

CloudLoad BackEndGameInfo::GetGameInfoprivate(const JsonView& returnData) {
  const JsonView rows = returnData["rows"].exists() ? returnData["rows"] : returnData["row"];
  if (!rows.isArray()) return CloudLoad::Malformed;
  if (!rows[0].exists()) {
    logging::info("데이터가 없습니다.");
    return CloudLoad::NoCopy;
  }
  logging::info("데이터가 존재합니다.");
  return GetDataprivate(rows[0]) ? CloudLoad::Restored : CloudLoad::Malformed;
}

std::optional<std::vector<Preferences::Entry>> BackEndGameInfo::valuesOf(const JsonView& row) {
  std::vector<Preferences::Entry> entries;
  const bool sound = readColumn<int>(row["intData"], entries) &&
                     readColumn<float>(row["floatData"], entries) &&
                     readColumn<std::string>(row["stringData"], entries);
  if (!sound) return {};
  std::erase_if(entries, [](const Preferences::Entry& entry) {
    if (SmartSecurity::fitsItsKey(entry)) return false;
    logging::warning("The cloud copy holds {} as another type than the game's; it is left out", entry.key);
    return true;
  });
  if (entries.empty()) return {};
  return entries;
}

bool BackEndGameInfo::GetDataprivate(const JsonView& row) {
  const auto entries = valuesOf(row);
  if (!entries) return false;
  // The store becomes exactly the copy: a value that the copy lacks was never written on the device that
  // saved it, and takes its default here too. The device may hold progress that never reached the cloud,
  // which the wipe keeps beside the file. The latest moment's year is that of the day when the service
  // stored the copy, not that of the values replaced.
  SmartSecurity::DeleteAll();
  for (const auto& entry : *entries)
    std::visit([&](const auto& value) { restore(entry.key, value); }, entry.value);
  SmartSecurity::SetNote(std::string(kCalendarNote), "");
  const auto month = parseNumber<int>(data.nowmonth()), day = parseNumber<int>(data.nowdate());
  const auto stored = parseNumber<std::int64_t>(row["stored"]["N"].text());
  if (month && day && stored) {
    const auto storedOn =
        std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds{std::chrono::seconds{*stored}});
    if (const auto date = dateBefore(*month, *day, storedOn))
      SmartSecurity::SetNote(std::string(kCalendarNote), dateText(*date));
  }
  note(kCopyNote, markOf(row));
  note(kSentCopyNote, {});
  logging::info("파싱완료");
  return true;
}

void BackEndGameInfo::CheckError(const BackendResult& result) { explain(result, kFailedQueries); }

std::optional<bool> BackEndGameInfo::hasCloudCopy() const {
  const JsonView rows = newestCopy().body["rows"];
  if (!rows.isArray()) return {};
  return rows[0].exists();
}

// The newest row of all, as the service sees it when a save names the copy that it goes on top of: the first
// copy of a new account, saved before it is named, has the device's id among its texts but no numbers yet,
// and so is no copy to load.
std::optional<CloudCopy> BackEndGameInfo::cloudCopy() const {
  const JsonView rows = backend().ownRows(wire::kPrivateTable, "stringData", 1).body["rows"];
  if (!rows.isArray()) return {};
  if (!rows[0].exists()) return CloudCopy{};
  return CloudCopy{true, markOf(rows[0])};
}

CopyStanding BackEndGameInfo::standing(const CloudCopy& copy) {
  const auto own = noted(kCopyNote), sent = noted(kSentCopyNote);
  if (!own || data.mynickname().empty()) return CopyStanding::Unknown;
  if (copy.exists && !copy.mark.token.empty()) {
    if (copy.mark.token == own->token) return CopyStanding::Own;
    if (sent && copy.mark.token == sent->token) {
      // The save was stored, though its answer never came.
      note(kCopyNote, sent);
      note(kSentCopyNote, {});
      return CopyStanding::Own;
    }
  }
  return copy.mark.generation < own->generation ? CopyStanding::DeviceNewer : CopyStanding::OtherSaved;
}

void BackEndGameInfo::buildOn(const CloudCopy& copy) {
  const int generation = std::max(copy.mark.generation, noted(kCopyNote).value_or(CopyMark{}).generation);
  note(kCopyNote, CopyMark{generation, copy.mark.token});
  note(kSentCopyNote, {});
}

bool BackEndGameInfo::keepDeviceProgress() {
  const BackendResult result = newestCopy();
  const JsonView rows = result.body["rows"];
  if (!rows.isArray()) return false;
  CloudCopy newest;
  if (rows[0].exists()) {
    newest = {true, markOf(rows[0])};
    const auto entries = valuesOf(rows[0]);
    if (entries && !SmartSecurity::keepAside(*entries)) return false;
  }
  buildOn(newest);
  return saveall();
}

std::optional<DeviceRecord> BackEndGameInfo::deviceRecord() const {
  const JsonView rows = backend().ownRows(wire::kRankTable, "insideid", 1).body["rows"];
  if (!rows.isArray()) return {};
  if (!rows[0].exists()) return DeviceRecord{};
  const std::string insideid = rows[0]["insideid"]["S"].text();
  const auto banindex = rows[0]["banindex"]["N"].integer();
  if (insideid.empty() || !banindex) return {};
  return DeviceRecord{insideid, *banindex == 1};
}

void BackEndGameInfo::checktoken() const { requireConnection(backend().checkToken()); }

void BackEndGameInfo::refreshtoken() const { requireConnection(backend().refreshToken()); }

void BackEndGameInfo::oweLog() { owedLogs().add(kPurchaseLogRequest); }

bool BackEndGameInfo::logIsOwed() { return owedLogs().lists(kPurchaseLogRequest); }

// The log says what the purchases come to so far, so a log sent again says nothing twice.
void BackEndGameInfo::sendOwedLog() const {
  if (logIsOwed() && sendlog()) owedLogs().settle(kPurchaseLogRequest);
}

bool BackEndGameInfo::sendlog() const {
  return backend()
      .insertLog(wire::kPurchaseLog, {{"닉네임", data.mynickname()},
                                      {"다이아", data.diamond()},
                                      {"총 결제금액", data.mycash()},
                                      {"광고제거", data.adskipindex()},
                                      {"다이아0패키지 구매횟수", data.diapackcount[0]()},
                                      {"다이아1패키지 구매횟수", data.diapackcount[1]()},
                                      {"다이아2패키지 구매횟수", data.diapackcount[2]()},
                                      {"다이아3패키지 구매횟수", data.diapackcount[3]()},
                                      {"성장패키지", data.package1index()},
                                      {"주간던전패키지 총 구매횟수", data.mypackagecount[2]()},
                                      {"주간장신구패키지 총 구매횟수", data.mypackagecount[3]()},
                                      {"월간던전패키지 총 구매횟수", data.mypackagecount[4]()},
                                      {"월간장신구패키지 총 구매횟수", data.mypackagecount[5]()},
                                      {"일일패스", data.pass[0].priindex()},
                                      {"레벨패스", data.pass[1].priindex()},
                                      {"스테이지패스", data.pass[2].priindex()}})
      .success;
}

}  // namespace torimel
