// The game controller through the bindings record: the shipped record's
// buttons, triggers and sticks, a designer's edit of the file taking effect,
// and names the record does not know refused with the name.
#ifdef STRIKELINE_FRONTEND
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/AssetDatabase.h"
#include "engine/core/LoadContext.h"
#include "frontend/GamepadInput.h"
#include "kit/input/InputBindings.h"
#include "kit/input/InputMapper.h"
#include "tests/kit/PlayerFixture.h"

namespace {

using kit::GamepadControl;
using kit::InputAction;
using kit::InputAxis;

class GamepadInputTest : public kittest::PlayerFixture {
 protected:
  // The process id in the folder name keeps test processes running at the same time from
  // overwriting or deleting each other's edited record.
  GamepadInputTest()
      : folder_(std::filesystem::temp_directory_path() / ("pad-bindings-" + std::to_string(::getpid()))) {
    // Both components go on one object, and the tests drive the pad and read the outcome from the
    // mapper.
    engine::GameObject* player = engine::GameObject::Create("Pad");
    mapper_ = player->AddComponent<kit::InputMapper>();
    pad_ = player->AddComponent<frontend::GamepadInput>();
    // An ofstream does not create missing directories, so Edited could not write its file without
    // this.
    std::filesystem::create_directories(folder_ / "data");
  }
  ~GamepadInputTest() override { std::filesystem::remove_all(folder_); }

  // The shipped record with `edit` applied, as a designer would save it.
  std::shared_ptr<const kit::InputBindings> Edited(const std::function<void(nlohmann::json&)>& edit,
                                                   engine::LoadContext& ctx) {
    std::ifstream in(std::string(STRIKELINE_CONTENT_DIR) + "/data/InputBindings.json");
    nlohmann::json record = nlohmann::json::parse(in);
    edit(record);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the load below reads the file.
    std::ofstream(folder_ / "data/InputBindings.json") << record.dump(2);
    // This database lives only until the return; the shared pointer handed back keeps the record
    // alive after it.
    engine::AssetDatabase assets(folder_);
    return assets.Load<kit::InputBindings>("data/InputBindings.json", ctx);
  }

  // Builds a fresh state on each call, so a control set in an earlier report does not carry over;
  // a test releases a button by leaving it out of the next list. The state is handed over before
  // Run, so the mapper can be read as soon as this returns.
  void Report(std::initializer_list<std::pair<GamepadControl, float>> positions) {
    frontend::GamepadState state;
    for (const auto& [control, position] : positions) state[control] = position;
    pad_->Report(state);
    Run(1);
  }

  std::filesystem::path folder_;
  kit::InputMapper* mapper_;
  frontend::GamepadInput* pad_;
};

TEST_F(GamepadInputTest, TheShippedRecordMovesWithTheLeftStickFiresWithTheTriggerAndJumpsWithA) {
  engine::LoadContext ctx("test", &engine_.assets());
  pad_->bindings = engine_.assets().Load<kit::InputBindings>("data/InputBindings.json", ctx);
  // The streamed message is evaluated only when the assertion fails, so front() is not called on
  // an empty list after a good load.
  ASSERT_TRUE(ctx.Ok()) << ctx.Errors().front();
  Report({{GamepadControl::LeftY, 1},
          {GamepadControl::LeftX, 0.1f},
          {GamepadControl::RightTrigger, 0.9f},
          {GamepadControl::A, 1}});
  EXPECT_FLOAT_EQ(mapper_->Axis(InputAxis::Vertical), 1);
  EXPECT_FLOAT_EQ(mapper_->Axis(InputAxis::Horizontal), 0);  // inside the dead zone
  EXPECT_TRUE(mapper_->Pressed(InputAction::Fire));
  EXPECT_TRUE(mapper_->Pressed(InputAction::Jump));
  // The right trigger stays at 0.9 across both reports, which separates Held from Pressed, while A
  // is left out and so lets go of Jump.
  Report({{GamepadControl::RightTrigger, 0.9f}, {GamepadControl::LeftTrigger, 0.2f}});
  EXPECT_FALSE(mapper_->Pressed(InputAction::Fire));  // held on, not pressed again
  EXPECT_TRUE(mapper_->Held(InputAction::Fire));
  EXPECT_FALSE(mapper_->Held(InputAction::Zoom));  // a touch on the trigger is not a pull
  EXPECT_FALSE(mapper_->Held(InputAction::Jump));
}

TEST_F(GamepadInputTest, AnEditedBindingTakesEffect) {
  engine::LoadContext ctx("test", nullptr);
  pad_->bindings = Edited(
      [](nlohmann::json& record) {
        // Iterating by reference is what makes the edits reach the record; a copy would leave the
        // saved file unchanged.
        for (nlohmann::json& binding : record["gamepad"]) {
          // This replaces A's action rather than adding a second one, which is why Jump must stay
          // unheld below.
          if (binding["control"] == "A") binding["action"] = "Fire";
          // With a value of -1, the stick reported at 1 gives a Vertical axis of -1.
          if (binding["control"] == "LeftY") binding["value"] = -1;  // an inverted stick
        }
      },
      ctx);
  ASSERT_TRUE(pad_->bindings && ctx.Ok()) << ctx.Errors().front();
  Report({{GamepadControl::A, 1}, {GamepadControl::LeftY, 1}});
  EXPECT_TRUE(mapper_->Pressed(InputAction::Fire));
  EXPECT_FALSE(mapper_->Held(InputAction::Jump));
  EXPECT_FLOAT_EQ(mapper_->Axis(InputAxis::Vertical), -1);
}

TEST_F(GamepadInputTest, UnknownControlsAndActionsAreRefusedByName) {
  engine::LoadContext ctx("test", nullptr);
  // The returned record is ignored, since only the errors gathered in ctx matter here.
  Edited(
      [](nlohmann::json& record) {
        record["gamepad"].push_back({{"control", "Paddle1"}, {"action", "Fire"}});
        record["gamepad"].push_back({{"control", "B"}, {"action", "Dance"}});
        // This entry has a "key" where the control's name belongs, so the error can only describe
        // the missing field.
        record["gamepad"].push_back({{"key", "B"}, {"action", "Jump"}});
      },
      ctx);
  // Must stop the test on a mismatch because the lines below index the list. Three errors also
  // show that one bad entry does not end the checking, and that they come in the order the entries
  // were appended.
  ASSERT_EQ(ctx.Errors().size(), 3u);
  EXPECT_NE(ctx.Errors()[0].find("unknown gamepad control 'Paddle1'"), std::string::npos) << ctx.Errors()[0];
  EXPECT_NE(ctx.Errors()[1].find("binding of 'B': unknown action 'Dance'"), std::string::npos)
      << ctx.Errors()[1];
  EXPECT_NE(ctx.Errors()[2].find("\"control\": NAME"), std::string::npos) << ctx.Errors()[2];
}

}  // namespace
#endif
