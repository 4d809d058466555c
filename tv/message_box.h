// Message boxes: a small modal dialog with a centred, wrapped text and a
// row of buttons, titled by its kind. messageBox(text, mfError | mfOKButton)
// shows "Error" with an OK button and answers the command that closed it
// (cmOK, cmCancel, cmYes, cmNo; cmCancel also for Esc).
#pragma once

#include <cstdint>
#include <string_view>

#include "tv/geometry.h"

namespace tv {

class TDialog;

enum : uint16_t {
  mfWarning = 0x0000,
  mfError = 0x0001,
  mfInformation = 0x0002,
  mfConfirmation = 0x0003,

  mfYesButton = 0x0100,
  mfNoButton = 0x0200,
  mfOKButton = 0x0400,
  mfCancelButton = 0x0800,

  mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
  mfOKCancel = mfOKButton | mfCancelButton,
};

// "Warning", "Error", "Information" or "Confirm".
std::string_view messageBoxTitle(uint16_t flags);

// The dialog itself, centred in bounds (an owner's extent), for callers
// that run it their own way.
TDialog* makeMessageBox(const TRect& bounds, std::string_view text, uint16_t flags);

// Runs the box modally on the desktop (centred there) and answers the
// closing command; cmCancel when there is no program to run it in.
uint16_t messageBox(std::string_view text, uint16_t flags);

}  // namespace tv
