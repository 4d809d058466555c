/*
 * Puts the reset values in the pending image; the registers take them at the next
 * apply_next_image.
 */
#include "arcnet/simulatie_arcnet_controller.h"

#include <cstring>

simulatie_ArcnetController::simulatie_ArcnetController() { clear_next_image(); }

void simulatie_ArcnetController::reset() { clear_next_image(); }

void simulatie_ArcnetController::clear_next_image() {
  std::memcpy(next_image, kRegisterResetValues, sizeof next_image);
}
