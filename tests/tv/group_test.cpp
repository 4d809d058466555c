/*
 * Drives groups of views through insertion, focus, event routing, modal loops, deferred
 * destruction and border drawing, and checks the state or screen each leaves. Tests of order and
 * routing use a bare TGroup and hand events straight to it. Those with a modal loop build an
 * AppFixture, queue keys on its screen and then call execView, which blocks until a key handler
 * calls endModal with a command the view accepts. Probes in one test write their tags to a shared
 * string, so its letters give the order in which views saw a key.
 */
#include "tv/group.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/tv/app_fixture.h"
#include "tv/window.h"

namespace tv {
namespace {

using test::AppFixture;

// Notes the keys it sees; Enter ends its modal loop with cmOK, Esc with
// cmCancel.
class TProbe : public TGroup {
 public:
  TProbe(const TRect& r, std::string& log, char tag) : TGroup(r), log_(log), tag_(tag) {}
  void handleEvent(TEvent& event) override {
    // The group's own handling goes first. An event consumed there has become evNothing, so the
    // probe neither logs it nor acts on it.
    TGroup::handleEvent(event);
    if (event.what == evKeyDown) {
      log_ += tag_;
      if (event.keyDown.keyCode == kbEnter) {
        endModal(cmOK);
        clearEvent(event);
      } else if (event.keyDown.keyCode == kbEsc) {
        endModal(cmCancel);
        clearEvent(event);
      } else if (consume) {
        clearEvent(event);
      }
    }
  }
  // When set, other keys are consumed too, which stops them from reaching views later in the
  // routing order.
  bool consume = false;

