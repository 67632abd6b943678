// The physics library's contact solver with its working lists sized up front.
// Left to itself it grows them each time a step solves more contacts than any
// step before, which in play means a heap block whenever shells pile up a
// little higher than ever; sized for a busy level, play never grows them.
#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace engine {

class ReservedSolver : public btSequentialImpulseConstraintSolver {
 public:
  // Contact points one step is ready to solve without growing its lists.
  static constexpr int kContacts = 512;

  ReservedSolver();
};

}  // namespace engine
