/*
 * Logs events through a sender component and checks that each becomes one JSON line in a file and
 * one entry in the log, and that a failed write only returns false. The fixture gives each test a
 * folder of its own and reads the file back from there. The folder setting is static and shared by
 * all senders, so it is set before a test and cleared after it. The last test follows the shared
 * instance through a scene change until its object is destroyed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "kit/platform/Analytics.h"
#include "tests/kit/KitFixture.h"

using namespace engine;
using namespace kittest;

namespace {

class AnalyticsTest : public KitFixture {
 protected:
  AnalyticsTest()
      : folder_(std::filesystem::path(::testing::TempDir()) /
                ("strikeline-analytics-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    // An earlier run that broke off may have left its file here, and its lines would be counted
    // with the new ones.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    kit::Analytics::SetFolder(folder_);
  }
  ~AnalyticsTest() override {
    // Cleared before the folder is deleted, so the static setting does not outlive the test.
    kit::Analytics::SetFolder({});
    std::filesystem::remove_all(folder_);
  }

  kit::Analytics* Sender() { return GameObject::Create("Analytics")->AddComponent<kit::Analytics>(); }
  // Parses each line separately, so an event broken over two lines throws here. A file that does
  // not exist gives an empty list.
  std::vector<nlohmann::json> Lines() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(folder_ / kit::Analytics::kFileName);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  std::filesystem::path folder_;
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineBesideTheProfileAndALogLine) {
  kit::Analytics* sender = Sender();
  ASSERT_EQ(kit::Analytics::instance(), sender);
  double before = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_TRUE(sender->LogEvent("level_start_1", "level_index", "4"));
  // The value holds a quote, a brace and a line break followed by the start of another object.
  // Written without escaping it would add a third line to the file.
  EXPECT_TRUE(sender->LogEvent("level_fail_2", "level_index", "1\"}\n{\"event\":\"forged"));

  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u) << "a hostile value stays inside its own line";
  EXPECT_EQ(lines[0]["event"], "level_start_1");
  EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"level_index", "4"}}));
  EXPECT_GE(lines[0]["time"].get<double>(), before - 1);
  EXPECT_LE(lines[0]["time"].get<double>(), before + 60);
  EXPECT_EQ(lines[1]["params"]["level_index"], "1\"}\n{\"event\":\"forged");
  EXPECT_TRUE(Log::Contains("analytics: {\"event\":\"level_start_1\""));
}

TEST_F(AnalyticsTest, AFailedWriteIsLoggedAndTheGameGoesOn) {
  kit::Analytics* sender = Sender();
  // Neither level of this path exists, so the file cannot be opened.
  kit::Analytics::SetFolder(folder_ / "missing" / "folder");
  EXPECT_FALSE(sender->LogEvent("level_complete_1", "level_index", "3"));
  EXPECT_TRUE(Log::Contains("analytics: cannot write"));
  EXPECT_TRUE(Log::Contains("level_complete_1")) << "the event itself is still logged";
  Run(5);
  kit::Analytics::SetFolder({});
  EXPECT_FALSE(sender->LogEvent("level_complete_1", "level_index", "3")) << "no folder: log only";
}

TEST_F(AnalyticsTest, TheFirstSenderIsTheInstanceAcrossScenesUntilItIsGone) {
  EXPECT_EQ(kit::Analytics::instance(), nullptr);
  GameObject* shipped = Place("templates/Analytics.json", {});
  ASSERT_NE(shipped, nullptr);
  kit::Analytics* first = shipped->GetComponent<kit::Analytics>();
  // A second sender, made while the first is alive, must not take over the instance.
  Sender();
  EXPECT_EQ(kit::Analytics::instance(), first);
  engine_.SwitchScene(std::make_unique<Scene>("Menus", 1));
  EXPECT_EQ(kit::Analytics::instance(), first) << "kept across scene loads";
  GameObject::Destroy(first->gameObject());
  Run(1);
  EXPECT_EQ(kit::Analytics::instance(), nullptr) << "callers then skip their events";
}

}  // namespace
