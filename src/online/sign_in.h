// The title's sign-in, which decides how the game begins: with a nickname, with a load, or with the start
// button. A release build signs in with the device's account, and a debug build with the development account.
#pragma once

#include "online/server_pages.h"
#include "platform/net/service_clients.h"
#include "platform/singleton.h"
#include "platform/widgets/text.h"

namespace torimel {

class BackEndAuthentication final : public Singleton<BackEndAuthentication>, public ServicePanels {
 public:
  Ref<Text> introtext;
  Ref<Widget> gamestartbtn, loadbtn, createnickname, loading;
  // Stands beside the load where the device has progress of its own, and keeps that.
  Ref<Widget> keepbtn;
  // The first signs in again. The second is for an account that turns out to have no cloud copy.
  Ref<Widget> retrybtn, startafreshbtn;
  Ref<Widget> quitpanel;
  // Stand in for everything else while the embedded service cannot use its file: the first while it is
  // damaged, the second while it is busy or cannot be opened for now.
  Ref<Widget> servicefilepanel, busyfilepanel;
  Ref<Text> servicefilereason, busyfilereason;
  // Shows a notice over the title.
  std::function<void(std::string)> alert;

  // Takes the route of this kind of build.
  void signIn();
  void OnClickLogin1();
  // Leads a signed-in account to its next step.
  void route();
  // Says what went wrong and offers another sign-in.
  void fail(std::string reason) const;
  void offerStart(std::string greeting) const;
  void welcome() const;

  void retry();
  void loaddata() const;
  void keepdevice();
  void startafresh() const;
  void gamestart();
  // Puts a fresh service file in place of the damaged one, which is kept, and signs in.
  void newservicefile();
  // Tries the busy service file again, and signs in if it opens.
  void retryservicefile();
  void showServiceFileProblem(const ServiceFileProblem& problem) const;

 private:
  void onStart() override;
  void update() override;
  void beginNewAccount() const;
  void reclaimNickname();
  void offerLoad(std::string reason) const;
  void offerChoice(std::string reason) const;
  void startAsSaved() const;
  void adoptAccount() const;
  Routine loadMainScene();

  // Whether the last sign-in held, and whether a retry leads on from the step after it.
  bool signedIn_ = false;
  mutable bool resumable_ = false;
};

class BackEndFederationAuth final : public Singleton<BackEndFederationAuth> {
 public:
  Ref<Widget> pushpanel;

  // Signs in and, beside that, reads the server's status.
  void signIn();
  void checkStatus() { start(readStatusPage()); }
  void pushon() const;

  // Takes a new device id and saves under it, which makes this the account's device. Says whether it saved.
  static bool SetLocalId();

 private:
  void onStart() override;
  void federate() const;
  Routine readStatusPage();
};

}  // namespace torimel
