// The content loader refuses a value whose JSON kind does not fit the field,
// naming the file, the object path and the field, rather than coercing it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Template.h"
#include "tests/engine/CaseName.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Holds one field each of int, bool and string. The defaults differ from the values in valid.json,
// so a field left unread fails the test.
class Typed : public Component {
  ENGINE_TYPE(Typed, Component)
 public:
  int rounds = 6;
  bool automatic = false;
  std::string label = "rifle";
  static void Describe(TypeBuilder<Typed>& t) {
    t.Field("rounds", &Typed::rounds).Field("automatic", &Typed::automatic).Field("label", &Typed::label);
  }
};

class ContentTypeCheckTest : public EngineFixture {
 protected:
  // The registry is global while the fixture is built anew for each test, so the same type is
  // registered repeatedly.
  ContentTypeCheckTest() { TypeRegistry::Global().Register<Typed>(); }

  // Returns null on failure; the reasons gather in the caller's context.
  std::shared_ptr<const Template> Load(const std::string& path, LoadContext& ctx) {
    return engine_.assets().Load<Template>(path, ctx);
  }
};

TEST_F(ContentTypeCheckTest, ValuesOfTheRightKindAreRead) {
  LoadContext ctx("test", &engine_.assets());
  auto rack = Load("types/valid.json", ctx);
  ASSERT_TRUE(rack) << ctx.Errors().front();
  auto* typed = rack->Instantiate()->FindChild("Slot")->GetComponent<Typed>();
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->rounds, 30);
  EXPECT_TRUE(typed->automatic);
  EXPECT_EQ(typed->label, "smg");
}

// One bad file. The name becomes the test's suffix, and the message is only the part after the
// object path, since the test adds the rest.
struct WrongKind {
  const char* name;
  const char* file;
  const char* message;
  // GoogleTest finds this by argument lookup and prints the file path for a failing case instead
  // of raw bytes.
  friend void PrintTo(const WrongKind& c, std::ostream* os) { *os << c.file; }
};

class WrongKindTest : public ContentTypeCheckTest, public ::testing::WithParamInterface<WrongKind> {};

TEST_P(WrongKindTest, IsRefusedWithFileObjectAndField) {
  LoadContext ctx("test", &engine_.assets());
  EXPECT_FALSE(Load(GetParam().file, ctx));
  // Has to stop the test on failure, because the next line indexes the first error. Exactly one is
  // expected, so a single bad value must not set off follow-up errors.
  ASSERT_EQ(ctx.Errors().size(), 1u);
  EXPECT_EQ(ctx.Errors()[0], std::string(GetParam().file) + ": object 'Rack/Slot': " + GetParam().message);
}

// In each case the JSON value is near enough to tempt a conversion, such as a fraction for an int,
// and must still be refused.
INSTANTIATE_TEST_SUITE_P(
    Fields, WrongKindTest,
    ::testing::Values(
        WrongKind{"FractionForInt", "types/fractional_int.json",
                  "Typed.rounds: expected a whole number in the 32-bit range"},
        WrongKind{"NumberForBool", "types/number_for_bool.json", "Typed.automatic: expected true or false"},
        WrongKind{"StringForBool", "types/string_for_bool.json", "Typed.automatic: expected true or false"},
        WrongKind{"NumberForString", "types/number_for_string.json", "Typed.label: expected a string"}),
    CaseName());

}  // namespace