 private:
  // Held by reference so that several probes can append to one string; it must outlive the last
  // key a probe handles.
  std::string& log_;
  char tag_;
};

TEST(GroupOrder, InsertPutsInFrontAndRemoveReleases) {
  TGroup g(TRect(0, 0, 10, 10));
  auto* a = new TView(TRect(0, 0, 1, 1));
  auto* b = new TView(TRect(0, 0, 1, 1));
  auto* c = new TView(TRect(0, 0, 1, 1));
  g.insert(a);
  g.insert(b);
  // Puts c directly in front of a. With b inserted after a, the order from front to back is b, c,
  // a.
  g.insertBefore(c, a);
  ASSERT_EQ(g.views().size(), 3u);
  EXPECT_EQ(g.views()[0], b);
  EXPECT_EQ(g.views()[1], c);
  EXPECT_EQ(g.views()[2], a);
  EXPECT_EQ(b->nextView(), c);
  EXPECT_EQ(c->prevView(), b);
  g.remove(c);
  EXPECT_EQ(c->owner, nullptr);
  EXPECT_EQ(g.indexOf(c), -1);
  // Once removed, c no longer belongs to the group, so the test has to delete it.
  delete c;
  a->makeFirst();
  EXPECT_EQ(g.first(), a);
}

TEST(GroupFocus, TabOrderIsInsertionOrderAndSkipsWhatCannotBeSelected) {
  std::string log;
  TGroup g(TRect(0, 0, 10, 10));
  // This group has no owner to pass the focus down, so its state is set by hand before the
  // sfFocused checks at the end.
  g.setState(sfSelected | sfFocused, true);
  auto* a = new TProbe(TRect(0, 0, 1, 1), log, 'a');
  auto* b = new TProbe(TRect(0, 1, 1, 2), log, 'b');
  auto* off = new TProbe(TRect(0, 2, 1, 3), log, 'x');
  auto* c = new TProbe(TRect(0, 3, 1, 4), log, 'c');
  g.insert(a);
  g.insert(b);
  g.insert(off);
  g.insert(c);
  off->setState(sfDisabled, true);
  EXPECT_EQ(g.current, c);  // the front-most selectable one
  // From c, the last inserted, forward wraps round to a, the first. Two more steps give b and then
  // c, passing over off; the backward step passes over it again and lands on b.
  g.selectNext(false);
  EXPECT_EQ(g.current, a);
  g.selectNext(false);
  EXPECT_EQ(g.current, b);
  g.selectNext(false);
  EXPECT_EQ(g.current, c);  // the disabled one is skipped
  g.selectNext(true);
  EXPECT_EQ(g.current, b);
  EXPECT_TRUE(b->getState(sfFocused));
  EXPECT_FALSE(c->getState(sfFocused));
}

TEST(GroupEvents, KeysGoToPreProcessThenTheCurrentViewThenPostProcess) {
  std::string log;
  TGroup g(TRect(0, 0, 10, 10));
  auto* pre = new TProbe(TRect(0, 0, 1, 1), log, 'p');
  auto* cur = new TProbe(TRect(0, 1, 1, 2), log, 'c');
  auto* post = new TProbe(TRect(0, 2, 1, 3), log, 'o');
  auto* other = new TProbe(TRect(0, 3, 1, 4), log, 'x');
  // Without ofSelectable neither this view nor post can become current, so a key reaches them
  // through their process options alone. The view other keeps the bit but is not current, which is
  // why no 'x' is expected.
  pre->options = uint16_t((pre->options & ~ofSelectable) | ofPreProcess);
  post->options = uint16_t((post->options & ~ofSelectable) | ofPostProcess);
  g.insert(pre);
  g.insert(other);
  g.insert(post);
  g.insert(cur);
  cur->select();
  TEvent e;
  e.what = evKeyDown;
  e.keyDown.keyCode = kbF2;
  g.handleEvent(e);
  EXPECT_EQ(log, "pco");
  log.clear();
  cur->consume = true;  // a handled event becomes evNothing and goes no further
  // The event can be sent again because no probe consumed it the first time: it is still
  // evKeyDown.
  g.handleEvent(e);
  EXPECT_EQ(log, "pc");
  EXPECT_EQ(e.what, evNothing);
}

TEST(GroupEvents, DisabledViewsGetNoKeysAndBroadcastsReachEveryView) {
  std::string log;
  TGroup g(TRect(0, 0, 10, 10));
  auto* a = new TProbe(TRect(0, 0, 1, 1), log, 'a');
  g.insert(a);
  a->select();
  // Disabled after it was selected, so the test covers a view that had already been chosen to
  // receive keys.
  a->setState(sfDisabled, true);
  TEvent e;
  e.what = evKeyDown;
  e.keyDown.keyCode = kbF2;
  g.handleEvent(e);
  EXPECT_EQ(log, "");

  // A broadcast answered by a view comes back as message()'s result.
  class TAnswer : public TView {
   public:
    explicit TAnswer(const TRect& r) : TView(r) { eventMask |= evBroadcast; }
    void handleEvent(TEvent& event) override {
      if (event.what == evBroadcast && event.message.command == 300) clearEvent(event);
    }
  };
  auto* answer = new TAnswer(TRect(0, 0, 1, 1));
  // This view would answer 300 as well. Getting the other one back shows that the broadcast ran
  // from back to front and that the first answer counts.
  g.insert(new TAnswer(TRect(0, 0, 1, 1)));
  g.insertBefore(answer, nullptr);  // at the back, reached first
  EXPECT_EQ(message(&g, evBroadcast, 300, nullptr), answer);
  // No view clears command 301, so the result is null.
  EXPECT_EQ(message(&g, evBroadcast, 301, nullptr), nullptr);
}

TEST(GroupModal, ExecViewEndsWithTheCommandGivenToEndModal) {
  struct Case {
    TKeyCode key;
    uint16_t result;
  };
  for (const Case c : {Case{kbEnter, cmOK}, Case{kbEsc, cmCancel}}) {
    AppFixture f;
    std::string log;
    auto* probe = new TProbe(TRect(0, 0, 5, 1), log, 'k');
    // Both keys are queued before the loop starts. F3 is logged but ends nothing; the second key
    // is logged and ends the loop, hence "kk".
    f.screen.pushKey(kbF3);
    f.screen.pushKey(c.key);
    const uint16_t result = TProgram::deskTop->execView(probe);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(log, "kk");
    EXPECT_EQ(probe->owner, nullptr);  // it was inserted for the loop only
    EXPECT_FALSE(probe->getState(sfModal));
    delete probe;
  }
}

TEST(GroupModal, IdleRunsInsideAModalLoop) {
  AppFixture f;
  std::string log;
  auto* probe = new TProbe(TRect(0, 0, 5, 1), log, 'k');
  f.app.onIdle = [&] {
    // No key is queued beforehand, so the Enter that ends the loop can come only from here. If
    // idling stopped inside modal loops, execView would not return.
    if (f.app.idleCalls == 5) f.screen.pushKey(kbEnter);
  };
  EXPECT_EQ(TProgram::deskTop->execView(probe), cmOK);
  EXPECT_GE(f.app.idleCalls, 5);
  delete probe;
}

TEST(GroupModal, TheLoopGoesOnWhileTheEndingCommandIsNotValid) {
  AppFixture f;
  class TPicky : public TGroup {
   public:
    TPicky() : TGroup(TRect(0, 0, 5, 5)) {}
    // Counts requests for cmOK alone, since the || stops early for other commands and accepts
    // them. The first cmOK makes asked 1 and is refused; the second makes it 2 and passes.
    bool valid(uint16_t command) override { return command != cmOK || ++asked > 1; }
    void handleEvent(TEvent& event) override {
      TGroup::handleEvent(event);
      if (event.what == evKeyDown) {
        endModal(event.keyDown.keyCode == kbEnter ? cmOK : cmCancel);
        clearEvent(event);
      }
    }
    int asked = 0;
  };
  // Can live on the stack because execView takes the view out of the desktop again before it
  // returns.
  TPicky dlg;
  f.screen.pushKey(kbEnter);  // refused once
  f.screen.pushKey(kbEnter);
  EXPECT_EQ(TProgram::deskTop->execView(&dlg), cmOK);
  EXPECT_EQ(dlg.asked, 2);
}

TEST(GroupModal, CurrentViewComesBackAfterTheModalLoop) {
  AppFixture f;
  auto* w = new TWindow(TRect(0, 0, 20, 8), "W", 1);
  TProgram::deskTop->insert(w);
  ASSERT_EQ(TProgram::deskTop->current, w);
  std::string log;
  TProbe probe(TRect(0, 0, 5, 1), log, 'k');
  f.screen.pushKey(kbEnter);
  // While it runs, the probe is the desktop's modal view; afterwards both the current pointer and
  // the window's selected state must be restored.
  TProgram::deskTop->execView(&probe);
  EXPECT_EQ(TProgram::deskTop->current, w);
  EXPECT_TRUE(w->getState(sfSelected));
}

TEST(GroupHelp, TheHelpContextIsTheFocusedViewsOrElseTheOwners) {
  TGroup g(TRect(0, 0, 10, 10));
  g.helpCtx = 17;
  std::string log;
  auto* a = new TProbe(TRect(0, 0, 1, 1), log, 'a');
  g.insert(a);
  a->select();
  EXPECT_EQ(g.getHelpCtx(), 17);
  a->helpCtx = 33;
  EXPECT_EQ(g.getHelpCtx(), 33);
  // Dragging outranks the view's own context, which is still 33.
  a->setState(sfDragging, true);
  EXPECT_EQ(g.getHelpCtx(), hcDragging);
}

TEST(GroupDestroy, AViewMayDestroyItselfAndGoOnUntilTheLoopComesRound) {
  AppFixture f;
  struct Record {
    bool gone = false;
    // Starts as true so that the check below fails if the handler never gets past its inner loop.
    bool goneInside = true;
    int handled = 0;
  } rec;
  // Destroys itself on a key, then still runs a modal loop of its own and
  // looks at itself afterwards.
  class TSelfDestruct : public TView {
   public:
    TSelfDestruct(const TRect& r, Record& rec) : TView(r), rec_(rec) { options |= ofSelectable; }
    ~TSelfDestruct() override { rec_.gone = true; }
    void handleEvent(TEvent& event) override {
      if (event.what == evKeyDown && event.keyDown.keyCode == kbF2) {
        clearEvent(event);
        // Merely schedules the deletion. The code below still uses rec_, a member of this object,
        // so deleting at once would leave it reading freed memory.
        destroy(this);
        std::string log;
        TProbe inner(TRect(0, 0, 1, 1), log, 'i');
        TProgram::deskTop->execView(&inner);  // ended by the Enter below
        rec_.goneInside = rec_.gone;
        ++rec_.handled;
      }
    }
    Record& rec_;
  };
  auto* v = new TSelfDestruct(TRect(0, 0, 3, 1), rec);
  TProgram::deskTop->insert(v);
  v->select();
  f.screen.pushKey(kbF2);
  f.screen.pushKey(kbEnter);
  f.app.onIdle = [&] {
    // Waits until the handler has finished, then posts cmQuit to end run(). Setting idleCalls to
    // 1000 makes the condition false, so the command is not posted a second time.
    if (rec.handled == 1 && f.app.idleCalls < 1000) {
      f.app.putEvent({evCommand, {}, {}, {cmQuit, nullptr}});
      f.app.idleCalls = 1000;
    }
  };
  f.app.run();
  EXPECT_EQ(TProgram::deskTop->indexOf(v), -1);
  EXPECT_EQ(rec.handled, 1);
  EXPECT_FALSE(rec.goneInside);  // the inner loop left it alone
  EXPECT_TRUE(rec.gone);  // the program's loop deleted it
}

TEST(GroupDestroy, OutsideAnyModalLoopTheNextEventFetchDeletes) {
  AppFixture f;
  bool gone = false;
  class TGone : public TView {
   public:
    TGone(bool& g) : TView(TRect(0, 0, 1, 1)), gone_(g) {}
    ~TGone() override { gone_ = true; }
    bool& gone_;
  };
  auto* v = new TGone(gone);
  TProgram::deskTop->insert(v);
  TView::destroy(v);
  EXPECT_FALSE(gone);
  // One step fetches an event, and that fetch carries out the pending deletion.
  f.step();
  EXPECT_TRUE(gone);
}

// A view that fills itself with its letter.
class TLetters : public TView {
 public:
  TLetters(const TRect& r, char c) : TView(r), c_(c) {}
  void draw() override {
    TDrawBuffer b;
    // One row of letters is enough: writeLine repeats the buffer over size.y rows.
    b.moveChar(0, uint8_t(c_), 0x07, size.x);
    writeLine(0, 0, size.x, size.y, b);
  }

