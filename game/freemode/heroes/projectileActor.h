#pragma once
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Resources.h"

namespace eng {
class Animator;
}

namespace Modularity {

// One kind of shot of a gun.
struct projectile {
    HC_RECORD(projectile)
    std::string name;
    eng::Asset<eng::Template> bombTemplate; // rigid body + ExplodingProjectile
    eng::Asset<eng::Template> muzzleflare;
    float min = 1, max = 1; // launch force range
    bool rapidFire = false;
    float rapidFireCooldown = 0.1f;
    bool shotgunBehavior = false;
    int shotgunPellets = 0;
    eng::Asset<eng::Template> shellTemplate;
    bool hasShells = false;
    static void Describe(eng::TypeBuilder<projectile>& t);
};

// A gun: Fire spawns the muzzle flash, a shell, kicks the recoil animator and launches a shot of kind
// `bombType` along the spawn locator's forward axis, carrying the gun's `fitPower`; a rapid-fire kind keeps
// firing while the trigger is held (FireStart .. FireEnd).
class projectileActor : public eng::Component {
    HC_COMPONENT(projectileActor)
public:
    eng::Ref<eng::GameObject> spawnLocator, spawnLocatorMuzzleFlare, shellLocator;
    eng::Ref<eng::Animator> recoilAnimator;
    std::vector<eng::Ref<eng::GameObject>> shotgunLocator;
    std::vector<projectile> bombList;
    std::string FauxName;
    bool UImaster = true;
    bool CameraShake = true;
    float rapidFireDelay = 0;
    float firingTimer = 0;
    bool firing = false;
    int bombType = 0;
    bool swarmMissileLauncher = false;
    int projectileSimFire = 1;
    bool Torque = false;
    float Tor_min = 0, Tor_max = 0;
    bool MinorRotate = false, MajorRotate = false;
    int seq = 0;
    bool isPlayer = true;
    int fitPower = 10;
    int FeiDanCount = 10;

    static constexpr float kFlareLife = 0.08f, kShellLife = 2; // how long a flash and a spent case stay

    void Start() override;
    void Update() override;
    void FireStart();
    void FireEnd();
    void Fire();
    static void Describe(eng::TypeBuilder<projectileActor>& t);

private:
    void Launch(const projectile& kind, const eng::Transform& from);
};

} // namespace Modularity
