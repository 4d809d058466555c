// Command numbers the application and the framework agree on.
// Framework-internal commands (broadcasts and the like) live in 50..99.
#pragma once

#include <cstdint>

namespace tv {

enum : uint16_t {
  cmValid = 0,
  cmQuit = 1,
  cmError = 2,
  cmMenu = 3,
  cmClose = 4,
  cmZoom = 5,
  cmResize = 6,
  cmNext = 7,
  cmPrev = 8,
  cmHelp = 9,
  cmOK = 10,
  cmCancel = 11,
  cmYes = 12,
  cmNo = 13,
  cmDefault = 14,
  cmTile = 25,
  cmCascade = 26,
  // The file and directory dialogs.
  cmFileOpen = 1001,
  cmFileReplace = 1002,
  cmFileClear = 1003,
  cmFileInit = 1004,
  cmChangeDir = 1005,
  cmRevert = 1006,
};

}  // namespace tv
