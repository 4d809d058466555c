// clang-format off
// The state boxes on the in-memory screen: each after reset and after
// chosen states, as the rows it shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/views/views_fixture.h"
#include "views/history_box.h"
#include "views/proc_stat_box.h"
#include "views/stack_box.h"

namespace views_test {
namespace {

// Puts a chip state in place, opens a box by its window command, draws it and compares the text
// and colours read back from the in-memory screen. The chip and the desktop belong to the fixture
// and are shared by the windows of a test, so a box reflects chip changes at its next draw. The
// order is state, window, scroll position, draw, then read. The snapshot table covers the boxes
// that only print state; the stack and history boxes, which react to keys and steps, have tests of
// their own.
class StateBoxTest : public ViewsTest {
 protected:
  // Picks the box out of the window's subviews by its context_box base, passing over frame and
  // scroll bars. Without a box it gives null, which the caller's dynamic_cast passes on to the
  // assertion.
  static TView* boxIn(TWindow* w) {
    for (TView* v : w->views())
      if (dynamic_cast<context_box*>(v) != nullptr) return v;
    return nullptr;
  }
};

struct SnapshotCase {
  const char* name;
  uint16_t command;
  // Runs after the reset, which would otherwise undo the values it sets, and before the window
  // opens.
  std::function<void(proc20051&)> setup;
  TPoint scroll;  // scroll bar values before drawing
  int firstRow;   // the first row compared
  // Compared one for one from firstRow on. The box may show more rows than are listed; an empty
  // string demands a blank row.
  std::vector<std::string> rows;
};

TEST_F(StateBoxTest, RowsAfterResetAndAfterChosenStates) {
  const auto none = [](proc20051&) {};
  const SnapshotCase cases[] = {
      {"SFR by name after reset", 142, none, {0, 0}, 0,
       {"ACC     00      TL0     00      P0     FF",
        "B       00      TH0     00      P1     FF",
        "SP      07      TL1     00      P2     FF",
        "PSW     00      TH1     00      P3     FF",
        "PCON    00      TL2     00",
        "IP      00      TH2     00",
        "IE      00      RCAP2L  00",
        "DPL     00      RCAP2H  00",
        "DPH     00      TCON    00",
        "                TMOD    00",
        "SCON    00      T2CON   00",
        "SBUF    00      T2MOD   00"}},
      {"SFR by name after writes", 142,
       [](proc20051& c) {
         // E0 is the address of ACC, so the 12 appears in the first row.
         c.write_direct(0xE0, 0x12);
         c.write_direct(0xC9, 0x3C);
         c.write_direct(0x89, 0x21);
       },
       {0, 0}, 0,
       {"ACC     12      TL0     00      P0     FF"}},
      {"SFR by name scrolled", 142, none, {2, 9}, 0,
       {"              TMOD    00", "ON    00      T2CON   00", "UF    00      T2MOD   00", ""}},
      {"SFR bits after reset, P1 all set", 155, none, {0, 0}, 0,
       {"P0:    AD7  AD6  AD5  AD4  AD3  AD2  AD1  AD0",
        "        1    1    1    1    1    1    1    1",
        "",
        "P1:    CEX7 CEX6 CEX5 CEX4 CEX3 ECI  T2EX  T2",
        "        1    1    1    1    1    1    1    1",
        "",
        "P2:    A15  A14  A13  A12  A11  A10   A9   A8",
        "        1    1    1    1    1    1    1    1",
        "",
        "P3:     RD   WR   T1   T0  INT1 INT0 TXD  RXD",
        "        1    1    1    1    1    1    1    1",
        ""}},
      {"SFR bits of PSW with CY and P", 155, [](proc20051& c) { c.sfr.data[0xD0] = 0x81; }, {0, 18}, 0,
       {"TCON:  TF1  TR1  TF0  TR0  IE1  IT1  IE0  IT0",
        "        0    0    0    0    0    0    0    0",
        "",
        "TMOD:  GATE C/T   M1   M0  GATE C/T   M1   M0",
        "        0    0    0    0    0    0    0    0",
        "",
        "T2CON: TF2  EXF2 RCLK TCLK EXEN TR2  C/T2 CP/RL",
        "        0    0    0    0    0    0    0    0",
        "",
        "T2MOD:  --   --   --   --   --   --  T2OE DCEN",
        "        0    0    0    0    0    0    0    0",
        ""}},
      {"SFR bits, the last register", 155, [](proc20051& c) { c.sfr.data[0xD0] = 0x81; }, {0, 24}, 9,
       {"PSW:    CY   AC   F0  RS1  RS0   OV   --   P",
        "        1    0    0    0    0    0    0    1",
        ""}},
      {"register banks after reset", 148, none, {0, 0}, 0,
       {"     Register Bank",
        "    0    1    2    3",
        "R0  00   00   00   00",
        "R1  00   00   00   00",
        "R2  00   00   00   00",
        "R3  00   00   00   00",
        "R4  00   00   00   00",
        "R5  00   00   00   00",
        "R6  00   00   00   00",
        "R7  00   00   00   00"}},
      {"register banks, R2 of bank 1 and R7 of bank 3", 148,
       [](proc20051& c) {
         // A register's address is bank * 8 + number: 0A is 1 * 8 + 2, R2 of bank 1, and 1F is 3 *
         // 8 + 7, R7 of bank 3.
         c.internal_data.data[0x0A] = 0x55;
         c.internal_data.data[0x1F] = 0xA7;
       },
       {0, 0}, 4,
       {"R2  00   55   00   00", "R3  00   00   00   00", "R4  00   00   00   00", "R5  00   00   00   00",
        "R6  00   00   00   00", "R7  00   00   00   A7"}},
      {"processor status after reset", 150, none, {0, 0}, 0,
       {"Processor:", "   Programm Counter      0000", "   Software Clock    00000000", "Hex file:",
        "Environment file:", "Input  event file:"}},
      {"processor status, memory bounds after reset", 150, none, {0, 13}, 0,
       {"Memory Status", "    Internal Data memory", "      from 0000 to 0080", "    SFR Data memory",
        "      from 0080 to 00FF", "         IE & IP check = 00"}},
      {"processor status, a high-priority timer 0 interrupt", 150,
       [](proc20051& c) {
         c.iip.in_service = 0x82;
         c.iip.stacked = 0x01;
         c.iip.pending = 0x08;
         // 000B is the 8051 vector of timer 0, where the processor would stand on entering this
         // interrupt.
         c.pc = 0x000B;
         c.software_clock = 0x0001ABCD;
         // A8 is IE; 82 sets the global enable in bit 7 and the timer 0 enable in bit 1.
         c.write_direct(0xA8, 0x82);
       },
       {0, 1}, 0,
       {"   Programm Counter      000B", "   Software Clock    0001ABCD", "Hex file:", "Environment file:",
        "Input  event file:", "Output event file:"}},
      {"processor status, the interrupt rows", 150,
       [](proc20051& c) {
         // The name is looked up by the whole byte. 82 has bit 7 set and so matches no source,
         // giving "Not in Use", while the stacked 01 is named External interrupt 0. The pending
         // byte is shown as a number only.
         c.iip.in_service = 0x82;
         c.iip.stacked = 0x01;
         c.iip.pending = 0x08;
       },
       {0, 7}, 0,
       {"Interrupt Processor", "   Interrupt Request       08", "   Running interrupt       82",
        "       Not in Use", "   Interrupt stack         01", "       External interrupt 0"}},
      {"processor status, names, IE written and the event manager", 150,
       [](proc20051& c) {
         std::snprintf(c.hex_file_name, sizeof c.hex_file_name, "counter.hex");
         // B8 is IP. Writing it through write_direct sets the IE & IP mark that the row shows as
         // FF; a store straight into sfr.data would leave the mark at 00.
         c.write_direct(0xB8, 0x01);
         std::snprintf(c.event_manager.input_event_file, sizeof c.event_manager.input_event_file, "in.inp");
         c.event_manager.time = 0x00000123;
       },
       {0, 18}, 0,
       {"         IE & IP check = FF", "    Code memory", "      from 0000 to FFFF", "    External Data memory",
        "      from 0000 to FFFF"}},
      {"processor status, the last rows", 150,
       [](proc20051& c) {
         std::snprintf(c.event_manager.input_event_file, sizeof c.event_manager.input_event_file, "in.inp");
         // The event time is printed as eight hex digits, so it reads back as 00000123.
         c.event_manager.time = 0x00000123;
       },
       {0, 23}, 0,
       {"serial input buffer   : 00 00 00 00 00 00 00 00 00 00",
        "serial output buffer  : 00 00 00 00 00 00 00 00 00 00", "Event manager has problems",
        "     Input  event file: in.inp", "     Output event file:", "     next event at : 00000123"}},
      {"serial information after reset", 154, none, {0, 0}, 0,
       {"Serial information to test serial port",
        "       SBUF input     00 hex",
        " SBUF                 00 hex",
        "       SBUF output    00 hex",
        " old SBUF             00 hex",
        " SCON                 00 hex",
        " SM0 SM1 SM2 REN TB8 RB8 TI  RI",
        "  0   0   0   0   0   0   0   0",
        "output bit teller    000",
        "output mod 16 teller 000",
        "input bit teller     000",
        "input mod 16 teller  000"}},
      {"serial information, SCON bits, counters and queues", 154,
       [](proc20051& c) {
         c.sfr.data[0x98] = 0x53;  // SM1, REN, TI, RI
         serial_port8032& s = *c.serial_port();
         // The counters are shown in decimal with three digits, unlike the hex bytes around them:
         // 10 reads 010 and the phase 16 reads 016.
         s.tx_bits = 10;
         s.rx_phase = 16;
         // Index 9 is the rightmost byte of the input row and index 0 the leftmost of the output
         // row, so the two values also pin down the direction in which each queue is printed.
         s.rx_history[9] = 0x41;
         s.tx_history[0] = 0x0D;
       },
       {0, 5}, 0,
       {" SCON                 53 hex", " SM0 SM1 SM2 REN TB8 RB8 TI  RI", "  0   1   0   1   0   0   1   1",
        "output bit teller    010", "output mod 16 teller 000", "input bit teller     000",
        "input mod 16 teller  016", "input buffer   : 00 00 00 00 00 00 00 00 00 41",
        "output buffer  : 0D 00 00 00 00 00 00 00 00 00", "", "", ""}},
  };
  for (const SnapshotCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from the reset state, so its rows don't depend on the order of the table.
    chip.reset();
    c.setup(chip);
    TWindow* w = open(c.command);
    // As wide as the screen, so that whole rows show.
    w->locate(TRect(0, w->getBounds().a.y, 80, w->getBounds().b.y));
    // The box is found through one base and used through another, hence the cast. It gives null
    // both for a missing box and for one that does not scroll.
    auto* box = dynamic_cast<MyScroller*>(boxIn(w));
    ASSERT_NE(box, nullptr);
    // Set only after the window has its final size, because the range of a bar depends on how many
    // columns and rows the box shows.
    box->hScrollBar->setValue(c.scroll.x);
    box->vScrollBar->setValue(c.scroll.y);
    show();
    std::vector<std::string> shown;
    // The page row compared is scroll.y + firstRow + r. For the last SFR bit register that is 24 +
    // 9 = 33, then 34 and 35, the end of a 36-row page.
    for (size_t r = 0; r < c.rows.size(); ++r) shown.push_back(boxRow(box, c.firstRow + int(r)));
    EXPECT_EQ(shown, c.rows);
    // Checks the colour across the full width of the top row, including the blanks after the text.
    for (int x = 0; x < box->size.x; ++x) EXPECT_EQ(boxAttr(box, x, 0), box->normalAttr());
    // Takes the window off the desktop, so that the next case does not draw over a pile of earlier
    // ones.
    TView::destroy(w);
  }
}

// The shared page is clean for every box: one that formats fewer rows
// shows none of those the box drawn before it left there.
TEST_F(StateBoxTest, ABoxShowsNoRowOfTheBoxDrawnBeforeIt) {
  open(155);  // SFR bit: 36 rows
  TWindow* regs = open(148);  // Registers: 10 rows
  // A window 20 rows high gives the box 18, eight more than the ten rows Registers fills. Rows 10
  // to 17 are where text of the longer box would show through.
  regs->locate(TRect(0, 0, 40, 20));
  show();
  const TView* box = boxIn(regs);
  EXPECT_EQ(boxRow(box, 9), "R7  00   00   00   00");
  for (int r = 10; r < box->size.y; ++r) EXPECT_EQ(boxRow(box, r), "") << r;
}

// The internal data windows cover 00-FF with --iram=256; Processor Status
// names the standard-8032 options in force and, without them, ends as it
// always did.
TEST_F(StateBoxTest, StandardInternalRamAndTheOptionsInForce) {
  // The rows shown from `scroll` on, or from as far as the box scrolls.
  auto rows_of = [&](uint16_t command, TPoint scroll) {
    // Opens a fresh window on each call and destroys it before returning, so every call shows the
    // chip as it is at that moment.
    TWindow* w = open(command);
    w->locate(TRect(0, w->getBounds().a.y, 80, w->getBounds().b.y));
    auto* box = dynamic_cast<MyScroller*>(boxIn(w));
    box->hScrollBar->setValue(scroll.x);
    box->vScrollBar->setValue(scroll.y);
    show();
    std::vector<std::string> shown;
    for (int r = 0; r < box->size.y; ++r) shown.push_back(boxRow(box, r));
    TView::destroy(w);
    return shown;
  };
  // Rows 25 to 30 of the page.
  EXPECT_EQ(rows_of(150, {0, 25}), (std::vector<std::string>{"Event manager has problems", "     Input  event file:",
                                                             "     Output event file:", "     next event at : 00000000",
                                                             "", ""}));

  // The first value is the highest internal RAM address. After the reset that follows, the bounds
  // row ends at 00FF instead of 0080.
  chip.profile = {0xFF, false, false};
  chip.reset();
  EXPECT_EQ(rows_of(150, {0, 13})[2], "      from 0000 to 00FF");
  EXPECT_EQ(rows_of(150, {0, 25}), (std::vector<std::string>{"Event manager has problems", "     Input  event file:",
                                                             "     Output event file:", "     next event at : 00000000",
                                                             "Standard 8032 options", "   --iram=256 --dptr-ports=off"}));
  // No reset follows here: the options row must reflect the profile at the next draw. The serial
  // clock option is a flag of the chip outside the profile, yet it is listed on the same row.
  chip.profile = chip_profile::standard_8032();
  chip.serial_clock_overflow = true;
  EXPECT_EQ(rows_of(150, {0, 25})[5], "   --iram=256 --dptr-ports=off --interrupt-entry=2 --serial-clock=overflow");

  chip.internal_data.data[0xFF] = 0x5A;
  chip.sfr.data[0x81] = 0xFE;
  // With 8 bytes to a row, 00-FF takes 32 rows. A scroll of 32 is therefore held back to the last
  // full page, whose bottom row is 00F8, with address FF in its last column.
  EXPECT_EQ(rows_of(144, {0, 0x20}).back(), "00F8   00 00 00 00 00 00 00 5A     .......Z");
  TWindow* w = open(147);
  auto* stack = boxOf<TStackBox>(w);
  // The row limit of the stack view is the high address itself: FF here, 80 with the reset bounds.
  EXPECT_EQ(stack->limit, (TPoint{80, 0xFF}));
  // Centring puts SP on row 5, so the top row is FE - 5 = F9 and row 6 is FF, the last byte of the
  // internal RAM.
  key(stack, kbAltG);
  // A flush without a redraw: the key itself must have drawn the box.
  app.flushScreen();
  EXPECT_EQ(boxRow(stack, 6), "SP+01=FF      5A");
  TView::destroy(w);
}

// Goes through all 256 byte values and counts the named ones, so a name given to one code too
// many, such as a source combined with another bit, changes the total.
TEST(InterruptNames, EveryCodeButTheSixSourcesIsNotInUse) {
  int named = 0;
  for (int code = 0; code < 256; ++code) {
    const std::string n = interrupt_name(static_cast<uint8_t>(code));
    if (n != "       Not in Use") ++named;
  }
  EXPECT_EQ(named, 6);
  EXPECT_STREQ(interrupt_name(0x10), "       Serial Port interrupt");
  EXPECT_STREQ(interrupt_name(0x20), "       Timer interrupt 2");
  // 90 is the serial port's code 10 with bit 7 set; the lookup does not mask that bit away.
  EXPECT_STREQ(interrupt_name(0x90), "       Not in Use");
}

// The stack view around SP 07: the three row forms, following a PUSH, and
// the keys that make it free.
TEST_F(StateBoxTest, StackViewFollowsTheStackPointer) {
  // Each byte is its address plus A0, so a row's value tells which address was read: 05 holds A5.
  // From 60 on the sum wraps, and 76 holds 16.
  for (int a = 0; a < 0x80; ++a) chip.internal_data.data[a] = static_cast<uint8_t>(0xA0 + a);
  TWindow* w = open(147);
  auto* box = boxOf<TStackBox>(w);
  // The row numbers and scroll positions below are worked out for ten rows.
  ASSERT_EQ(box->size.y, 10);
  EXPECT_EQ(box->limit, (TPoint{80, 0x80}));
  show();
  // FF means the view is following: the draw found SP 07 among the shown addresses 00 to 09.
  EXPECT_EQ(box->followSp, 0xFF);
  EXPECT_EQ(boxRow(box, 5), "SP-02=05      A5");
  EXPECT_EQ(boxRow(box, 7), "SP  = 07      A7");
  EXPECT_EQ(boxRow(box, 9), "SP+02=09      A9");
  // Columns 0 and 20 together show that the SP row is highlighted beyond its text, while the row
  // above keeps the normal colour.
  EXPECT_EQ(boxAttr(box, 0, 7), box->highlightAttr());
  EXPECT_EQ(boxAttr(box, 20, 7), box->highlightAttr());
  EXPECT_EQ(boxAttr(box, 0, 6), box->normalAttr());

  // A PUSH while following scrolls by one row: SP stays on the same row.
  chip.code.data[0] = 0xC0;  // PUSH 30h
  chip.code.data[1] = 0x30;
  // PUSH raises SP to 08 and then stores the byte from address 30 there. That byte is A0 + 30 =
  // D0, the value expected in the SP row.
  chip.step();
  show();
  EXPECT_EQ(box->delta.y, 1);
  EXPECT_EQ(boxRow(box, 0), "SP-07=01      A1");
  EXPECT_EQ(boxRow(box, 7), "SP  = 08      D0");
  EXPECT_EQ(box->followSp, 0xFF);

  // Alt+G centres SP and makes the view free until the next draw finds SP.
  chip.sfr.data[0x81] = 0x40;
  key(box, kbAltG);
  // Half of the ten rows lie above SP: 40 - 5 = 3B is the top address and SP lands on row 5.
  EXPECT_EQ(box->delta.y, 0x40 - 5);
  app.flushScreen();
  EXPECT_EQ(boxRow(box, 5), "SP  = 40      E0");
  EXPECT_EQ(box->followSp, 0xFF);  // the redraw found SP

  key(box, kbCtrlEnd);
  // The end position is the limit less the height, 80 - 0A = 76 in hex. The rows run from 76 to
  // 7F, which is SP+36 to SP+3F with SP at 40.
  EXPECT_EQ(box->delta.y, 0x80 - 10);
  EXPECT_EQ(box->followSp, 0x00);  // SP is far above the rows now
  app.flushScreen();
  EXPECT_EQ(boxRow(box, 0), "SP+36=76      16");
  EXPECT_EQ(boxRow(box, 9), "SP+3F=7F      1F");
  key(box, kbCtrlHome);
  EXPECT_EQ(box->delta.y, 0);
  app.flushScreen();
  EXPECT_EQ(boxRow(box, 0), "SP-40=00      A0");

  // Scrolled by its bar until SP is two rows below the last shown row, it is
  // free at the next draw.
  chip.sfr.data[0x81] = 0x0B;
  // The rows are 00 to 09 again, so SP 0B would be on row 11, two below the last.
  box->vScrollBar->setValue(0);
  show();
  EXPECT_EQ(box->followSp, 0x00);
  // 0A would be on row 10, just below the last. A PUSH moves SP by one, so this one row of
  // tolerance lets a view with SP on its bottom row keep following.
  chip.sfr.data[0x81] = 0x0A;
  show();
  EXPECT_EQ(box->followSp, 0xFF);  // one row below the shown rows still follows
}

TEST_F(StateBoxTest, StackViewNeverScrollsAboveTheFirstAddress) {
  TWindow* w = open(147);
  auto* box = boxOf<TStackBox>(w);
  show();
  chip.sfr.data[0x81] = 0x02;
  show();
  // While following, SP fell from 07 to 02, which would call for a top row of -5. The view stays
  // at 0 and SP moves up to row 2 instead.
  EXPECT_EQ(box->delta.y, 0);
  EXPECT_EQ(boxRow(box, 2), "SP  = 02      00");
  chip.sfr.data[0x81] = 0x03;
  key(box, kbAltG);
  // Centring would give 3 - 5 = -2, which is held at 0 as well.
  EXPECT_EQ(box->delta.y, 0);
}

TEST_F(StateBoxTest, HistoryShowsTheNewestInstructionAtTheBottom) {
  // MOV A,#12h; INC A; NOP
  chip.code.data[0] = 0x74;
  chip.code.data[1] = 0x12;
  chip.code.data[2] = 0x04;
  // The breakpoint only puts the star before address 0002 in the listing; step() still executes
  // the instruction there.
  chip.breakpoints.set(0, 0x0002);
  TWindow* w = open(141);
  auto* box = boxOf<ThistoryBox>(w);
  EXPECT_EQ(box->limit, (TPoint{80, 256}));
  chip.step();
  chip.step();
  show();
  const int h = box->size.y;
  EXPECT_EQ(boxRow(box, h - 1), "*0002   04         inc   A");
  EXPECT_EQ(boxRow(box, h - 2), " 0000   7412       mov   A,#12");
  EXPECT_EQ(boxRow(box, h - 3), " 0000   7412       mov   A,#12");  // the cleared history
  // An unused history entry stands for address 0000 and is decoded like any other, so the rows
  // above the two real steps repeat the instruction found there.
  EXPECT_EQ(boxRow(box, 0), " 0000   7412       mov   A,#12");
  // Runs the zero byte at 0003, which decodes as NOP. The earlier rows move up by one and the
  // newest stays at the bottom.
  chip.step();
  show();
  EXPECT_EQ(boxRow(box, h - 1), " 0003   00         nop");
  EXPECT_EQ(boxRow(box, h - 2), "*0002   04         inc   A");

  box->vScrollBar->setValue(50);  // no effect
  // Eight columns cover the mark, the address and the blanks after it, so each row now begins with
  // its code bytes. The newest instruction is still at the bottom despite the vertical value of
  // 50.
  box->hScrollBar->setValue(8);
  app.flushScreen();
  EXPECT_EQ(boxRow(box, h - 1), "00         nop");
  EXPECT_EQ(boxRow(box, h - 2), "04         inc   A");

  // A window taller than the history leaves its upper rows blank.
  w->locate(TRect(0, 0, 80, 23));
  // The window grows along with the desktop, which takes the box past 100 rows.
  TProgram::deskTop->locate(TRect(0, 1, 80, 200));
  EXPECT_GT(box->size.y, 100);
  box->draw();
  app.flushScreen();
}

}  // namespace
}  // namespace views_test
// clang-format on
