/*
 * Turns the animator's FoorAudio clip event into one footstep sound through the shared
 * AudioManager.
 */
#include "game/freemode/heroes/HulkAnimCtrl.h"

#include "game/core/AudioManager.h"

HC_REGISTER(Modularity::HulkAnimCtrl, Modularity::BaseAnimCtrl)

namespace Modularity {

using AudioSpace::SoundType;

void HulkAnimCtrl::FoorAudio() { AudioManager::Instance()->AudioPlayerEffect(SoundType::移动脚步, 1); }

} // namespace Modularity
