// The ARCNET windows (local registers, packet memory, remote nodes, network
// status), the memory dumps of the other spaces, and what the register
// dialog's changes do to the running program.
#include <gtest/gtest.h>

#include <cstring>

#include "arcnet/simulatie_netwerk_manager.h"
#include "tests/views/views_fixture.h"
#include "views/data_box.h"
#include "views/reg20010_box.h"
#include "views/sim_arcnet_box.h"
#include "views/sim_nw_stat_box.h"

namespace views_test {
namespace {

// Opens the ARCNET windows and memory dumps by command number, changes chip or network state
// directly, and compares the text drawn by show() with literal rows. The fixture puts a freshly
// reset network into the context before a test opens a window, because the reset values are part
// of the expected rows. A change made after opening needs another show() before the rows are read.
class ArcnetViews : public ViewsTest {
 protected:
  ArcnetViews() : ViewsTest(80, 30) {
    network.reset();
    context.network = &network;
  }
  // The network goes before the program takes its windows down.
  ~ArcnetViews() override { context.network = nullptr; }
  simulatie_netwerk_manager network;
};

TEST_F(ArcnetViews, LocalRegistersAfterReset) {
  auto* box = boxOf<TReg20010Box>(open(151));
  show();
  EXPECT_EQ(boxRows(box),
            " Status           F1  Interrupt Mask   00\n"
            " Diag Status      00  Command          FF\n"
            " Address Ptr high C0\n"
            " Address Ptr Low  00\n"
            " Data             00\n"
            " Reserved         FF\n"
            " Configuration    18\n"
            "    Tentative ID  00\n"
            "    Node ID       00\n"
            "    Setup         00\n"
            "    Next ID       00\n"
            " Reserved         FF\n");  // IRR is below the window's 12 rows
  EXPECT_EQ(box->limit, (TPoint{80, 19}));
  // Read afresh at every draw, and shifted by the scroll offsets.
  chip.arcnet.regs[kIrr] = 0x5C;
  // Nineteen content rows in a window of twelve leave 19 - 12 = 7 as the furthest offset. Content
  // row 7, the Tentative ID, lands on row 0, and the three columns shifted away leave just the
  // last letter of IRR on row 5.
  box->scrollTo(3, 7);
  show();
  EXPECT_EQ(boxRow(box, 0), " Tentative ID  00");
  EXPECT_EQ(boxRow(box, 5), "R              5C");
  EXPECT_EQ(boxRow(box, 6), "");
}

TEST_F(ArcnetViews, RemoteNodesAfterResetAndScrolledByTwo) {
  auto* box = boxOf<TSIM_ARCNETBox>(open(153));
  show();
  EXPECT_EQ(boxRows(box),
            " Register          Nodes\n"
            "                   00  01\n"
            "\n"
            " Status            F1  F1\n"
            "    Interrupt Mask 00  00\n"
            " Diag Status       00  00\n"
            "    Command        FF  FF\n"
            " Address Ptr high  C0  C0\n"
            " Address Ptr Low   00  00\n"
            " Data              00  00\n"
            " Configuration     18  18\n"
            "    Tentative ID   00  00\n");
  // The next images, not the registers; node 1's column is its own.
  network.nodes[1].next_image[kCommand] = 0x01;
  // A decoy: a view that read regs would show 77 for node 1 instead of the 01 in next_image.
  network.nodes[1].regs[kCommand] = 0x77;
  network.nodes[0].next_image[kIrr] = 0xA5;
  box->scrollTo(0, 2);
  show();
  const std::string rows = boxRows(box);
  // The three heading rows stay while the registers move up by two. Cutting at the first Address
  // row limits the comparison to five rows.
  EXPECT_EQ(rows.substr(0, rows.find(" Address")),
            " Register          Nodes\n"
            "                   00  01\n"
            "\n"
            " Diag Status       00  00\n"
            "    Command        FF  01\n");
  // Below the three fixed rows, row 9 shows register line (9 - 3) + 6 = 12, counted from 0, which
  // is the last one.
  box->scrollTo(0, 6);
  show();
  EXPECT_EQ(boxRow(box, 9), " IRR               A5  00");
  EXPECT_EQ(boxRow(box, 10), "");
}

TEST_F(ArcnetViews, NetworkStatus) {
  auto* box = boxOf<TSimNwStatBox>(open(149));
  chip.software_clock = 0x12345678;
  std::strcpy(network.arcnet_events.input_event_file, "net.inp");
  // Drawn as eight hexadecimal digits, so ABC gets five leading zeros.
  network.arcnet_events.time = 0xABC;
  show();
  EXPECT_EQ(boxRows(box),
            "Arcnet Network with 2 nodes\n"
            "   Software Clock    12345678\n"
            "Event manager has problems\n"
            "   Input  event file: net.inp\n"
            "   Output event file:\n"
            "   Next event at : 00000ABC\n");
  EXPECT_EQ(box->limit, (TPoint{80, 37}));
  network.arcnet_events.state = event::kWorking;
  show();
  EXPECT_EQ(boxRow(box, 2), "Event manager is working");
}

TEST_F(ArcnetViews, DumpsOfEverySpace) {
  struct Case {
    uint16_t command;
    DATA_MEM& space;
    uint16_t at;
    const char* first_row;
  };
  chip.code.data[0x0002] = 0x41;
  chip.external_data.data[0x0102] = 0x42;
  chip.sfr.data[0x81] = 0x07;
  // Lies outside row 03C8, which the first loop checks; it shows in the second loop, at the end of
  // the last row.
  chip.arcnet.page_memory.data[0x3FF] = 0x43;
  const Case cases[] = {
      {143, chip.code, 0x0000, "0000   00 00 41 00 00 00 00 00     ..A....."},
      {145, chip.external_data, 0x0100, "0100   00 00 42 00 00 00 00 00     ..B....."},
      {146, chip.sfr, 0x0080, "0080   FF 07 00 00 00 00 00 00     \xFF\x07......"},
      {152, chip.arcnet.page_memory, 0x03C8, "03C8   00 00 00 00 00 00 00 00     ........"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TWindow* w = open(c.command);
    auto* box = boxOf<TDataBox>(w);
    EXPECT_EQ(box->memData, c.space.data);
    // Rows hold eight bytes and count from the space's low address: 0100 in external data is row
    // 0x100 / 8 = 32.
    box->scrollTo(0, (c.at - c.space.low) / 8);
    show();
    EXPECT_EQ(boxRow(box, 0), c.first_row);
  }
  // The packet memory ends with row 03F8, the code memory with FFF8.
  for (uint16_t command : std::initializer_list<uint16_t>{152, 143}) {
    auto* box = boxOf<TDataBox>(open(command));
    // The limit is one past the last row, so the box must hold the scroll back until the last row
    // sits at the bottom.
    box->scrollTo(0, box->limit.y);
    show();
    EXPECT_EQ(boxRow(box, box->size.y - 1), command == 152 ? "03F8   00 00 00 00 00 00 00 43     .......C"
                                                           : "FFF8   00 00 00 00 00 00 00 00     ........");
  }
}

}  // namespace
}  // namespace views_test
