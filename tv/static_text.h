// TStaticText: text that wraps at word boundaries inside the view. A line
// that starts with the character 3 is centred; '\n' starts a new line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tv/view.h"

namespace tv {

// The text broken into lines of at most width cells: at blanks where it
// can, inside a word where it must; '\n' breaks; a line that starts with
// the character 3 keeps it (the mark for centring).
std::vector<std::string> wrapText(std::string_view text, int width);

class TStaticText : public TView {
 public:
  TStaticText(const TRect& bounds, std::string_view aText);
  explicit TStaticText(TStreamableInit i) : TView(i) {}

  void draw() override;
  TPalette getPalette() const override;  // 1: text
  virtual std::string getText() const { return text; }

  std::string text;

  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void read(ipstream& is) override;
  static TStreamable* build();
  static constexpr const char* name = "TStaticText";
};

}  // namespace tv
