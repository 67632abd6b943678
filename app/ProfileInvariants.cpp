/*
 * Tests a store against fixed limits and against what earlier calls remembered. Check collects
 * every broken rule into one text instead of stopping at the first, and updates its memory on the
 * way, so one object must serve all the checks of a run.
 */
#include "app/ProfileInvariants.h"

#include "game/profile/PlayerPrefsManager.h"

namespace {
using P = PlayerPrefsManager;
constexpr int kCampaignLevels = 12;
// Winning the last level stores one more than the last: every level won.
constexpr int kMostUnlocked = kCampaignLevels + 1;

bool IsOwnershipKey(const std::string& key) {
  return key.starts_with(P::UnlockGunsPref) || key.starts_with(P::UnlockCharacterPref);
}
}  // namespace

std::string ProfileInvariants::Check(const engine::PreferenceStore& store) {
  std::string broken;
  const auto fail = [&broken](const std::string& what) { broken += (broken.empty() ? "" : "; ") + what; };
  if (const int cash = store.GetInt(P::CashPref, 0); cash < 0) fail("\"Cash\" is " + std::to_string(cash));
  // A missing entry reads as 0 and, as levels_ starts at 1, breaks two rules: out of range and
  // gone down.
  const int levels = store.GetInt(P::LevelsOfStory_OnePref, 0);
  if (levels < 1 || levels > kMostUnlocked)
    fail("\"LevelsOfStory_One\" is " + std::to_string(levels) + ", outside 1.." +
         std::to_string(kMostUnlocked));
  if (levels < levels_)
    fail("\"LevelsOfStory_One\" went down from " + std::to_string(levels_) + " to " + std::to_string(levels));
  // Keeps the highest value seen: after 5 and then 3, the next check still compares with 5.
  levels_ = std::max(levels_, levels);
  for (const std::string& key : owned_)
    if (!P::IsYes(store.GetInt(key, P::kNo))) fail("\"" + key + "\" was owned and is lost");
  for (const auto& entry : store.Entries())
    if (entry.type == engine::PreferenceStore::Type::Int && IsOwnershipKey(entry.key) &&
        P::IsYes(store.GetInt(entry.key, P::kNo)))
      owned_.insert(entry.key);
  if (!P::IsYes(store.GetInt(P::FirstRunPref, P::kNo)))
    fail(std::string("the first-run flag \"") + P::FirstRunPref + "\" is not set");
  return broken;
}
