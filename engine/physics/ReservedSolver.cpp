#include "engine/physics/ReservedSolver.h"

namespace engine {

namespace {
// Each contact point brings up to two friction rows; bodies and joint rows are
// far fewer than contacts in our levels.
constexpr int kFrictionRows = 2 * ReservedSolver::kContacts;
constexpr int kBodies = ReservedSolver::kContacts / 2;
constexpr int kJointRows = ReservedSolver::kContacts / 8;
}  // namespace

ReservedSolver::ReservedSolver() {
  m_tmpSolverBodyPool.reserve(kBodies);
  m_tmpSolverContactConstraintPool.reserve(kContacts);
  m_tmpSolverContactFrictionConstraintPool.reserve(kFrictionRows);
  m_tmpSolverNonContactConstraintPool.reserve(kJointRows);
  m_tmpConstraintSizesPool.reserve(kJointRows);
  m_orderTmpConstraintPool.reserve(kContacts);
  m_orderFrictionConstraintPool.reserve(kFrictionRows);
  m_orderNonContactConstraintPool.reserve(kJointRows);
}

}  // namespace engine
