// The screen cells of the desktop drawn through the kept clipping runs are
// those of the walk on every write: the same random program animated under
// tiled and overlapped windows, with windows moved, sized, brought to the
// front, hidden, closed, opened and zoomed, a menu with its shadow over
// them and the screen mode switched between steps.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "app_fixture.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/window.h"
#include "views/window_commands.h"

namespace korvan_app_test {
namespace {

constexpr uint16_t kWindows[] = {command::view_instruction, command::view_sfr_symbolic, command::view_stack,
                                 command::view_registers,   command::view_internal,     command::view_history};

std::vector<TWindow*> windows_of(TDeskTop& desk) {
  std::vector<TWindow*> out;
  for (TView* v : desk.views())
    if (auto* w = dynamic_cast<TWindow*>(v)) out.push_back(w);
  return out;
}

// One layout change, chosen at random.
void change_layout(TestApp& app, std::mt19937& rng) {
  TDeskTop& desk = *TProgram::deskTop;
  std::vector<TWindow*> ws = windows_of(desk);
  auto pick = [&]() { return ws[std::uniform_int_distribution<size_t>(0, ws.size() - 1)(rng)]; };
  auto coord = [&](int n) { return std::uniform_int_distribution<int>(-3, n)(rng); };
  const int what = std::uniform_int_distribution<int>(0, ws.empty() ? 1 : 8)(rng);
  switch (what) {
    case 0: desk.tile(desk.getExtent()); break;
    case 1: app.dispatch_command(kWindows[std::uniform_int_distribution<size_t>(0, 5)(rng)]); break;
    case 2: pick()->locate(TRect(coord(70), coord(40), coord(80) + 12, coord(48) + 6)); break;
    case 3: pick()->select(); break;
    case 4: {
      TWindow* w = pick();
      w->hide();
      w->show();
      break;
    }
    case 5: TView::destroy(pick()); break;
    case 6: message(pick(), evCommand, cmZoom, nullptr); break;
    case 7: desk.cascade(desk.getExtent()); break;
    case 8: app.toggle_video_mode(); break;
  }
}

// The screen after every step of the animation, with or without the kept
// runs.
std::vector<std::vector<TScreenCell>> animate(bool cached, bool tiled) {
  TView::cachedClipping = cached;
  Platform platform(80, 50);
  chip_type chip;
  chip.reset();
  std::mt19937 rng(26);
  for (int a = 0; a < 0x10000; ++a) chip.code.data[a] = static_cast<uint8_t>(rng());
  auto app = std::make_unique<TestApp>(platform, chip);
  app->toggle_video_mode();  // all 50 rows
  for (uint16_t c : kWindows) app->dispatch_command(c);
  if (tiled) TProgram::deskTop->tile(TProgram::deskTop->getExtent());
  app->redraw();
  std::vector<std::vector<TScreenCell>> screens;
  auto keep = [&]() {
    const TScreenBuffer& s = app->screen();
    screens.emplace_back(s.row(0), s.row(0) + size_t(s.width()) * size_t(s.height()));
  };
  for (int step = 0; step < 400; ++step) {
    app->step_once();
    app->ui_redraw_desktop();
    keep();
    if (step % 25 == 24) {
      change_layout(*app, rng);
      keep();
    }
    if (step == 200) {
      // A menu box drawn over the windows, its shadow darkening them; the
      // screen is kept while it is open.
      app->onStarved = keep;
      platform.screen.pushKey(kbAltV);
      app->pump();
      if (app->starved == 0) ADD_FAILURE() << "the menu did not open";
      app->onStarved = nullptr;
      keep();
    }
  }
  app.reset();
  TView::cachedClipping = true;
  return screens;
}

class ClipCache : public ::testing::TestWithParam<bool> {};

TEST_P(ClipCache, SameCellsAsTheWalk) {
  const auto walked = animate(false, GetParam());
  const auto kept = animate(true, GetParam());
  ASSERT_EQ(walked.size(), kept.size());
  for (size_t i = 0; i < walked.size(); ++i) {
    ASSERT_EQ(walked[i].size(), kept[i].size()) << "screen " << i;
    for (size_t c = 0; c < walked[i].size(); ++c)
      ASSERT_TRUE(walked[i][c] == kept[i][c]) << "screen " << i << " cell " << c;
  }
}

INSTANTIATE_TEST_SUITE_P(Desktops, ClipCache, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Tiled" : "Overlapped"; });

}  // namespace
}  // namespace korvan_app_test
