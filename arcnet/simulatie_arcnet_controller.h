// A simulated remote node: its registers are rebuilt from the image last
// delivered by the network's event file.
#pragma once

#include <cstring>

#include "arcnet/arcnet_controller.h"

class simulatie_ArcnetController final : public ArcnetController {
 public:
  register_image next_image = {};

  simulatie_ArcnetController();

  void reset() override;  // clears next_image only
  virtual void clear_next_image();
  // Inline: the network calls both for every event.
  virtual void set_next_image(const register_image& image) { std::memcpy(next_image, image, sizeof next_image); }
  virtual void apply_next_image() {
    std::memcpy(regs, next_image, sizeof regs);
    process_registers();  // process(), which this class leaves as it is
  }
};
