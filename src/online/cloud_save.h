// The cloud copy of the saved values, the access token and the purchase log. Every call blocks, briefly.
#pragma once

#include <functional>
#include <string>

#include "platform/net/backend_result.h"
#include "platform/singleton.h"

namespace torimel {

enum class CloudLoad { Restored, NoCopy, Malformed, Unreachable };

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
  // the copy cannot hold is left out of it, and the rest is stored; the player is told once.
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
  // Both give nothing if the service cannot say.
  std::optional<bool> hasCloudCopy() const;
  std::optional<DeviceRecord> deviceRecord() const;

  // Both show the no-internet panel when they fail.
  void checktoken() const;
  void refreshtoken() const;

  // Logs the player's purchases so far.
  void sendlog() const;

 private:
  void onDestroy() override;
  void saveOwed();

  static CloudLoad GetGameInfoprivate(const JsonView& returnData);
  static bool GetDataprivate(const JsonView& row);
  static void CheckError(const BackendResult& result);

  bool owed_ = false, toldOfLeftOut_ = false;
};

inline BackEndGameInfo& cloud() { return BackEndGameInfo::Instance(); }

}  // namespace torimel
