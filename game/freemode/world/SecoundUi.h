#pragma once
// The aim overlay of the city: markers (on screen, or pinned to the edge) with distances for the enemies
// of one group (a squad, or every enemy of the city's squads and spawners, nearest first), the lock-on crosshair "zhunXin" inside the aim area, the attack flash, the marker
// outline fade and the boss pointer.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/freemode/world/MarkedEnemyGroup.h"

namespace eng {
class Camera;
}

class SecoundUi : public eng::Component {
    HC_COMPONENT(SecoundUi)
public:
    glm::vec2 Arear{0.8f, 0.8f};
    eng::Ref<eng::GameObject> areaImg;
    float zhunXingZongXiangPos = 0.f;
    float zhunXingFollowDis = 50.f;
    eng::Ref<eng::GameObject> kuangTrans;
    eng::Ref<eng::GameObject> attackImg;
    eng::Ref<eng::GameObject> boosUILook;
    eng::Ref<eng::GameObject> boos;
    eng::Ref<eng::GameObject> bornEnemyGroup; // carries a MarkedEnemyGroup component (a squad, the city's manager)
    float roFix = 0.f;
    eng::Ref<eng::GameObject> oldDis;
    std::vector<eng::Asset<eng::ui::Sprite>> localSgin; // [0] edge marker, [1] on-screen marker
    eng::Ref<eng::GameObject> lookAt;
    std::vector<eng::Ref<eng::GameObject>> _enemptyListC;
    glm::vec3 posOF{0.f};
    eng::Ref<eng::GameObject> tartgetPos;
    eng::Tween tween2, tween3;
    bool isTrue = false;

    void Start() override;
    void Update() override;

    void ChangeZhunXing();
    void EnemptyUIPos(eng::GameObject* target);
    void SetArea(glm::vec2 area);
    void StartZhunXing();
    void ShowUIOutLine();
    void HiedUIOutLine();
    void BoosUILook();
    void TouShiDiRen();
    // Marks another group's members from now on (the level controller hands over its mission group).
    void SetGroup(eng::GameObject* groupObject);

    // The list being marked: the group's own list once bound, else _enemptyListC.
    std::vector<eng::Ref<eng::GameObject>>& markedList() {
        return marked_ && markedOwner_.alive() ? *marked_ : _enemptyListC;
    }

    static void Describe(eng::TypeBuilder<SecoundUi>& t);

private:
    MarkedEnemyGroup* group() const;
    eng::GameObject* player() const;
    eng::Transform* crosshair() const;
    void PlaceMarker(eng::Transform& marker, eng::Transform& target, const eng::Camera& cam, const eng::GameObject* player);

    std::vector<eng::Ref<eng::GameObject>>* marked_ = nullptr;
    eng::Ref<eng::GameObject> markedOwner_;
    eng::Tween crosshairTween_, flashWait_, outlineTween_, outlineWait_;
};
