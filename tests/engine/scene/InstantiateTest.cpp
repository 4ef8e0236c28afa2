/*
 * Builds object trees, copies them with Instantiate and checks the values, references, placement
 * and start-up order of the copies. Which component values carry over is decided by Fields(): what
 * it visits is copied, and references it visits are redirected when their target lies inside the
 * copied tree. Recorder components write their hooks into a shared journal, which shows that
 * templates stay silent and when the copies wake.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "tests/support/Recorder.h"
#include "tests/support/WorldFixture.h"

using engine::GameObject;
using engine::Ref;
using testing::ElementsAre;

namespace {

// An element type with its own Fields(), so that references nested in a list are visited and
// redirected like direct ones.
struct Slot {
  float weight = 1.0f;
  Ref<GameObject> anchor;
  void Fields(engine::FieldVisitor& f) {
    f("weight", weight);
    f("anchor", anchor);
  }
};

// A component whose fields point inside and outside its own tree.
class Links : public engine::Component {
 public:
  // The defaults differ from what MakeTemplate sets, 3 against 9 for this one, so a value that was
  // not copied is noticed.
  int count = 3;
  std::string label = "default";
  Ref<GameObject> child;       // inside the tree
  Ref<engine::Transform> out;  // outside the tree
  Ref<Links> self;
  std::vector<Slot> slots;
  // Left out of Fields() on purpose: the template holds 42, and the copy must keep this default of
  // 0.
  int notAField = 0;

  void Fields(engine::FieldVisitor& f) override {
    f("count", count);
    f("label", label);
    f("child", child);
    f("out", out);
    f("self", self);
    f("slots", slots);
  }
};

class InstantiateTest : public testing_support::WorldFixture {
 protected:
  // template: root(Links) → kid
  GameObject& MakeTemplate() {
    GameObject& root = GameObject::CreateTemplate("unit");
    GameObject& kid = GameObject::CreateTemplate("kid");
    kid.transform().SetParent(&root.transform(), false);
    kid.transform().SetLocalPosition({0, 1, 0});
    kid.SetLayer(7);
    kid.SetTag("Rope");
    auto& links = root.AddComponent<Links>();
    links.count = 9;
    links.label = "configured";
    links.child = &kid;
    links.out = &outside->transform();
    links.self = &links;
    // One anchor inside the tree and one outside, so a single list shows both the redirected and
    // the unchanged case.
    links.slots = {{0.5f, &kid}, {2.0f, outside}};
    links.notAField = 42;
    return root;
  }
  GameObject* outside = &GameObject::Create("outside");
};

TEST_F(InstantiateTest, CopiesFieldsAndRemapsReferencesInsideTheTree) {
  GameObject& tmpl = MakeTemplate();
  GameObject& copy = engine::Instantiate(tmpl);
  const auto& links = *copy.GetComponent<Links>();
  GameObject& kidCopy = copy.transform().GetChild(0)->gameObject();

  // Only the root's name gains "(Clone)"; the kid keeps its own.
  EXPECT_EQ(copy.name(), "unit(Clone)");
  EXPECT_EQ(kidCopy.name(), "kid");
  EXPECT_EQ(kidCopy.layer(), 7);
  EXPECT_EQ(kidCopy.tag(), "Rope");
  EXPECT_EQ(kidCopy.transform().localPosition(), glm::vec3(0, 1, 0));
  EXPECT_EQ(links.count, 9);
  EXPECT_EQ(links.label, "configured");
  EXPECT_EQ(links.child.get(), &kidCopy) << "inside reference must point at the copy";
  EXPECT_EQ(links.self.get(), &links);
  EXPECT_EQ(links.out.get(), &outside->transform()) << "outside reference stays";
  ASSERT_EQ(links.slots.size(), 2u);
  EXPECT_EQ(links.slots[0].anchor.get(), &kidCopy);
  EXPECT_EQ(links.slots[1].anchor.get(), outside);
  EXPECT_FLOAT_EQ(links.slots[0].weight, 0.5f);
  EXPECT_EQ(links.notAField, 0) << "only declared fields are copied";
  EXPECT_EQ(copy.scene(), &world.activeScene());
  EXPECT_FALSE(copy.isTemplate());
}

// Two frames pass without an entry from the template. The copy's hooks then run inside Instantiate
// itself, since no step follows it, and the root finishes Awake and OnEnable before the kid
// starts.
TEST_F(InstantiateTest, TemplatesRunNoHooksAndCopiesWakeParentsFirst) {
  std::vector<std::string> journal;
  GameObject& root = GameObject::CreateTemplate("root");
  root.AddComponent<testing_support::Recorder>(&journal);
  GameObject& kid = GameObject::CreateTemplate("kid");
  kid.transform().SetParent(&root.transform());
  kid.AddComponent<testing_support::Recorder>(&journal);
  Step(2);
  EXPECT_TRUE(journal.empty());

  engine::Instantiate(root);
  EXPECT_THAT(journal, ElementsAre("root(Clone).Awake", "root(Clone).OnEnable", "kid.Awake", "kid.OnEnable"));
}

// Keeps the position found during Awake; the starting value of -1 on each axis matches no
// placement used here, so a missed Awake is noticed.
class SeesPlacement : public engine::Component {
 public:
  void Awake() override { seen = transform().position(); }
  glm::vec3 seen{-1};
};

TEST_F(InstantiateTest, PlacementAndParentAreSetBeforeAwake) {
  GameObject& tmpl = GameObject::CreateTemplate("t");
  tmpl.AddComponent<SeesPlacement>();
  GameObject& parent = GameObject::Create("parent");
  parent.transform().SetPosition({100, 0, 0});

  // The position is given in world space, so under a parent at x = 100 the local x becomes 1 − 100
  // = -99. The quaternion takes w first, which makes this one the identity rotation.
  GameObject& placed = engine::Instantiate(tmpl, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), &parent.transform());
  EXPECT_EQ(placed.GetComponent<SeesPlacement>()->seen, glm::vec3(1, 2, 3));
  EXPECT_EQ(placed.transform().parent(), &parent.transform());
  EXPECT_EQ(placed.transform().localPosition(), glm::vec3(-99, 2, 3));

  // Copying a scene object (not a template) works the same way.
  GameObject& again = engine::Instantiate(placed);
  EXPECT_EQ(again.transform().position(), glm::vec3(-99, 2, 3)) << "no parent given: local placement kept as world";
  EXPECT_EQ(again.name(), "t(Clone)(Clone)");
}

TEST_F(InstantiateTest, InactiveTemplateRootGivesInactiveCopy) {
  GameObject& tmpl = GameObject::CreateTemplate("t");
  tmpl.SetActive(false);
  std::vector<std::string> journal;
  tmpl.AddComponent<testing_support::Recorder>(&journal);
  // Given a component, Instantiate copies its whole object and returns the matching component of
  // the copy. As the copy is inactive, Awake and OnEnable wait until it is first activated.
  auto& rec = engine::Instantiate(*tmpl.GetComponent<testing_support::Recorder>());
  EXPECT_FALSE(rec.gameObject().activeSelf());
  EXPECT_TRUE(journal.empty());
  rec.gameObject().SetActive(true);
  EXPECT_THAT(journal, ElementsAre("t(Clone).Awake", "t(Clone).OnEnable"));
}

}  // namespace
