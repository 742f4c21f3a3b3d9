#pragma once
// Find-or-create singletons. A component class T derives from BaseMonoManger<T>; T::Instance() returns the
// registered instance, or the first shown T in the loaded scenes, or a new object named after T's full type
// name carrying a new T. The base creation routine keeps the object across scene loads and destroys a
// duplicate; a T that declares its own Awake replaces it (and may call BaseMonoManger<T>::Awake()).
#include "engine/core/Registry.h"
#include "engine/core/World.h"

template <class T>
class BaseMonoManger : public eng::Component {
public:
    static T* Instance() {
        if (T* t = _instance.get(); t && !t->gameObject()->isDestroying()) return t;
        eng::World& w = eng::World::Current();
        if (T* found = w.FindObjectOfType<T>()) {
            _instance = found;
            return found;
        }
        eng::GameObject* o = w.CreateObject(T::StaticType().name);
        T* made = o->AddComponent<T>(); // runs T's creation routine at once
        _instance = made;
        return made;
    }

    void Awake() override {
        world().DontDestroyOnLoad(gameObject());
        if (T* other = _instance.get(); other && other != static_cast<T*>(this)) {
            world().Destroy(gameObject()); // the duplicate goes; the first one stays
            return;
        }
        _instance = static_cast<T*>(this);
    }

protected:
    static inline eng::Ref<T> _instance;
};

namespace Modularity {
// The city's twin of BaseMonoManger, identical in every respect.
template <class T> using BaseManager = ::BaseMonoManger<T>;
} // namespace Modularity
