/*
 * Formats a report of the simulated chip's state into the shared line_page, each line at a fixed
 * row number. formatPage fills rows 0 to 28, partly through format_queue, and format_profile adds
 * rows 29 and 30 only when the profile is not the chip's own. Rows left unwritten keep their old
 * content, so the page has to be cleared beforehand. Row numbers must stay below kLinePageRows,
 * because line_page::row does not check them.
 */
#include "views/proc_stat_box.h"

#include "chip/interrupt_sources.h"
#include "views/line_page.h"

// A code for which interrupt_source_of finds nothing gets a fixed text, so the callers need no
// null check on the source.
const char* interrupt_name(uint8_t code) {
  const interrupt_source* source = interrupt_source_of(code);
  return source != nullptr ? source->status_name : "       Not in Use";
}

namespace {

// A label and a serial queue, oldest first; zeros while no port is built.
void format_queue(int k, const char* label, const uint8_t* q) {
  static const uint8_t none[10] = {};
  if (q == nullptr) q = none;
  // Reads ten bytes, so a q that is not null must point to at least that many.
  line_page::format(k, "%s%02X %02X %02X %02X %02X %02X %02X %02X %02X %02X", label, q[0], q[1], q[2], q[3], q[4], q[5],
                    q[6], q[7], q[8], q[9]);
}

// The standard-8032 options in force, so that a screen shot tells which
// chip was simulated; nothing while the chip's own behaviour is.
void format_profile(int k, const chip_type& chip) {
  const chip_profile& p = chip.profile;
  if (p.is_chip()) return;
  line_page::format(k, "Standard 8032 options");
  // Each option text brings its own leading blank, so any subset joins up: iram_high 0xFF with
  // dptr_ports false and the others off prints " --iram=256 --dptr-ports=off" after the indent.
  line_page::format(k + 1, "  %s%s%s%s", p.iram_high == 0xFF ? " --iram=256" : "",
                    p.dptr_ports ? "" : " --dptr-ports=off", p.interrupt_entry_lcall ? " --interrupt-entry=2" : "",
                    chip.serial_clock_overflow ? " --serial-clock=overflow" : "");
}

}  // namespace

void TProcStatBox::formatPage(chip_type& chip) {
  line_page::format(0, "Processor:");
  line_page::format(1, "   Programm Counter      %04X", chip.pc);
  line_page::format(2, "   Software Clock    %08X", chip.software_clock);
  line_page::format(3, "Hex file:          %s", chip.hex_file_name);
  line_page::format(4, "Environment file:  %s", chip.environment_file_name);
  line_page::format(5, "Input  event file: %s", chip.input_file_name);
  line_page::format(6, "Output event file: %s", chip.output_file_name);
  line_page::format(7, "Interrupt Processor");
  line_page::format(8, "   Interrupt Request       %02X", chip.iip.pending);
  line_page::format(9, "   Running interrupt       %02X", chip.iip.in_service);
  // Names the code printed in the row above; going through "%s" keeps a percent sign in the name
  // from being read as a format.
  line_page::format(10, "%s", interrupt_name(chip.iip.in_service));
  line_page::format(11, "   Interrupt stack         %02X", chip.iip.stacked);
  line_page::format(12, "%s", interrupt_name(chip.iip.stacked));
  line_page::format(13, "Memory Status");
  line_page::format(14, "    Internal Data memory");
  line_page::format(15, "      from %04X to %04X", chip.internal_data.low, chip.internal_data.high);
  line_page::format(16, "    SFR Data memory");
  line_page::format(17, "      from %04X to %04X", chip.sfr.low, chip.sfr.high);
  line_page::format(18, "         IE & IP check = %02X", chip.sfr.ie_ip_written);
  line_page::format(19, "    Code memory");
  line_page::format(20, "      from %04X to %04X", chip.code.low, chip.code.high);
  line_page::format(21, "    External Data memory");
  line_page::format(22, "      from %04X to %04X", chip.external_data.low, chip.external_data.high);
  const serial_port8032* port = chip.serial_port();
  // Both labels are 24 characters long, so the bytes of the two queues line up.
  format_queue(23, "serial input buffer   : ", port != nullptr ? port->rx_history : nullptr);
  format_queue(24, "serial output buffer  : ", port != nullptr ? port->tx_history : nullptr);
  const event& events = chip.event_manager;
  line_page::format(25, "%s",
                    events.state != event::kWorking ? "Event manager has problems" : "Event manager is working");
  // Read from the event manager, whereas rows 5 and 6 show the chip's own file name fields.
  line_page::format(26, "     Input  event file: %s", events.input_event_file);
  line_page::format(27, "     Output event file: %s", events.output_event_file);
  line_page::format(28, "     next event at : %08X", events.time);
  format_profile(29, chip);
}
