/*
 * Registers the navigation components, scene bake settings and walking agent.
 */
#include "engine/nav/NavTypes.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"

void eng::RegisterNavTypes() {
    eng::Register<eng::NavMeshSurface>();
    eng::Register<eng::NavMeshAgent>();
}
