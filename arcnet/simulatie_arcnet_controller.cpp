/*
 * A node's next register image waits in next_image until apply_next_image copies it over all of
 * regs and runs process, so storing an image does not by itself touch regs.
 */
#include "arcnet/simulatie_arcnet_controller.h"

#include <cstring>

simulatie_ArcnetController::simulatie_ArcnetController() { clear_next_image(); }

void simulatie_ArcnetController::reset() { clear_next_image(); }

void simulatie_ArcnetController::clear_next_image() {
  std::memcpy(next_image, kRegisterResetValues, sizeof next_image);
}

void simulatie_ArcnetController::set_next_image(const register_image& image) {
  std::memcpy(next_image, image, sizeof next_image);
}

void simulatie_ArcnetController::apply_next_image() {
  std::memcpy(regs, next_image, sizeof regs);
  process();
}
