/*
 * Checks the order in which components are woken, enabled, started, ticked and destroyed, and how
 * scene objects are placed below a parent. Probe adds its tag and the name of the callback to one
 * shared list, which the tests compare with the expected order. SetUp empties that list because it
 * outlives a test, and some tests empty it again after their preparations, so that only the
 * callbacks in question are left.
 */
#include <string>
#include <vector>

#include "../support/EngineFixture.h"
#include "platform/core/Component.h"

namespace {

std::vector<std::string> calls;

class Probe : public engine::Component {
 public:
  std::string tag;
  explicit Probe(std::string t = "p") : tag(std::move(t)) {}
  void Awake() override { calls.push_back(tag + ".Awake"); }
  void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
  void Start() override { calls.push_back(tag + ".Start"); }
  void Update() override { calls.push_back(tag + ".Update"); }
  void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

class Thrower : public engine::Component {
 public:
  int updates = 0;
  void Update() override {
    // Counted before the throw, so the number shows whether the component is still ticked after it
    // has failed.
    ++updates;
    throw std::runtime_error("boom in update");
  }
};

class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
  }
};

TEST_F(LifecycleTest, CreationActivationStartAndFrameTicksComeInOrder) {
  auto& o = Make("o");
  o.AddComponent<Probe>();
  // Awake and OnEnable run inside AddComponent. Start waits for the first frame and comes there
  // before Update.
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  Frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update"}));
}

TEST_F(LifecycleTest, StartRunsOnceAcrossReactivationAndNeverBeforeFirstActivation) {
  auto& o = Make("o");
  o.SetActive(false);
  o.AddComponent<Probe>();
  Frames(1);
  // On an inactive object Awake still runs at once, while the other callbacks wait for activation.
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake"}));
  o.SetActive(true);
  Frames(1);
  o.SetActive(false);
  o.SetActive(true);
  Frames(1);
  // The second activation repeats OnEnable but not Start.
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.OnDisable",
                                             "p.OnEnable", "p.Update"}));
}

TEST_F(LifecycleTest, ParentActivationReachesChildrenAndActiveNeedsEveryParent) {
  auto& parent = Make("parent");
  auto& child = Make("child", &parent);
  child.AddComponent<Probe>("c");
  auto& hidden = Make("hidden", &parent);
  hidden.SetActive(false);
  hidden.AddComponent<Probe>("h");
  calls.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  parent.SetActive(true);
  // The hidden object adds nothing, because its own flag keeps it inactive whatever its parent
  // does.
  EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
  EXPECT_FALSE(hidden.activeInHierarchy());
}

TEST_F(LifecycleTest, TemplateCopyAwakesTheWholeTreeBeforeEnablingAny) {
  engine::Template t = [](engine::SceneObject& parent) -> engine::SceneObject& {
    auto& root = parent.AddChild("root");
    root.AddComponent<Probe>("a");
    root.AddChild("kid").AddComponent<Probe>("b");
    return root;
  };
  scene().Instantiate(t);
  // Outside a template, adding a component to an active object enables it straight away, which
  // would put a.OnEnable before b.Awake. Here enabling waits until the whole tree has been built.
  EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrameOrAfterItsDelay) {
  auto& a = Make("a");
  a.AddComponent<Probe>("a");
  auto& b = Make("b");
  b.AddComponent<Probe>("b");
  Frames(1);
  calls.clear();
  scene().Destroy(a);
  scene().Destroy(b, 0.5f);
  // Destroy only marks the object, which can still be found until the frame ends.
  EXPECT_NE(scene().Find("a"), nullptr);
  Frames(1);
  EXPECT_EQ(scene().Find("a"), nullptr);
  EXPECT_NE(scene().Find("b"), nullptr);
  // Enough frames to pass the 0.5 s delay.
  Frames(30);
  EXPECT_EQ(scene().Find("b"), nullptr);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "a.OnDestroy"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "b.OnDestroy"), calls.end());
}

TEST_F(LifecycleTest, AnExceptionInAFrameTickIsLoggedAndTheLoopGoesOn) {
  auto& o = Make("o");
  auto& bad = o.AddComponent<Thrower>();
  // Added after the thrower on the same object, so it would miss its ticks if the exception ended
  // the round of updates.
  o.AddComponent<Probe>();
  Frames(3);
  EXPECT_EQ(bad.updates, 3);
  EXPECT_TRUE(Logged("boom in update"));
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.Update"), 3);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldOrLocalPlacementAndSiblingOrderCanChange) {
  auto& a = Make("a");
  a.transform().localPosition({10, 0, 0});
  a.transform().localScale({2, 2, 1});
  auto& b = Make("b");
  b.transform().localPosition({5, 5, 0});
  b.SetParent(&a, true);
  // The world place is kept, so the local one has to change: a lies at 10 with a scale of 2, and
  // 10 + 2 * -2.5 = 5.
  EXPECT_NEAR(b.transform().position().x, 5, 1e-4);
  EXPECT_NEAR(b.transform().localPosition().x, -2.5f, 1e-4);
  auto& c = Make("c");
  c.transform().localPosition({1, 1, 0});
  c.SetParent(&a, false);
  // Here the local place is kept and the world one changes: 10 + 2 * 1 = 12.
  EXPECT_NEAR(c.transform().position().x, 12, 1e-4);
  // A new child goes last, behind b.
  EXPECT_EQ(c.siblingIndex(), 1u);
  c.SetAsFirstSibling();
  EXPECT_EQ(&a.child(0), &c);
  EXPECT_EQ(c.Path(), "a/c");
}

TEST_F(LifecycleTest, AnchoredPositionIsMeasuredFromTheAnchorInTheParentRectangle) {
  auto& parent = Make("parent");
  parent.transform().sizeDelta({1000, 2000});
  auto& child = Make("child", &parent);
  child.transform().SetAnchors({0, 0}, {0, 0});
  child.transform().anchoredPosition({100, 50});
  // The parent's rectangle runs from -500 to 500 and from -1000 to 1000 about its centre. From its
  // lower left corner that gives -500 + 100 = -400 and -1000 + 50 = -950.
  EXPECT_NEAR(child.transform().localPosition().x, -400, 1e-3);
  EXPECT_NEAR(child.transform().localPosition().y, -950, 1e-3);
  child.transform().SetAnchors({0, 0}, {1, 1});
  // With the anchors on opposite corners sizeDelta is added to the parent's size, so the width is
  // 1000 - 20 = 980.
  child.transform().sizeDelta({-20, -20});
  EXPECT_NEAR(child.transform().size().x, 980, 1e-3);
}

}  // namespace
