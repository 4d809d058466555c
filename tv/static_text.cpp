/*
 * Breaks a text into lines that fit the view and paints them row by row. draw() wraps what
 * getText() returns afresh on each call, so a changed text or size shows at the next draw with no
 * cached layout to refresh. The stream form holds the view fields, then the raw text.
 */
#include "tv/static_text.h"

namespace tv {

namespace {
const uint8_t cpStaticText[] = {6};
constexpr char kCentre = 3;
}  // namespace

std::vector<std::string> wrapText(std::string_view text, int width) {
  std::vector<std::string> lines;
  if (width <= 0) return lines;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view para = text.substr(pos, end - pos);
    std::string mark;
    if (!para.empty() && para[0] == kCentre) {
      mark.push_back(kCentre);
      para.remove_prefix(1);
    }
    do {
      std::string_view line = para;
      if (int(line.size()) > width) {
        // The search may land on column width itself, a blank just after a full line: at width 5,
        // "hello world" cuts at 5 and gives "hello" and "world". With no blank, or one only at 0,
        // the cut falls at width so that para always shrinks.
        size_t cut = line.rfind(' ', size_t(width));
        if (cut == std::string_view::npos || cut == 0) cut = size_t(width);
        line = para.substr(0, cut);
        para.remove_prefix(cut);
        while (!para.empty() && para[0] == ' ') para.remove_prefix(1);
      } else {
        para = {};
      }
      while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
      // Each wrapped piece gets the mark again, so the whole paragraph is centred.
      lines.push_back(mark + std::string(line));
    } while (!para.empty());
    if (end == text.size()) break;
    pos = end + 1;
  }
  return lines;
}

TStaticText::TStaticText(const TRect& bounds, std::string_view aText) : TView(bounds), text(aText) {}

TPalette TStaticText::getPalette() const { return TPalette(cpStaticText); }

void TStaticText::draw() {
  const uint8_t color = mapColor(1);
  const std::vector<std::string> lines = wrapText(getText(), size.x);
  TDrawBuffer b;
  for (int y = 0; y < size.y; ++y) {
    b.moveChar(0, ' ', color, size.x);
    if (y < int(lines.size())) {
      std::string_view line = lines[size_t(y)];
      int x = 0;
      if (!line.empty() && line[0] == kCentre) {
        line.remove_prefix(1);
        x = (size.x - int(line.size())) / 2;
        if (x < 0) x = 0;
      }
      b.moveStr(x, line.substr(0, size_t(size.x)), color);
    }
    writeBuf(0, y, size.x, 1, b);
  }
}

void TStaticText::write(opstream& os) const {
  TView::write(os);
  os.writeString(text);
}

void TStaticText::read(ipstream& is) {
  TView::read(is);
  text = is.readString();
}

TStreamable* TStaticText::build() { return new TStaticText(streamableInit); }

}  // namespace tv
