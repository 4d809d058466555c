#include "tv/message_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/static_text.h"

namespace tv {

namespace {
constexpr int kBoxWidth = 40;
constexpr int kTextMargin = 3;  // cells between the frame and the text
constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;

struct ButtonKind {
  uint16_t flag;
  const char* title;
  uint16_t command;
};
// Table order is the order on screen, and the first button present becomes the default.
constexpr ButtonKind kButtons[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};
}  // namespace

std::string_view messageBoxTitle(uint16_t flags) {
  switch (flags & 0x0003) {
    case mfWarning: return "Warning";
    case mfError: return "Error";
    case mfInformation: return "Information";
    default: return "Confirm";
  }
}

TDialog* makeMessageBox(const TRect& bounds, std::string_view text, uint16_t flags) {
  int nButtons = 0;
  for (const ButtonKind& k : kButtons)
    if (flags & k.flag) ++nButtons;
  const int buttonsWidth = nButtons * kButtonWidth + std::max(0, nButtons - 1) * kButtonGap;

  const int maxWidth = std::max(kBoxWidth, bounds.width());
  // Three buttons take 3 * 10 + 2 * 2 = 34 cells, which with the margins is just 40. Four need 52,
  // if the bounds are that wide. maxWidth is at least kBoxWidth, as std::clamp requires.
  const int width = std::clamp(buttonsWidth + 2 * kTextMargin, kBoxWidth, maxWidth);
  const int textWidth = width - 2 * kTextMargin;
  // Every line centred.
  std::vector<std::string> lines = wrapText(text, textWidth);
  if (lines.empty()) lines.emplace_back();
  std::string centred;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) centred.push_back('\n');
    centred.push_back('\3');
    centred += lines[i];
  }
  const int textRows = int(lines.size());
  // Three text rows give height 9: text on rows 2 to 4, buttons on 6 and 7, frame on 0 and 8.
  const int height = std::min(std::max(7, textRows + 6), std::max(7, bounds.height()));

  TRect r(0, 0, width, height);
  r.move(bounds.a.x + (bounds.width() - width) / 2, bounds.a.y + (bounds.height() - height) / 2);
  auto* d = new TDialog(r, messageBoxTitle(flags));
  d->insert(new TStaticText(TRect(kTextMargin, 2, width - kTextMargin, height - 4), centred));

  int x = (width - buttonsWidth) / 2;
  TButton* deflt = nullptr;
  for (const ButtonKind& k : kButtons) {
    if (!(flags & k.flag)) continue;
    auto* b = new TButton(TRect(x, height - 3, x + kButtonWidth, height - 1), k.title, k.command,
                          deflt ? bfNormal : bfDefault);
    d->insert(b);
    if (!deflt) deflt = b;
    x += kButtonWidth + kButtonGap;
  }
  // Selected after all inserts, so that the default button ends up as the current one.
  if (deflt) deflt->select();
  return d;
}

uint16_t messageBox(std::string_view text, uint16_t flags) {
  TGroup* host =
      TProgram::deskTop ? static_cast<TGroup*>(TProgram::deskTop) : static_cast<TGroup*>(TProgram::application);
  if (!host || !TProgram::application) return cmCancel;
  TDialog* d = makeMessageBox(host->getExtent(), text, flags);
  return TProgram::application->executeDialog(d, nullptr);
}

}  // namespace tv
