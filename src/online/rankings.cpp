/*
 * Posts the player's two scores, turns the combat-power rank into bonuses, and fills the panel's
 * lists. updateranking marks both scores as owed and postOwed works them off, so a call cut short
 * can be made again in a later step. The rank's share and the bonuses are kept in `data`, where
 * the panel reads them. Rows of both rankings pass through readEntry, which refuses a row that
 * lacks any part.
 */
#include "online/rankings.h"

#include "online/service.h"
#include "platform/markup.h"
#include "store/data_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/views.h"
#include "wire/messages.h"

namespace torimel {
namespace {

constexpr float kSlotSeconds = 600;
constexpr int kListedPlayers = 50;

struct Entry {
  int rank;
  std::string nickname;
  float score;
};

// A missing rank is an empty optional, which compares less than 1, so one test turns away both no
// rank and a rank of 0.
std::optional<Entry> readEntry(const JsonView& row) {
  const auto rank = row["rank"]["N"].integer();
  const auto score = row["score"]["N"].number();
  if (rank < 1 || !score || !row["nickname"]["S"].isText()) return {};
  return Entry{*rank, row["nickname"]["S"].text(wire::kMaxNicknameCharacters), *score};
}

// One unreadable row drops the whole list, even a row past the fiftieth.
std::optional<std::vector<Entry>> topEntries(const std::string& ranking) {
  const JsonView rows = backend().topRanks(ranking, kListedPlayers).body["rows"];
  if (!rows.isArray()) return {};
  std::vector<Entry> entries;
  for (const JsonView& row : rows.elements()) {
    const auto entry = readEntry(row);
    if (!entry) return {};
    if (std::ssize(entries) < kListedPlayers) entries.push_back(*entry);
  }
  return entries;
}

void fill(const rankprf& texts, const Entry& entry, const std::string& afterRank = {}) {
  texts.myrank->set(fmt::format("{} 위{}", entry.rank, afterRank));
  texts.mynickname->set(literal(entry.nickname));
  texts.myscore->set(changefloat(entry.score));
}

// NaN goes out as 0 and an infinite score as the largest finite float, so what is sent is a finite
// whole number.
bool postScore(const std::string& ranking, std::string_view column, float score) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  const float whole = std::isnan(score) ? 0 : std::nearbyint(std::clamp(score, -kLargest, kLargest));
  return backend().updateScore(ranking, wire::kRankTable, data.myrankindata(), column, whole).success;
}

}  // namespace

// The shares rise through the table, so the first match is the best tier: rank 12 of 200 is 0.06,
// past 0.05 but within 0.15, and earns 0.7 and 0.0005. A share above 0.8, such as rank 1 of 1,
// earns nothing.
RankBonus rankBonusFor(float share) {
  const auto tier = std::ranges::find_if(kRankBonuses, [&](RankBonus bonus) { return share <= bonus.share; });
  return tier != kRankBonuses.end() ? *tier : RankBonus{1, 0, 0};
}

int BackEndRankingpanel::slotNow() { return toInt(data.lastplaytime() / kSlotSeconds); }

void BackEndRankingpanel::updateranking() const {
  data.rankupdatetime = slotNow();
  powerOwed_ = dungeon3Owed_ = true;
  postOwed();
}

// A slow server may answer each call in time while the calls of one step together run out of their shared
// limit; the scores that it took stay posted, and the rest go in the next step.
void BackEndRankingpanel::postOwed() const {
  const Connection& connection = clients().connection;
  if (powerOwed_) {
    updatemypowerranking();
    // Read right after this score's own calls, as the other's follow on the same connection. A
    // failure of another kind clears the flag, and the score waits for the next updateranking.
    powerOwed_ = connection.lastCutShort();
  }
  if (dungeon3Owed_) {
    updatemydeongeon3ranking();
    dungeon3Owed_ = connection.lastCutShort();
  }
}

void BackEndRankingpanel::updatemypowerranking() {
  const std::string& ranking = platform().settings.powerRanking;
  if (!postScore(ranking, wire::kPowerColumn, data.mytotalpower())) return;
  const JsonView answer = backend().ownRank(ranking).body;
  const auto own = readEntry(answer["rows"][0]);
  const auto players = answer["totalCount"].integer();
  // An empty count also compares less than the rank, so past here the count is at least 1 and can
  // be divided by. Nothing is stored before this, so a failure leaves the earlier rank and bonuses
  // standing.
  if (!own || players < own->rank) return;

  data.myrank = own->rank;
  data.myrankper = static_cast<float>(own->rank) / static_cast<float>(*players);
  const RankBonus bonus = rankBonusFor(data.myrankper());
  data.rankaddgold = bonus.gold;
  data.rankaddsoulstone = bonus.soulstone;
}

void BackEndRankingpanel::updatemydeongeon3ranking() {
  postScore(platform().settings.dungeon3Ranking, wire::kDungeon3Column, data.deongeon3mydamage());
}

void BackEndRankingpanel::showmypowerrankingpanel() const {
  showRanking(platform().settings.powerRanking, *mytotalpowerrankprfposition,
              "(상위" + changeper2(data.myrankper()) + ")");
}

void BackEndRankingpanel::showmydeongeon3rankingpanel() const {
  showRanking(platform().settings.dungeon3Ranking, *mydeongeon3damagerankprfposition, "");
}

void BackEndRankingpanel::showRanking(const std::string& ranking, ScrollView& list,
                                      const std::string& afterOwnRank) const {
  list.content().destroyChildren();
  list.scrollToTop();
  goldBonus->set("+" + changeper(data.rankaddgold()));
  soulStoneBonus->set("+" + changeper2(data.rankaddsoulstone()));
  if (const auto own = readEntry(backend().ownRank(ranking).body["rows"][0]))
    fill(ownEntry, *own, afterOwnRank);

  rankingloadingpanel->show();
  const auto entries = topEntries(ranking);
  rankingloadingpanel->hide();
  if (!entries) return toast("랭킹을 불러오지 못했습니다");
  for (const Entry& entry : *entries)
    fill(mytotalpowerrankprf(list.content(), entry.rank, entry.nickname == data.mynickname()), entry);
}

void BackEndRankingpanel::enterrewardpanel() const {
  // The gold bonus can stand for the tier because it differs in each row.
  const auto tier = std::ranges::find(kRankBonuses, data.rankaddgold(), &RankBonus::gold);
  showOnly(bonusMarks, static_cast<int>(tier - kRankBonuses.begin()));
  rankrewardpanel->show();
}

}  // namespace torimel
