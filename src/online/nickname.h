// The title's nickname panel, the last step of making an account.
#pragma once

#include "platform/singleton.h"
#include "platform/widgets/input_field.h"

namespace torimel {

class BackEndNickname final : public Singleton<BackEndNickname> {
 public:
  Ref<InputField> nickNameInput;
  // Says why the nickname was refused, by its letters or by the service.
  Ref<Text> errorpanel;

  void OnClickCreateName() const;
};

}  // namespace torimel
