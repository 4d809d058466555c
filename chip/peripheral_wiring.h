// The wiring of the four on-chip peripherals to their special function
// registers, in one place for the chip's reset and for the tests.
#pragma once

#include <memory>

#include "core/data_mem.h"
#include "core/sfr_map.h"
#include "periph/Timer.h"
#include "periph/Timer8032.h"
#include "periph/serial_port8032.h"

std::unique_ptr<Timer> make_timer0(SFR_mem& sfr);
std::unique_ptr<Timer> make_timer1(SFR_mem& sfr);
std::unique_ptr<Timer8032> make_timer2(SFR_mem& sfr);
std::unique_ptr<serial_port8032> make_serial_port(SFR_mem& sfr);
