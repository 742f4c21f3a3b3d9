/*
 * Passes the sixteen component types of these headers to the engine's registry, one call each.
 */
#include "game/ui/GameUiTypes.h"

#include "engine/core/GameObject.h"
#include "game/ui/ActivePanel.h"
#include "game/ui/ChoseLevelPanel.h"
#include "game/ui/ChoseRolePanel.h"
#include "game/ui/CityHeroChoice.h"
#include "game/ui/ConfirmPanel.h"
#include "game/ui/DamageNumber.h"
#include "game/ui/GifUrl.h"
#include "game/ui/GiftPanel.h"
#include "game/ui/GiftPanelGame.h"
#include "game/ui/ImagePlay.h"
#include "game/ui/KnockBack.h"
#include "game/ui/Joystick.h"
#include "game/ui/ManueMainPane.h"
#include "game/ui/ShowHutuiUI.h"
#include "game/ui/SignInPanel.h"
#include "game/ui/SetPanel.h"

// The templates need each complete type, hence the includes. HitImpact has no call because it is a
// set of static functions, not a component. Joystick here is the game's own stick, not
// eng::ui::Joystick.
void RegisterGameUiTypes() {
    eng::Register<ActivePanel>();
    eng::Register<ChoseLevelPanel>();
    eng::Register<ChoseRolePanel>();
    eng::Register<CityHeroChoice>();
    eng::Register<ConfirmPanel>();
    eng::Register<GifUrl>();
    eng::Register<GiftPanel>();
    eng::Register<GiftPanelGame>();
    eng::Register<ImagePlay>();
    eng::Register<ManueMainPane>();
    eng::Register<ShowHutuiUI>();
    eng::Register<SignInPanel>();
    eng::Register<SetPanel>();
    eng::Register<Joystick>();
    eng::Register<DamageNumber>();
    eng::Register<KnockBack>();
}
