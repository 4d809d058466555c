// TApplication: the program with the standard window commands: cmTile and
// cmCascade arrange the desktop's windows over getTileRect().
#pragma once

#include "tv/program.h"

namespace tv {

class TApplication : public TProgram {
 public:
  explicit TApplication(TPlatform platform);

  void handleEvent(TEvent& event) override;
  void suspend() override;
  void resume() override;
  virtual TRect getTileRect();  // the desktop's extent
  void tile();
  void cascade();
};

}  // namespace tv
