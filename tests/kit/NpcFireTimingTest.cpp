#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "kit/npc/NpcAttack.h"
#include "kit/npc/NpcBrain.h"
#include "kit/npc/NpcHealth.h"
#include "tests/kit/NavFixture.h"

namespace kittest {
namespace {

using engine::Vec3;

// A soldier switched on 10 m from a player it can see: close enough to stand
// and fire at once, so every shot it fires can be timed.
class NpcFireTimingTest : public NavFixture {
 protected:
  void SetUp() override {
    NavArena::Build();
    Run(1);
    NavArena::Player({-25, 0, -10});
    soldier_ = Soldier({-25, 0, -20});
    ASSERT_NE(soldier_, nullptr);
    for (engine::Component* c :
         {static_cast<engine::Component*>(Brain()), static_cast<engine::Component*>(Attack()),
          static_cast<engine::Component*>(Health())})
      c->SetEnabled(true);
  }
  kit::NpcBrain* Brain() { return soldier_->GetComponent<kit::NpcBrain>(); }
  kit::NpcAttack* Attack() { return soldier_->GetComponent<kit::NpcAttack>(); }
  kit::NpcHealth* Health() { return soldier_->GetComponent<kit::NpcHealth>(); }

  engine::GameObject* soldier_ = nullptr;
};

// Bursts of 3 to 6 shots a shot interval apart, pauses between them within
// their range, and a reaction delay before the first shot of an engagement.
TEST_F(NpcFireTimingTest, FiresBurstsWithPausesAfterAReactionDelay) {
  std::vector<double> shots;
  Attack()->onShot.AddListener([&shots] { shots.push_back(engine::Time::time()); });
  double attackSince = -1;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    Run(1);
    if (attackSince < 0 && Brain()->state() == kit::NpcBrain::State::Attack && Brain()->canSeePlayer())
      attackSince = engine::Time::time();
  }
  ASSERT_GE(attackSince, 0) << "it never engaged";
  ASSERT_GT(shots.size(), 20u);
  EXPECT_GE(shots.front() - attackSince, 0.4 - kDt) << "no reaction time before the first shot";

  const kit::NpcAttack& a = *Attack();
  const double slack = 1.5 * kDt;  // a shot lands on the first frame at or after its time
  std::vector<int> bursts{1};
  std::vector<double> pauses;
  for (size_t i = 1; i < shots.size(); ++i) {
    const double gap = shots[i] - shots[i - 1];
    if (gap <= a.shotInterval + slack) {
      EXPECT_GE(gap, a.shotInterval - slack) << "shot " << i;
      ++bursts.back();
    } else {
      pauses.push_back(gap);
      bursts.push_back(1);
    }
  }
  bursts.pop_back();  // the last burst may be cut short by the end of the run
  ASSERT_GE(bursts.size(), 4u);
  for (int size : bursts) {
    EXPECT_GE(size, a.burstMin);
    EXPECT_LE(size, a.burstMax);
  }
  for (double pause : pauses) {
    EXPECT_GE(pause, a.pauseMin - slack);
    EXPECT_LE(pause, a.pauseMax + a.shotInterval + slack);
  }
}

// Victory rules count deaths, so hit points brought to exactly zero must kill,
// whether in one blow or several.
TEST_F(NpcFireTimingTest, HitPointsBroughtToExactlyZeroKill) {
  struct Case {
    const char* name;
    std::vector<float> blows;
  };
  const Case cases[] = {
      {"one blow of 100", {100}}, {"60 then 40", {60, 40}}, {"four of 25", {25, 25, 25, 25}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit::NpcHealth* health = Health();
    health->hitPoints = 100;
    int deaths = 0;
    health->onDeath.AddListener([&deaths] { ++deaths; });
    kit::DamageInfo blow;
    blow.direction = Vec3{0, 0, -1};
    blow.fromPlayer = true;
    for (size_t i = 0; i < c.blows.size(); ++i) {
      EXPECT_FALSE(health->IsDead()) << "dead before blow " << i;
      blow.amount = c.blows[i];
      health->ApplyDamage(blow);
    }
    EXPECT_TRUE(health->IsDead());
    EXPECT_EQ(deaths, 1);
    engine::GameObject::Destroy(soldier_);
    Run(1);
    soldier_ = Soldier({-25, 0, -20});
    ASSERT_NE(soldier_, nullptr);
    Health()->SetEnabled(true);
  }
}

}  // namespace
}  // namespace kittest
