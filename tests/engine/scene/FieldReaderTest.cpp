/*
 * Reads single fields from JSON text, without a scene, and checks the value stored or the error
 * returned. Read() brings together a field's type description, a raw pointer to its storage and
 * the parsed content. Static assertions settle at compile time which C++ types may be fields at
 * all, and the last test follows a copy-only type through both cloning and reading.
 */
#include <functional>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/core/Curve.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/Instantiate.h"
#include "tests/support/WorldFixture.h"

namespace {

using json = nlohmann::ordered_json;

// Answers each lookup with an error and null, which is enough because none of the contents read
// here holds a reference.
class NoReferences final : public engine::ReferenceResolver {
 public:
  engine::Object* Resolve(const json&, const std::type_info&, std::string& error) override {
    error = "no references here";
    return nullptr;
  }
};

// The pointer is untyped, so the caller must pass storage that fits what the type describes.
// Malformed JSON makes json::parse throw and does not come back as false with an error.
bool Read(const engine::FieldType& type, void* field, const char* content, std::string& error) {
  NoReferences refs;
  return engine::ReadField(type, field, json::parse(content), refs, error);
}

TEST(FieldReaderTest, ACurveFromContentSortsItsKeysAsTheCurveFromCodeDoes) {
  engine::Curve fromContent;
  std::string error;
  ASSERT_TRUE(Read(engine::FieldTypeOf<engine::Curve>(), &fromContent,
                   R"({"keys": [{"time": 1, "value": 1}, {"time": 0, "value": 0}]})", error))
      << error;
  // Both curves get the later key first. Once sorted, with flat tangents, the curve from (0, 0) to
  // (1, 1) is 3t² − 2t³, and at 0.25 that is 0.1875 − 0.03125 = 0.15625. The content leaves the
  // tangents out, so they have to come out as zero too.
  const engine::Curve fromCode({{1.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}});
  EXPECT_NEAR(fromCode.Evaluate(0.25f), 0.15625f, 1e-5f);
  EXPECT_NEAR(fromContent.Evaluate(0.25f), fromCode.Evaluate(0.25f), 1e-6f);
}

// Whole numbers, enum values and floats must fit the field they go into.
enum class Side : unsigned char { Left, Right };

TEST(FieldReaderTest, NumbersOutsideTheirFieldsRangeAreRefusedAndLeaveTheFieldAlone) {
  struct Case {
    const engine::FieldType& type;
    const char* content;
    const char* expected;  // null: reads
  };
  // The values sit on both sides of a limit. 3.0 has no fraction and passes as an int;
  // 18446744073709551615 fits an unsigned 64-bit number but not a long long; 1e38 is below the
  // largest float, about 3.4e38, and 1e39 above it. An enum is held to the range of its underlying
  // type, here 0 to 255.
  const Case cases[] = {
      {engine::FieldTypeOf<int>(), "2147483647", nullptr},
      {engine::FieldTypeOf<int>(), "-2147483648", nullptr},
      {engine::FieldTypeOf<int>(), "99999999999",
       "99999999999 is outside the range of this field (-2147483648…2147483647)"},
      {engine::FieldTypeOf<int>(), "1e300", "1e+300 is outside the range of this field"},
      {engine::FieldTypeOf<int>(), "-1e19", "is outside the range of this field"},
      {engine::FieldTypeOf<int>(), "3.0", nullptr},
      {engine::FieldTypeOf<int>(), "2.5", "expected a whole number"},
      {engine::FieldTypeOf<unsigned>(), "-1", "-1 is outside the range of this field (0…4294967295)"},
      {engine::FieldTypeOf<long long>(), "18446744073709551615", "is outside the range of this field"},
      {engine::FieldTypeOf<Side>(), "1", nullptr},
      {engine::FieldTypeOf<Side>(), "300", "300 is outside the range of this field (0…255)"},
      {engine::FieldTypeOf<float>(), "1e38", nullptr},
      {engine::FieldTypeOf<float>(), "1e39", "is outside the range of this field (a float)"},
      {engine::FieldTypeOf<double>(), "1e300", nullptr},
      {engine::FieldTypeOf<glm::vec3>(), "[0, 1e39, 0]", "is outside the range of this field (a float)"},
      {engine::FieldTypeOf<glm::vec3>(), "-1e39", "is outside the range of this field (a float)"},
  };
  for (const Case& c : cases) {
    // One buffer serves the types of all cases: it is at least 8 bytes for double and long long,
    // larger for a vec3, and aligned for each of them. It starts zeroed so that a write can be
    // noticed below.
    alignas(16) unsigned char field[sizeof(glm::vec3) > 8 ? sizeof(glm::vec3) : 8] = {};
    std::string error;
    const bool read = Read(c.type, field, c.content, error);
    if (!c.expected) {
      EXPECT_TRUE(read) << c.content << ": " << error;
      continue;
    }
    EXPECT_FALSE(read) << c.content;
    EXPECT_THAT(error, testing::HasSubstr(c.expected)) << c.content;
    for (unsigned char byte : field) EXPECT_EQ(byte, 0) << c.content << ": the field was written";
  }
}

// A field content cannot say (a callback) must opt in to copy-only: copies share it, content
// is told it cannot set it.
struct Callback {
  std::function<void()> call;
};

}  // namespace

// A specialization has to be declared in a namespace enclosing the template, so the unnamed
// namespace is closed for it and opened again. It must also come before the first use of the trait
// with Callback, which is the assertion below.
template <>
struct engine::CopyOnlyField<Callback> : std::true_type {};

namespace {

static_assert(engine::FieldAccepted<engine::Curve>);
static_assert(engine::FieldAccepted<std::vector<glm::vec3>>);
// A bare std::function is refused although Callback, which wraps one, is accepted: the opt-in
// belongs to the wrapping type.
static_assert(!engine::FieldAccepted<std::function<void()>>, "Fields() must not compile with it");
static_assert(!engine::FieldAccepted<int*>);
static_assert(engine::FieldAccepted<Callback>);

class Caller : public engine::Component {
 public:
  Callback callback;
  void Fields(engine::FieldVisitor& f) override { f("callback", callback); }
};

class CopyOnlyTest : public testing_support::WorldFixture {};

TEST_F(CopyOnlyTest, ACopyOnlyFieldIsClonedAndRefusedByContent) {
  int calls = 0;
  auto& original = engine::GameObject::Create("caller").AddComponent<Caller>();
  // The lambda holds the counter by reference and so does its copy, so calling the clone's
  // callback raises this same counter.
  original.callback.call = [&calls] { ++calls; };
  engine::GameObject& copy = engine::Instantiate(original.gameObject());
  copy.GetComponent<Caller>()->callback.call();
  EXPECT_EQ(calls, 1);

  std::string error;
  // "{}" is valid JSON, so the refusal comes from the field's type and not from parsing.
  EXPECT_FALSE(Read(engine::FieldTypeOf<Callback>(), &original.callback, "{}", error));
  EXPECT_EQ(error, "this field cannot be set from content");
}

}  // namespace
