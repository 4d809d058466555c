// The simulated 8032 core: its four memory spaces, the interrupt-in-progress
// record, the event manager, the point records, the program counter, the
// software clock and the instruction cycle.
//
// The processor IS the internal_memory over its own internal_data and sfr:
// other layers call proc.read_direct(a), proc.write_direct(a, v),
// proc.set_bit(b) and so on directly on the processor object.
#pragma once

#include <cstdint>

#include "events/event.h"
#include "core/chip_profile.h"
#include "core/data_mem.h"
#include "core/environment_line.h"
#include "core/iip.h"
#include "core/instruction_info.h"
#include "core/internal_memory.h"
#include "core/pc_history.h"
#include "core/points.h"
#include "core/sfr_map.h"

// A disassembly line never needs more than this many characters, the
// terminating zero included (the longest line has under 50).
inline constexpr int kDisassemblyLineSize = 64;
inline constexpr int kPcHistorySize = pc_history_window::kEntries;
inline constexpr int kFileNameSize = 256;
inline constexpr int kPointCount = break_table::kSize;
// No HEX file of a 64 KiB code space comes near this size.
inline constexpr long kHexFileCap = 16L * 1024 * 1024;

class processor : public internal_memory {
 public:
  pc_history_window pc_history;  // pc_history[99] is the newest
  IData_mem internal_data;
  SFR_mem sfr;
  EXTERNAL_DATA external_data;
  CODE_MEM code;
  IIP iip;
  event event_manager;
  uint8_t p3_before = 0xFF;  // port 3 as it was before the current instruction
  char hex_file_name[kFileNameSize] = {};
  char env_hex_file_name[kFileNameSize] = {};
  char environment_file_name[kFileNameSize] = {};
  char input_file_name[kFileNameSize] = {};
  char output_file_name[kFileNameSize] = {};
  break_table breakpoints;
  watch_table watchpoints;  // slot i watches space i / 4
  watch_table logpoints;  // bound to spaces like the watchpoints
  uint16_t pc = 0x0000;
  uint32_t software_clock = 0;
  uint8_t log_selection = 0x00;
  // The chip's own behaviour unless the session asks for a standard 8032;
  // the internal data bounds follow it from the next reset on.
  chip_profile profile;

  // Allocates the stores; ends the program with exit code 10 when it cannot.
  processor();
  processor(const processor&) = delete;
  processor& operator=(const processor&) = delete;
  virtual ~processor();

  // Clears every store (code memory too), sets the bounds and the register
  // reset values. Records, file names, log selection, iip and the event
  // manager are left alone.
  virtual void reset();
  // The processor part of an environment file (core/environment_line.h):
  // a save from the processor's own names, tables and log selection; false
  // when the file could not be written, or a name cannot be stored.
  virtual bool save_environment(const char* file_name);
  // Applies what an environment file's text holds: its names into the
  // processor's own, its records into the tables (watch and log records
  // bound to the space of their index), its log selection.
  void apply_environment(const environment_text& parsed);
  // The 48 records as a file writes them, breakpoints first.
  std::vector<environment_record> environment_records() const;

  // Fetch, count the cycles, execute, advance pc. Returns the opcode that was
  // executed; the address it ran at is the pc from before the call.
  uint8_t instruction_cycle() {
    const uint8_t opcode = code_byte(pc);
    const instruction_row& row = instruction_info[opcode];
    software_clock += row.cycles;
    const uint16_t next = execute_opcode(opcode, pc);
    pc = is_control_transfer[opcode] ? next : static_cast<uint16_t>(next + row.length);
    return opcode;
  }

  // Accumulator arithmetic with CY, AC and OV.
  void alu_add(uint8_t v);
  void alu_addc(uint8_t v);
  void alu_subb(uint8_t v);

  // Intel HEX data records into store[lowest..highest]. Records the file name only when the file could be read. A file goes on
  // being read only up to kHexFileCap bytes: past that it is refused (the
  // bytes read so far stay, no name is recorded, hex_too_large is set).
  void load_hex(const char* file_name, uint8_t* store, uint16_t lowest, uint16_t highest);
  bool hex_too_large = false;  // the last load_hex stopped at the cap
  bool hex_read_failed = false;  // the last load_hex could not open or read its file

  // One line of disassembly into `line` (kDisassemblyLineSize bytes), or only
  // the length when line is null. `code_store` must hold 65,536 bytes.
  static uint8_t disassemble(char* line, const uint8_t* code_store, uint16_t address);

 private:
  static constexpr uint8_t kCY = 0xD7;  // flag bit addresses in PSW
  static constexpr uint8_t kAC = 0xD6;
  static constexpr uint8_t kOV = 0xD2;

  uint8_t bank_ = 0x00;  // PSW & 0x18, fixed at the start of each instruction

