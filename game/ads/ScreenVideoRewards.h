// How the third video network's answer to a menu screen's free-cash video
// reaches that screen. The service knows the purposes (AdsManager's codes),
// not the screens: the menus install one delivery per purpose when their
// types are registered, and the service hands it whether the video was
// watched to its end. A purpose with nobody installed drops the answer.
#pragma once

class ScreenVideoRewards {
 public:
  using Delivery = void (*)(bool watched);

  static void Install(int purpose, Delivery delivery);
  static void Deliver(int purpose, bool watched);
};
