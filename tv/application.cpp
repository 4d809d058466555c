/*
 * Adds tiling and cascading of the desktop's windows to the program's event handling; both take
 * their area from getTileRect, so overriding that one method changes both.
 */
#include "tv/application.h"

namespace tv {

TApplication::TApplication(TPlatform platform) : TProgram(platform) {}

void TApplication::handleEvent(TEvent& event) {
  TProgram::handleEvent(event);
  // TProgram goes first; only what it leaves as a command is examined.
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmTile:
      tile();
      clearEvent(event);
      break;
    case cmCascade:
      cascade();
      clearEvent(event);
      break;
    default: break;
  }
}

void TApplication::suspend() { TProgram::suspend(); }
void TApplication::resume() { TProgram::resume(); }

TRect TApplication::getTileRect() { return deskTop ? deskTop->getExtent() : TRect(); }

void TApplication::tile() {
  if (deskTop) deskTop->tile(getTileRect());
}

void TApplication::cascade() {
  if (deskTop) deskTop->cascade(getTileRect());
}

}  // namespace tv
