// The menu screens' side of the third video network's free-cash results:
// each purpose's answer goes to the one active screen of its class at that
// moment (main menu, level selection, character or weapon selection), or to
// nobody when that screen is not up.
#pragma once

void InstallMenuVideoRewards();
