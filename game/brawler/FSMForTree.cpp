/*
 * Each lookup runs once on waking and is kept; a task without an object ends up with a null fsm.
 */
#include "game/brawler/FSMForTree.h"

#include "engine/core/GameObject.h"

HC_REGISTER(FIGHT3D::FSMForTree, eng::Component)

namespace FIGHT3D {

void FSMForTree::Awake() { behaviorTree = gameObject()->GetComponent<eng::BehaviorTree>(); }

void FSMActions::OnAwake() { fsm = gameObject() ? gameObject()->GetComponent<FSMForTree>() : nullptr; }
void FSMConditions::OnAwake() { fsm = gameObject() ? gameObject()->GetComponent<FSMForTree>() : nullptr; }

} // namespace FIGHT3D
