/*
 * Makes the view grow with its owner and sends its writes to the shared write_padded; writeRow
 * goes through the virtual writePadded, so overriding that changes both.
 */
#include "views/my_interior.h"

#include "views/my_scroller.h"

using namespace tv;

MyInterior::MyInterior(const TRect& bounds) : TView(bounds) { growMode = gfGrowHiX | gfGrowHiY; }

void MyInterior::writePadded(int x, int y, std::string_view text, int width, int height, uint8_t attr) {
  write_padded(*this, x, y, text, width, height, attr);
}

void MyInterior::writeRow(int x, int y, std::string_view text, uint8_t attr) {
  writePadded(x, y, text, size.x, 1, attr);
}
