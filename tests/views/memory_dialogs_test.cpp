// The memory editor's small dialogs: change value, change data and Goto.
#include <gtest/gtest.h>

#include <array>

#include "tv/program.h"
#include "dialog_fixture.h"
#include "views/memory_dialogs.h"

namespace korvan_views_test {
namespace {

using namespace tv;

// Each test queues keystrokes first and then calls the dialog, because the call blocks in a modal
// loop that consumes them and returns the closing command. The tests compare that command and the
// caller's memory afterwards. modalRows instead captures the screen while the dialog is open, to
// check its title, label and starting value.
class MemoryDialogs : public DialogTest {
 protected:
  TGroup& desk() { return *TProgram::deskTop; }
};

TEST_F(MemoryDialogs, ChangeValueShowsTheByteAndStoresTheTypedOne) {
  uint8_t byte = 0x3C;
  const auto rows = modalRows([&] { change_value(desk(), byte); });
  EXPECT_NE(rows[4].find(" change value "), std::string::npos) << rows[4];
  EXPECT_NE(rows[5].find("New Value:"), std::string::npos) << rows[5];
  EXPECT_NE(rows[6].find("3C"), std::string::npos) << rows[6];
  EXPECT_EQ(byte, 0x3C);  // unwound by Esc

  struct Case {
    const char* typed;
    uint8_t expected;
  };
  // The line takes two hex digits and nothing else; empty stores nothing.
  for (const Case& c : {Case{"5a\n", 0x5A}, Case{"7\n", 0x07}, Case{"123\n", 0x12}, Case{"g\n", 0x3C}}) {
    SCOPED_TRACE(c.typed);
    // Set back for each case, so that "g", which stores nothing, is seen to leave 3C rather than
    // the byte of the case before.
    byte = 0x3C;
    text(c.typed);
    EXPECT_EQ(change_value(desk(), byte), cmOK);
    EXPECT_EQ(byte, c.expected);
  }
  byte = 0x3C;
  // One Backspace must empty the whole field: if it took only the C, Enter would store 03.
  keys({kbBack, kbEnter});
  change_value(desk(), byte);
  EXPECT_EQ(byte, 0x3C);
  text("99");
  keys({kbEsc});
  EXPECT_EQ(change_value(desk(), byte), cmCancel);
  EXPECT_EQ(byte, 0x3C);
}

TEST_F(MemoryDialogs, ChangeDataCopiesTheTypedCharactersWithoutAZero) {
  std::array<uint8_t, 8> mem{};
  mem.fill(0x77);
  text("AB\n");
  // Two bytes in, the span has room for six. A and B land at indexes 2 and 3, and the 77 at index
  // 4 proves that no terminator follows them.
  EXPECT_EQ(change_data(desk(), std::span(mem).subspan(2)), cmOK);
  EXPECT_EQ(mem, (std::array<uint8_t, 8>{0x77, 0x77, 0x41, 0x42, 0x77, 0x77, 0x77, 0x77}));

  // The line holds no more characters than there is room.
  mem.fill(0x77);
  text("wxyz\n");
  change_data(desk(), std::span(mem).subspan(6));
  EXPECT_EQ(mem, (std::array<uint8_t, 8>{0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 'w', 'x'}));
  mem.fill(0x77);
  text("q\n");
  change_data(desk(), std::span(mem).subspan(8));  // no room: nothing
  text("q");
  keys({kbEsc});
  change_data(desk(), std::span(mem));  // cancelled
  keys({kbEnter});
  change_data(desk(), std::span(mem));  // empty
  // One check serves all three calls, since none of them may write a byte.
  for (uint8_t b : mem) EXPECT_EQ(b, 0x77);
}

TEST_F(MemoryDialogs, ChangeDataTakesAtMost79Characters) {
  std::array<uint8_t, 100> mem{};
  // Typing 90 characters into 100 bytes of room makes the line's own limit the one that counts:
  // index 78 is the last k.
  text(std::string(90, 'k') + "\n");
  change_data(desk(), std::span(mem));
  for (size_t i = 0; i < mem.size(); ++i) EXPECT_EQ(mem[i], i < 79 ? 'k' : 0) << i;
}

TEST_F(MemoryDialogs, GotoShowsAndTakesAnyAddress) {
  uint16_t top = 0x0080;
  const auto rows = modalRows([&] { goto_address(desk(), top); });
  EXPECT_NE(rows[4].find(" Goto "), std::string::npos) << rows[4];
  EXPECT_NE(rows[5].find("Enter new memory address:"), std::string::npos) << rows[5];
  EXPECT_NE(rows[6].find("0080"), std::string::npos) << rows[6];
  text("fff0\n");
  EXPECT_EQ(goto_address(desk(), top), cmOK);
  EXPECT_EQ(top, 0xFFF0);
  text("300\n");
  goto_address(desk(), top);
  EXPECT_EQ(top, 0x0300);
  text("1");
  keys({kbEsc});
  goto_address(desk(), top);
  EXPECT_EQ(top, 0x0300);
}

}  // namespace
}  // namespace korvan_views_test