 private:
  char c_;
};

TEST(FramedViews, TheOwnerDrawsASingleLineBorderOutsideTheView) {
  AppFixture f(40, 12);
  auto* w = new TWindow(TRect(0, 0, 30, 10), "W", 0);
  // Six columns by two rows, so the border takes window columns 2 to 9 and rows 1 to 4. The
  // desktop starts on screen row 1, which puts the border on screen rows 2 to 5.
  auto* framed = new TLetters(TRect(3, 2, 9, 4), 'a');
  framed->options |= ofFramed;
  w->insert(framed);
  w->insert(new TLetters(TRect(8, 1, 10, 2), 'b'));  // in front, over the border
  TProgram::deskTop->insert(w);
  f.show();
  // The first cells of a screen row, as many as expected has.
  auto start = [&](int y, const std::string& expected) { return f.row(y).substr(0, expected.size()); };
  // The window's interior is blank: row 1 of the screen is the frame.
  EXPECT_EQ(start(2, "║ ┌─────bb   "), "║ ┌─────bb   ");
  EXPECT_EQ(start(3, "║ │aaaaaa│   "), "║ │aaaaaa│   ");
  EXPECT_EQ(start(4, "║ │aaaaaa│   "), "║ │aaaaaa│   ");
  EXPECT_EQ(start(5, "║ └──────┘   "), "║ └──────┘   ");
  // In the window's passive frame colour.
  EXPECT_EQ(f.screen.attrAt(2, 3), w->mapColor(1));

  // Moved, the border goes with it; hidden, it goes.
  framed->moveTo(4, 5);
  f.app.flushScreen();
  // At (4, 5) the border starts at window column 3, row 4, which is screen row 5. Screen row 3
  // held letters before the move and must be blank now.
  EXPECT_EQ(start(3, "║            "), "║            ");
  EXPECT_EQ(start(5, "║  ┌──────┐  "), "║  ┌──────┐  ");
  EXPECT_EQ(start(6, "║  │aaaaaa│  "), "║  │aaaaaa│  ");
  framed->hide();
  f.app.flushScreen();
  EXPECT_EQ(start(5, "║            "), "║            ");
  framed->show();
  f.app.flushScreen();
  EXPECT_EQ(start(5, "║  ┌──────┐  "), "║  ┌──────┐  ");

  // The frame redraws alone when the window turns passive or active; the
  // interior it paints must not take the border with it.
  w->setState(sfActive, false);
  w->setState(sfActive, true);
  f.app.flushScreen();
  EXPECT_EQ(start(5, "║  ┌──────┐  "), "║  ┌──────┐  ");
}

TEST(FramedViews, AViewFarOutsideItsOwnerGetsTheVisiblePartOfItsBorder) {
  AppFixture f(40, 12);
  auto* w = new TWindow(TRect(0, 0, 30, 10), "W", 0);
  // The view is 3020 columns by 4998 rows. Of its border, the window can show the top on window
  // row 1 and the right side at column 20.
  auto* framed = new TView(TRect(-3000, 2, 20, 5000));
  framed->options |= ofFramed;
  w->insert(framed);
  TProgram::deskTop->insert(w);
  f.show();
  // The top row from the window's frame up to the corner; the sides are
  // clipped to the window.
  EXPECT_EQ(f.row(2).substr(0, 21 * 3), "║───────────────────┐");
  EXPECT_EQ(f.screen.charAt(20, 3), 0xB3);
  // Screen row 9 is window row 8, the last one above the window's bottom frame, so the side must
  // run all the way down.
  EXPECT_EQ(f.screen.charAt(20, 9), 0xB3);
}

}  // namespace
}  // namespace tv
