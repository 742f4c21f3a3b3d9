#pragma once
// The choice of the hero the city holds, on the hero-selection panel: one button per city hero in a row
// (Left / Right go along it, the confirm key chooses), a mark on the chosen one, and the menu's display
// showing him (the strong hero in the chosen skin, the others in their own figures). The choice is kept
// in the preference store. Only the city's modes (GameType 1 to 3) show the row: the fight game plays
// its own fighter.
#include <vector>

#include "engine/core/Registry.h"

class CityHeroChoice : public eng::Component {
    HC_COMPONENT(CityHeroChoice)
public:
    eng::Ref<eng::GameObject> row;         // the buttons' row
    std::vector<eng::Ref<eng::GameObject>> heroes; // the buttons, in the heroes' order; each with a child "Check"
    eng::Ref<eng::GameObject> skinDisplay; // the skins' figures: the strong hero's preview
    eng::Ref<eng::GameObject> figures;     // the other heroes' figures, children "Hero_<name>" (iron, spider)

    void OnEnable() override;
    void OnDisable() override;
    // The player's choice of hero `index` (in PlayerType's order).
    void OnChooseCityHero(int index);

    static bool IsCityMode(int gameType) { return gameType >= 1 && gameType <= 3; }

    static void Describe(eng::TypeBuilder<CityHeroChoice>& t);

private:
    void Show(int index, bool city);
};
