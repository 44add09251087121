// The letter hint, the letter-count hint, the restore of bought letters and the hint menu.
#include <gtest/gtest.h>

#include "HintsWorld.h"
#include "puzzle/Hints.h"

using hints::World;
using Letters = std::vector<std::string>;

// Each case sets the wallet, presses one hint once and checks both edges of its price: 45 coins
// buy a letter and leave 0, while 44 buy nothing and stay 44. For the letter counts the pair is
// 120 and 119. Pressed from the guide, both hints are given with an empty wallet.
TEST(Hints, PricesAgainstTheWallet) {
  enum Hint { Letter, Count };
  struct Case {
    const char* name;
    Hint hint;
    int coins;
    bool guide;  // pressed from the in-level guide: free
    bool given;
    int left;
  } cases[] = {
      {"letter, 45 coins", Letter, 45, false, true, 0},
      {"letter, 44 coins", Letter, 44, false, false, 44},
      {"letter in the guide, no coins", Letter, 0, true, true, 0},
      {"counts, 120 coins", Count, 120, false, true, 0},
      {"counts, 119 coins", Count, 119, false, false, 119},
      {"counts in the guide, no coins", Count, 0, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hints::Data d;
    World w(d);
    RbtnsHmCk* guide = w.managers->add<RbtnsHmCk>();
    eng::GameObject* overlay = w.screen->addChild("Overlay");
    overlay->setActive(c.guide);
    guide->RHelpPanel = overlay;
    w.start(3);
    guide->RHelpShow = c.guide;  // the overlay opens after the level start
    w.coins(c.coins);
    // The result is dropped on purpose: clips from the level start must not turn up in the exact
    // list expected after the press.
    w.sounds();

    if (c.hint == Letter) {
      w.letterHint();
      // The click sounds for a refused press too, so this does not depend on the case.
      EXPECT_EQ(w.sounds(), Letters{"help_click"});
      EXPECT_EQ(w.rowLetters(0), c.given ? Letters{"ب"} : Letters{});
      // A refused press must leave no entry at all, not even a zero, hence has() rather than a
      // value.
      EXPECT_EQ(Prefs::has(keys::BuyChar, 3), c.given);
      EXPECT_EQ(Prefs::get(keys::ShowedRH), c.guide);
    } else {
      w.countHint();
      EXPECT_EQ(Prefs::get(keys::ShowNumberChar, 3), c.given);
      EXPECT_EQ(w.count("ک"), c.given ? "1" : "hidden");
      EXPECT_EQ(SoundSet::instance->BtnHelp1->interactable, !c.given) << "once a level";
    }
    EXPECT_EQ(w.toast(), c.given ? "" : Hints::kNotEnoughCoins);
    // The wallet and the stored amount are checked separately, so a charge made in only one of
    // them fails here.
    EXPECT_EQ(w.wallet().Coins(), c.left);
    EXPECT_EQ(Prefs::get(keys::Coin), c.left);
  }
}

// Rows 0 and 1 are solved first, so all four letters go to "کتاب". At 45 coins each, three letters
// take 200 down to 65 and the fourth leaves 20.
TEST(Hints, ALetterCompletingTheLastRowWinsTheLevel10msLater) {
  hints::Data d;
  World w(d);
  w.start(3);
  w.judge("بت");
  w.judge("تاب");
  w.coins(200);
  for (int i = 0; i < 3; ++i) w.letterHint();
  EXPECT_EQ(w.rowLetters(2), (Letters{"ک", "ت", "ا"}));
  EXPECT_EQ(Prefs::get(keys::BuyChar, 3), 3);
  EXPECT_FALSE(w.gm->Array_Gm[2]);

  w.letterHint();
  EXPECT_EQ(w.rowLetters(2), (Letters{"ک", "ت", "ا", "ب"}));
  EXPECT_TRUE(w.gm->Array_Gm[2]);
  // The count belongs to the row being hinted, so completing that row puts it back to 0.
  EXPECT_EQ(Prefs::get(keys::BuyChar, 3), 0);
  EXPECT_EQ(Prefs::get(keys::Javabha, 3), "بت,تاب,کتاب");
  EXPECT_EQ(w.wallet().Coins(), 20);
  // 5 ms is still short of the delay, and 5 + 6 = 11 ms is past it. The solved row and the stored
  // answers are already final before Win is set.
  w.step(0.005f);
  EXPECT_FALSE(w.gm->Win);
  w.step(0.006f);
  EXPECT_TRUE(w.gm->Win);

  // A won level takes neither hint, nor their coins.
  w.coins(500);
  // Emptied here so that the list read at the end covers both presses. It may hold only the win
  // sound, without the help_click that a press refused for lack of coins still makes.
  w.sounds();
  w.letterHint();
  w.run(0.6f);  // the win destroys the keys
  w.countHint();
  EXPECT_EQ(w.wallet().Coins(), 500);
  EXPECT_FALSE(Prefs::has(keys::ShowNumberChar, 3));
  EXPECT_EQ(w.sounds(), Letters{"win_sound"});
  EXPECT_EQ(w.toast(), "");
}

TEST(Hints, BoughtLettersSurviveLeavingAndReopeningTheLevel) {
  hints::Data d;
  World w(d);
  w.start(3);
  w.judge("بت");
  w.judge("تاب");
  w.coins(500);
  for (int i = 0; i < 3; ++i) w.letterHint();

  // Hiding the screen and starting level 3 again stands for leaving and reopening. The next
  // purchase must carry on at the fourth letter, not begin the row again.
  w.screen->setActive(false);
  w.start(3);
  EXPECT_TRUE(w.gm->Array_Gm[0] && w.gm->Array_Gm[1]);
  EXPECT_EQ(w.rowLetters(2), (Letters{"ک", "ت", "ا"}));
  w.letterHint();
  EXPECT_EQ(w.rowLetters(2), (Letters{"ک", "ت", "ا", "ب"}));
  // The fourth letter sits in the fourth cell.
  eng::GameObject* box = w.gm->Array_GmMaker[2]->child(0);
  // The letter just shown is the box's last child, while child 3 is the fourth cell, so equal x
  // means the restored letters were counted when placing it.
  EXPECT_FLOAT_EQ(box->child(box->childCount() - 1)->localPosition().x, box->child(3)->localPosition().x);
  EXPECT_TRUE(w.gm->Array_Gm[2]);
}

// One letter is bought and its row is then solved by hand. Were the count left at 1, the next
// purchase could be taken for the second letter of "تاب" instead of its first.
TEST(Hints, ARowSolvedByDraggingSendsTheNextLetterToTheNextRow) {
  hints::Data d;
  World w(d);
  w.start(3);
  w.coins(500);
  w.letterHint();
  EXPECT_EQ(w.rowLetters(0), Letters{"ب"});
  w.judge("بت");
  EXPECT_EQ(Prefs::get(keys::BuyChar, 3), 0);
  w.letterHint();
  EXPECT_EQ(w.rowLetters(1), Letters{"ت"});
  EXPECT_EQ(Prefs::get(keys::BuyChar, 3), 1);
}

// Letters go to the first unsolved row: dragging another row keeps the hinted row's letters,
// dragging the hinted row itself sends the next letters on to the next unsolved row.
TEST(Hints, HintedRowFollowsTheRowsSolvedByDragging) {
  hints::Data d;
  World w(d);
  w.start(8);  // rows سیب, یاس, بیا, ابی, ...
  w.coins(500);
  ASSERT_TRUE(w.drag("سیب"));
  w.letterHint();
  EXPECT_EQ(w.rowLetters(1), Letters{"ی"});
  ASSERT_TRUE(w.drag("بیا"));  // not the hinted row
  // Solving row 2 leaves the count alone, because the bought letter stands in row 1.
  EXPECT_EQ(Prefs::get(keys::BuyChar, 8), 1);
  w.letterHint();
  EXPECT_EQ(w.rowLetters(1), (Letters{"ی", "ا"}));
  EXPECT_EQ(Prefs::get(keys::BuyChar, 8), 2);

  ASSERT_TRUE(w.drag("یاس"));
  EXPECT_EQ(Prefs::get(keys::BuyChar, 8), 0);
  w.letterHint();
  w.letterHint();
  // Row 2 was dragged earlier, so the letters skip from row 1 to row 3.
  EXPECT_EQ(w.rowLetters(3), (Letters{"آ", "ب"}));  // shown as the word is shown
  EXPECT_EQ(Prefs::get(keys::BuyChar, 8), 2);
  EXPECT_EQ(w.wallet().Coins(), 500 - 4 * Hints::kLetterPrice);
}

// Each key counts its letter over the unsolved rows: "ت" is in "بت", "تاب" and "کتاب", so 3, while
// "ک" is only in the last, so 1.
TEST(Hints, LetterCountsOnTheKeys) {
  hints::Data d;
  World w(d);
  w.start(3);
  w.coins(120);
  w.countHint();
  for (auto [letter, n] : {std::pair{"ک", "1"}, {"ت", "3"}, {"ا", "2"}, {"ب", "3"}}) EXPECT_EQ(w.count(letter), n);

  // Solving "کتاب" takes one from each of its letters. "ک" falls to 0, so its number is hidden,
  // its key stops responding and the wheel keeps three letters.
  w.judge("کتاب");
  for (auto [letter, n] : {std::pair{"ک", "hidden"}, {"ت", "2"}, {"ا", "1"}, {"ب", "2"}})
    EXPECT_EQ(w.count(letter), n) << letter;
  EXPECT_FALSE(w.key("ک")->get<eng::Button>()->interactable);
  EXPECT_EQ(GetAllWord::Decode(TextPreview::instance->word).size(), 3u) << "ک left the wheel";
  EXPECT_EQ(LineDrawer::instance->letterPositions.size(), 3u);

  // Left and reopened: the counts come back with the keys, and the button stays off.
  w.screen->setActive(false);
  // The purchase used up all 120 coins, so these counts must come from the stored hint, less the
  // word already solved.
  w.start(3);
  for (auto [letter, n] : {std::pair{"ک", "hidden"}, {"ت", "2"}, {"ا", "1"}, {"ب", "2"}})
    EXPECT_EQ(w.count(letter), n) << letter;
  EXPECT_FALSE(SoundSet::instance->BtnHelp1->interactable);
  EXPECT_EQ(GetAllWord::Decode(TextPreview::instance->word).size(), 3u);
}

TEST(HintMenu, ItemsFlyOutOfTheMainButtonAndBackBeforeOtherPanels) {
  hints::Data d;
  World w(d);
  w.start(3);
  SettingMenu& m = *w.menu();
  ASSERT_EQ(m.itemsCount, 3);  // letter, letter count, word suggestion
  eng::GameObject* main = w.at("HelpMenu/MainButton");
  // Later siblings are drawn on top, so index 3 puts the button after its three items.
  EXPECT_EQ(main->siblingIndex(), 3) << "drawn over the items";
  auto near = [](eng::Vec3 p, eng::Vec2 q) { return std::abs(p.x - q.x) < 1e-3f && std::abs(p.y - q.y) < 1e-3f; };
  for (SettingMenuItem* item : m.menuItems) {
    EXPECT_TRUE(near(item->trans->position(), m.mainButtonPosition));
    EXPECT_EQ(item->img->alpha(), 0);
  }

  main->get<eng::Button>()->onClick.invoke();
  EXPECT_TRUE(m.isExpanded);
  // Half a second lets the flight and the fade finish before exact positions and alphas are
  // compared.
  w.run(0.5f);
  for (std::size_t i = 0; i < m.menuItems.size(); ++i) {
    EXPECT_TRUE(near(m.menuItems[i]->trans->position(), m.itemsButtonPosition[i]));
    EXPECT_FLOAT_EQ(m.menuItems[i]->img->alpha(), 1);
  }
  EXPECT_FLOAT_EQ(main->find("Icon")->get<eng::Image>()->alpha(), 0);
  EXPECT_FLOAT_EQ(main->find("Icon1")->get<eng::Image>()->alpha(), 1);

  ChangeKeyboardPlace::instance->ChangeKeyboardPlaced(true);  // the shuffle collapses it
  EXPECT_FALSE(m.isExpanded);
  w.run(0.5f);
  for (SettingMenuItem* item : m.menuItems) {
    EXPECT_TRUE(near(item->trans->position(), m.mainButtonPosition));
    EXPECT_FLOAT_EQ(item->img->alpha(), 0);
  }
  EXPECT_FLOAT_EQ(main->find("Icon")->get<eng::Image>()->alpha(), 1);
  // Hiding must not act as a toggle, which would open the menu again here.
  w.gm->PanelHelpHide();
  EXPECT_FALSE(m.isExpanded) << "a collapsed menu stays collapsed";
}
