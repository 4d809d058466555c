// File selection: what the dialogs' results do, and Config environment.
#include "tests/engine/engine_fixture.h"

using FileSelection = EngineTest;

// The dialog works on the scratch buffer: it starts from the current name, Cancel leaves it, OK
// replaces it and Clear empties it.
TEST_F(FileSelection, DialogResultFillsClearsOrKeepsTheBuffer) {
  copy_name(app.input_name, "old.inp");
  app.begin_selection(file_kind::input);
  EXPECT_STREQ(app.scratch_name, "old.inp");
  app.apply_file_dialog(command::cmCancel, "/x/new.inp");
  EXPECT_STREQ(app.scratch_name, "old.inp");
  app.apply_file_dialog(command::cmOK, "/x/new.inp");
  EXPECT_STREQ(app.scratch_name, "/x/new.inp");
  // The path passed along is ignored when the result is Clear.
  app.apply_file_dialog(command::cmFileClear, "/x/new.inp");
  EXPECT_STREQ(app.scratch_name, "");
}

TEST_F(FileSelection, SelectionsShowTheirMessages) {
  // Member pointers let one loop drive the three handlers, each with the field it sets.
  struct case_ {
    void (debugger_engine::*selected)(uint16_t);
    char (debugger_engine::*field)[kNameFieldSize];
    // Null where a choice gives no message, as for the HEX file; only the redraw is then expected.
    const char* chosen_message;
    const char* cleared_message;
  };
  const case_ cases[] = {
      {&debugger_engine::hex_file_selected, &debugger_engine::hex_name, nullptr,
       "error:Could not open file or no hex file"},
      {&debugger_engine::input_file_selected, &debugger_engine::input_name, "warning:new inputfile selected",
       "warning:inputfile cleared"},
      {&debugger_engine::log_file_selected, &debugger_engine::log_name, "warning:new outputfile selected",
       "warning:outputfile cleared"},
  };
  for (const auto& c : cases) {
    copy_name(app.*c.field, "kept");
    app.forget();
    copy_name(app.scratch_name, "chosen");
    (app.*c.selected)(command::cmOK);
    EXPECT_STREQ(app.*c.field, "chosen");
    std::vector<std::string> expected;
    if (c.chosen_message) expected.push_back(c.chosen_message);
    expected.push_back("redraw");
    EXPECT_EQ(app.calls, expected);

    app.forget();
    app.scratch_name[0] = '\0';
    (app.*c.selected)(command::cmOK);
    // OK with an empty buffer shows the cleared message but leaves the field's name in place.
    EXPECT_STREQ(app.*c.field, "chosen");
    EXPECT_EQ(app.calls, (std::vector<std::string>{c.cleared_message, "redraw"}));

    app.forget();
    // A different name waits in the buffer, so a Cancel that copied it anyway would be caught.
    copy_name(app.scratch_name, "other");
    (app.*c.selected)(command::cmCancel);
    EXPECT_STREQ(app.*c.field, "chosen");
    EXPECT_EQ(app.calls, (std::vector<std::string>{"redraw"}));
  }
}

TEST_F(FileSelection, ConfigEnvironmentFollowsTheCheckBoxes) {
  const std::string hex = temp_file(".hex");
  // One byte, 42, at address 0010.
  write(hex, ":0100100042AD\n");
  copy_name(app.hex_name, hex.c_str());
  copy_name(app.input_name, "events.inp");
  copy_name(app.log_name, "events.out");

  // Selecting alone loads nothing.
  EXPECT_EQ(chip.code.data[0x10], 0x00);

  // 05 sets bits 0 and 2: the HEX file is loaded and the output file is handed to the chip. Bit 1
  // is clear, so the chip's input file becomes empty.
  app.config_environment(debugger_engine::enable_disable_result(command::cmOK, 0x05));
  EXPECT_EQ(chip.code.data[0x10], 0x42);
  EXPECT_STREQ(chip.event_manager.input_event_file, "");
  EXPECT_STREQ(chip.event_manager.output_event_file, "events.out");
  // Only the chip's copy was emptied. The engine keeps the name, which is how the Cancel below can
  // hand it over again.
  EXPECT_STREQ(app.input_name, "events.inp");

  // Cancel performs all three actions.
  chip.code.data[0x10] = 0;
  // Cancel ignores the check boxes and returns a mask with all the low eight bits set.
  EXPECT_EQ(debugger_engine::enable_disable_result(command::cmCancel, 0x00), 0x00FF);
  app.config_environment(debugger_engine::enable_disable_result(command::cmCancel, 0x00));
  // The cell was zeroed just above, so 42 can only come from a second load.
  EXPECT_EQ(chip.code.data[0x10], 0x42);
  EXPECT_STREQ(chip.event_manager.input_event_file, "events.inp");
  EXPECT_STREQ(chip.event_manager.output_event_file, "events.out");

  // OK with no box ticked withdraws the output name that the Cancel had handed over.
  app.config_environment(debugger_engine::enable_disable_result(command::cmOK, 0x00));
  EXPECT_STREQ(chip.event_manager.output_event_file, "");
}