  // execute() for an opcode already fetched from `at`.
  uint16_t execute_opcode(uint8_t op, uint16_t at);

  // Only the processor sets its spaces' bounds, always to the same ranges:
  // code and external data spaces cover every 16-bit address, the SFR space 0x80..0xFF, and
  // internal data holds every register bank. Inside those ranges byte_at is
  // the store's own byte, so the per-instruction path reads it directly.
  uint8_t code_byte(uint16_t address) const { return code.data[address]; }
  uint8_t& xdata_byte(uint16_t address) { return external_data.data[address]; }
  uint8_t sfr_byte(uint8_t address) const { return sfr.data[address]; }
  uint8_t& register_byte(uint8_t op) { return internal_data.data[reg_address(op)]; }

  uint8_t operand(uint16_t at, int k) { return code_byte(static_cast<uint16_t>(at + k)); }
  uint8_t acc() { return read_direct(sfr_address::ACC); }
  void set_acc(uint8_t v) { write_direct(sfr_address::ACC, v); }
  uint16_t reg_address(uint8_t op) const { return static_cast<uint16_t>(bank_ + (op & 7)); }
  uint8_t reg(uint8_t op) { return read_indirect(reg_address(op)); }
  void set_reg(uint8_t op, uint8_t v) { write_indirect(reg_address(op), v); }
  // The value of R0 or R1, taken from bit 0 of an @Ri opcode.
  uint8_t ri(uint8_t op) { return read_indirect(static_cast<uint16_t>(bank_ + (op & 1))); }
  uint16_t dptr() { return static_cast<uint16_t>(read_direct(sfr_address::DPH) << 8 | read_direct(sfr_address::DPL)); }
  bool carry() { return test_bit(kCY) != 0; }
  void write_flags(uint8_t mask, uint8_t flags);
  void write_carry(bool set) { set ? set_bit(kCY) : clear_bit(kCY); }

  // Data transfer.
  void mov_direct_imm(uint16_t at);
  void mov_direct_direct(uint16_t at);
  void mov_dptr_imm(uint16_t at);
  void movc_a_pc(uint16_t at);
  void dptr_on_ports(uint8_t dph, uint8_t dpl);
  void movc_a_dptr();
  void movx_a_dptr();
  void movx_dptr_a();
  void movx_a_ri(uint8_t op);
  void movx_ri_a(uint8_t op);
  void push_direct(uint16_t at);
  void pop_direct(uint16_t at);
  void xch_a_direct(uint16_t at);
  void xch_a_ri(uint8_t op);
  void xch_a_rn(uint8_t op);
  void xchd_a_ri(uint8_t op);

  // Arithmetic and logic.
  uint8_t accumulator_operand(uint8_t op, uint16_t at);  // low nibble 4 to F
  void arith_a(uint8_t op, uint16_t at);  // ADD, ADDC, SUBB
  void logic(uint8_t op, uint16_t at);  // ORL, ANL, XRL on bytes
  void inc_dec(uint8_t op, uint16_t at);  // INC and DEC of a direct byte or @Ri
  void inc_dptr();
  void rl_a();
  void rr_a();
  void rlc_a();
  void rrc_a();
  void swap_a();
  void mul_ab();
  void div_ab();
  void da_a();

  // Control transfer.
  // The return address is the next instruction's.
  template <uint8_t Form>
  uint16_t call(uint8_t op, uint16_t at) {
    push_return(next_address<Form>(at));
    return target<Form>(op, at);
  }
  // Out of line, so the dispatch's own frame stays small.
  [[gnu::noinline]] void push_return(uint16_t back);
  uint16_t ret();
  uint16_t reti();
  // Where the table says an instruction of the form of opcode `Form` (every
  // opcode of a form has its row's length and target source) goes from `at`
  // when it transfers control; the next instruction when a branch is not
  // taken. The form's row is a constant, so each is a few instructions.
  template <uint8_t Form>
  uint16_t target(uint8_t op, uint16_t at) {
    return row_target(instruction_info[Form], op, at, [this, at](int k) { return operand(at, k); });
  }
  template <uint8_t Form>
  static uint16_t next_address(uint16_t at) {
    return static_cast<uint16_t>(at + instruction_info[Form].length);
  }
  template <uint8_t Form>
  uint16_t branch(bool taken, uint16_t at) {
    return taken ? target<Form>(Form, at) : next_address<Form>(at);
  }
  uint16_t jbc(uint16_t at);
  uint16_t cjne(uint8_t op, uint16_t at);
  uint16_t djnz_direct(uint16_t at);
  uint16_t djnz_rn(uint8_t op, uint16_t at);

  // Bit operations on the carry.
  void cpl_bit(uint8_t b);
  void anl_c_bit(uint8_t b, bool inverted);
  void orl_c_bit(uint8_t b, bool inverted);
};
