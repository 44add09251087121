/*
 * These tests drive small scenes through build, setLive and step, then compare what happened with
 * an exact expected result. The Lifecycle tests attach Probe components, whose callbacks append
 * "id.event" to one shared log, so the order of registration, first frame, update, hiding and
 * destruction can be checked as a list. The Tree tests query the scene instead, by path, tag and
 * component type, before and after objects are marked, hidden or reordered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scene.h"

using namespace eng;

namespace {

// Shared by the whole program and filled by Probe in the Tree tests too, so a test must clear it
// before comparing.
std::vector<std::string> g_log;

struct Probe : Component {
  std::string id;
  explicit Probe(std::string i) : id(std::move(i)) {}
  void onRegister() override { g_log.push_back(id + ".register"); }
  void onFirstFrame() override { g_log.push_back(id + ".first"); }
  void update() override { g_log.push_back(id + ".update"); }
  void onShown() override { g_log.push_back(id + ".shown"); }
  void onHidden() override { g_log.push_back(id + ".hidden"); }
  void onDestroyed() override { g_log.push_back(id + ".destroyed"); }
};

// Shows the hidden panel from its first-frame set-up.
struct Opener : Probe {
  // Has to be set before the first step, because onFirstFrame uses it without a null check.
  GameObject* panel = nullptr;
  using Probe::Probe;
  void onFirstFrame() override {
    // Logs "a.first" before the panel is shown; the other way round, the panel's entries would
    // come ahead of it.
    Probe::onFirstFrame();
    panel->setActive(true);
  }
};

}  // namespace

TEST(Lifecycle, HiddenPanelRegistersWhenFirstShown) {
  g_log.clear();
  Scene s;
  GameObject* panel = nullptr;
  s.build([&] {
    GameObject* a = s.create("A");
    auto* opener = a->add<Opener>("a");
    panel = s.create("Panel");
    panel->add<Probe>("p");
    // Hidden while the scene is still being built, so p has no entry at all in the log checked
    // after setLive.
    panel->setActive(false);
    opener->panel = panel;
  });
  s.setLive();
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.register", "a.shown"}));
  g_log.clear();
  s.step(0.016f);
  // The panel shown during a set-up registers and sets up in the same phase, before updates.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.first", "p.register", "p.shown", "p.first", "a.update",
                                             "p.update"}));
  g_log.clear();
  // Hiding and showing again logs only p.hidden and p.shown; p.register and p.first do not come a
  // second time.
  panel->setActive(false);
  panel->setActive(true);
  s.step(0.016f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.hidden", "p.shown", "a.update", "p.update"}));
}

TEST(Lifecycle, RegistrationWaitsForTheWholeTemplate) {
  g_log.clear();
  Scene s;
  s.setLive();
  struct ReadsField : Component {
    int value = 0;
    int seen = -1;
    // The copy records when registration ran: seen stays -1 if it never did, is 0 if it ran inside
    // add, and 7 if it ran after the template had set the field.
    void onRegister() override { seen = value; }
  };
  ReadsField* r = nullptr;
  Template t = [&](GameObject* parent) {
    GameObject* o = parent->addChild("Made");
    r = o->add<ReadsField>();
    r->value = 7;  // set after add, as a builder does
    return o;
  };
  GameObject* made = s.instantiate(t, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(r->seen, 7);
}

TEST(Lifecycle, DestroyAtEndOfFrameAndHandlesKnow) {
  g_log.clear();
  Scene s;
  GameObject* o = nullptr;
  s.build([&] {
    o = s.create("Box");
    o->add<Probe>("b");
    o->addChild("Child")->add<Probe>("c");
  });
  s.setLive();
  s.step(0.016f);
  // Both handles are taken while the objects live; hc points into the child, to show that
  // destroying the parent ends handles to the whole subtree.
  Ref<GameObject> h = o->ref();
  Ref<Probe> hc = o->find("Child")->getRef<Probe>();
  o->destroy();
  EXPECT_TRUE(h.alive());  // still there until the frame ends
  EXPECT_EQ(s.findByName("Box"), o);
  g_log.clear();
  s.step(0.016f);
  EXPECT_FALSE(h.alive());
  EXPECT_FALSE(hc.alive());
  EXPECT_EQ(h.get(), nullptr);
  EXPECT_EQ(s.findByName("Box"), nullptr);
  // Marked objects still get a last update in this frame. Then the whole subtree is hidden before
  // any of it is destroyed, parent before child in each pass.
  EXPECT_EQ(g_log, (std::vector<std::string>{"b.update", "c.update", "b.hidden", "c.hidden", "b.destroyed",
                                             "c.destroyed"}));
}

// Objects marked for destruction stay in the tree until the frame's end; no look-up may hand
// them out meanwhile (a level started in that frame would take the old level's keys).
TEST(Tree, LookupsSkipObjectsMarkedForDestruction) {
  Scene s;
  GameObject *oldWheel, *newKey, *oldKey;
  s.build([&] {
    oldWheel = s.create("OldWheel");
    oldKey = oldWheel->addChild("OldKey");
    oldKey->tag = "Keys";
    oldKey->add<Probe>("old");
    GameObject* wheel = s.create("Wheel");
    newKey = wheel->addChild("NewKey");
    newKey->tag = "Keys";
    newKey->add<Probe>("new");
  });
  s.setLive();
  oldWheel->destroy();  // the subtree goes at the end of the frame
  // Only oldWheel carries the mark, so a look-up that tested just the object's own flag would
  // still return oldKey.
  EXPECT_FALSE(oldKey->destroyed());
  EXPECT_EQ(s.findAllWithTag("Keys"), std::vector<GameObject*>{newKey});
  EXPECT_EQ(s.findWithTag("Keys"), newKey);
  // Asking for hidden components as well must not bring back those under a marked parent.
  for (bool hidden : {false, true}) {
    ASSERT_NE(s.findComponent<Probe>(hidden), nullptr);
    EXPECT_EQ(s.findComponent<Probe>(hidden)->id, "new");
    ASSERT_EQ(s.findComponents<Probe>(hidden).size(), 1u);
    EXPECT_EQ(s.findComponents<Probe>(hidden)[0]->id, "new");
  }
  // Here the mark is on the tagged object itself, and no step has run, so both keys are now ruled
  // out.
  newKey->destroy();
  EXPECT_TRUE(s.findAllWithTag("Keys").empty());
  EXPECT_EQ(s.findWithTag("Keys"), nullptr);
}

TEST(Tree, LookupsAndOrder) {
  Scene s;
  GameObject *a, *b, *c;
  s.build([&] {
    GameObject* spin = s.create("Spin");
    a = spin->addChild("Slot1");
    a->addChild("Item")->tag = "Keys";
    b = spin->addChild("Slot2");
    b->tag = "Keys";
    c = spin->addChild("Slot3");
    c->tag = "Keys";
  });
  s.setLive();
  EXPECT_EQ(s.findByPath("Spin/Slot1/Item"), a->child(0));
  EXPECT_EQ(s.root()->find("Spin")->find("Slot1/Item"), a->child(0));
  EXPECT_EQ(s.root()->find("Spin/Nope"), nullptr);
  auto keys = s.findAllWithTag("Keys");
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0], a->child(0));
  // Slot1 moves behind Slot3 and takes its child along, so the tag order becomes Slot2, Slot3,
  // Item: results follow the tree, not the order of creation.
  a->setAsLastSibling();
  keys = s.findAllWithTag("Keys");
  EXPECT_EQ(keys[0], b);
  EXPECT_EQ(keys[2], a->child(0));
  c->setActive(false);  // hidden objects are not found by tag
  EXPECT_EQ(s.findAllWithTag("Keys").size(), 2u);
  EXPECT_FALSE(c->showing());
  a->setActive(false);
  // activeSelf is the object's own flag and stays true under a hidden parent, while showing also
  // depends on the parents.
  EXPECT_TRUE(a->child(0)->activeSelf());
  EXPECT_FALSE(a->child(0)->showing());
  EXPECT_EQ(a->siblingIndex(), 2);
}
