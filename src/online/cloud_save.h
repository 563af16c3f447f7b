// The cloud copy of the saved values, the access token and the purchase log. Every call blocks, briefly.
#pragma once

#include <functional>
#include <string>

#include "platform/net/backend_result.h"
#include "platform/preferences.h"
#include "platform/singleton.h"

namespace torimel {

enum class CloudLoad { Restored, NoCopy, Malformed, Unreachable };

// A cloud copy's mark: its generation, one more than that of the copy that it was saved on top of, and the
// token that names it. A row saved before copies were marked has generation 0 and no token.
struct CopyMark {
  int generation = 0;
  std::string token;

  static std::optional<CopyMark> read(std::string_view text);
  std::string text() const;
};

// The notes of the copy that the device last loaded or saved, and of the one whose save got no answer yet.
inline constexpr std::string_view kCopyNote = "cloudcopy", kSentCopyNote = "cloudcopysent";
// The note of the purchase log that is owed, a list of noted requests.
inline constexpr std::string_view kOwedLogNote = "purchaselog";

// The account's newest cloud copy, as far as the title needs to know it.
struct CloudCopy {
  bool exists = false;
  CopyMark mark;
};

// How the newest cloud copy stands to the progress on the device.
enum class CopyStanding {
  // It is the copy that the device last loaded or saved.
  Own,
  // It is older than that: the service was put back to an older backup.
  DeviceNewer,
  // Another device saved since.
  OtherSaved,
  // The device has no progress of its own, or keeps no mark (it saved before copies were marked).
  Unknown,
};

// What the account's newest "rankdata" row says.
struct DeviceRecord {
  // Empty if the account has no such row.
  std::string insideid;
  bool banned = false;
};

class BackEndGameInfo final : public Singleton<BackEndGameInfo> {
 public:
  // Shows a warning that stays until it is closed.
  std::function<void(std::string)> alert;

  // Each says whether its rows were stored. A row that was not leaves the saved row id as it is. A value that
  // the copy cannot hold is left out of it, and the rest is stored; the player is told once. The copy is
  // saved only on top of the one that the device last loaded or saved: where another device saved since, it
  // is not, and a game under way goes back to the title, which asks the player which progress to keep.
  bool saveall() { return InsertPrivateData() && InsertRankData(); }
  bool InsertPrivateData();
  bool InsertRankData() const;
  bool InsertPublicData() const;

  // Saves within a few seconds, after a grant that must not be had twice, such as a claimed post or a coupon,
  // so that another device that loads finds it. The grants of those seconds share one save; one that fails is
  // tried again until one works, and one still owed as the game closes is made then.
  void saveSoon();

  // Restores the newest copy, all of it or nothing. Values that the copy lacks take their defaults.
  CloudLoad OnClickGetPrivateContents() const;
  // All three give nothing if the service cannot say. A copy to load has numbers among its values; the newest
  // row of all, which a save goes on top of, may have none yet.
  std::optional<bool> hasCloudCopy() const;
  std::optional<CloudCopy> cloudCopy() const;
  std::optional<DeviceRecord> deviceRecord() const;
  static CopyStanding standing(const CloudCopy& copy);
  // Has the next save go on top of `copy`, with a generation past both its own and the device's.
  static void buildOn(const CloudCopy& copy);
  // Makes the device's progress the account's, on top of the newest copy, which is kept beside the
  // preferences file as the progress that a load would have replaced. Says whether it saved.
  bool keepDeviceProgress();

  // Both show the no-internet panel when they fail.
  void checktoken() const;
  void refreshtoken() const;

  // Logs the player's purchases so far, and says whether the log was stored.
  bool sendlog() const;
  // Notes that the purchases are to be logged, with the next commit of the store; the note stays until a log
  // is stored, so that one owed when the game is killed is sent as it starts again.
  static void oweLog();
  static bool logIsOwed();
  void sendOwedLog() const;

 private:
  void onDestroy() override;
  void saveOwed();

  static CloudLoad GetGameInfoprivate(const JsonView& returnData);
  static std::optional<std::vector<Preferences::Entry>> valuesOf(const JsonView& row);
  static bool GetDataprivate(const JsonView& row);
  static void CheckError(const BackendResult& result);

  bool owed_ = false, toldOfLeftOut_ = false;
  // Another device saved since: the player chooses at the title which progress to keep.
  bool conflicted_ = false;
};

inline BackEndGameInfo& cloud() { return BackEndGameInfo::Instance(); }

}  // namespace torimel
