// A simulated remote node: its registers are rebuilt from the image last
// delivered by the network's event file.
#pragma once

#include "arcnet/arcnet_controller.h"

class simulatie_ArcnetController final : public ArcnetController {
 public:
  register_image next_image = {};

  simulatie_ArcnetController();

  void reset() override;  // clears next_image only
  virtual void clear_next_image();
  virtual void set_next_image(const register_image& image);
  virtual void apply_next_image();
};
