/*
 * Wires the chip to its network and sets its profile before resetting either, builds the console
 * on demand, and frees dependents first.
 */
#include "engine/session.h"

session::session(const chip_profile& profile)
    : network_(std::make_unique<simulatie_netwerk_manager>()), chip_(std::make_unique<chip_type>()) {
  chip_->connect(*network_);
  chip_->profile = profile;
  chip_->reset();
  network_->reset();
}

serial_console& session::console() {
  if (!console_) console_ = std::make_unique<serial_console>(*chip_);
  return *console_;
}

session::~session() {
  console_.reset();
  chip_.reset();
  network_.reset();
}
