// The wiring of the four on-chip peripherals to their special function
// registers, in one place for the chip's reset and for the tests.
#pragma once

#include <memory>

#include "core/data_mem.h"
#include "periph/Timer.h"
#include "periph/Timer8032.h"
#include "periph/serial_port8032.h"

namespace sfr_address {
constexpr uint16_t P0 = 0x80, SP = 0x81, DPL = 0x82, DPH = 0x83, PCON = 0x87;
constexpr uint16_t TCON = 0x88, TMOD = 0x89, TL0 = 0x8A, TL1 = 0x8B, TH0 = 0x8C, TH1 = 0x8D;
constexpr uint16_t P1 = 0x90, SCON = 0x98, SBUF = 0x99, P2 = 0xA0, IE = 0xA8, P3 = 0xB0;
constexpr uint16_t IP = 0xB8, T2CON = 0xC8, RCAP2L = 0xCA, RCAP2H = 0xCB, TL2 = 0xCC;
constexpr uint16_t TH2 = 0xCD, PSW = 0xD0, ACC = 0xE0, B = 0xF0;
}  // namespace sfr_address

std::unique_ptr<Timer> make_timer0(SFR_mem& sfr);
std::unique_ptr<Timer> make_timer1(SFR_mem& sfr);
std::unique_ptr<Timer8032> make_timer2(SFR_mem& sfr);
std::unique_ptr<serial_port8032> make_serial_port(SFR_mem& sfr);
