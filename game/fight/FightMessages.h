#pragma once
// The clip events of both fighters' animation sides (content/clips name them as strings).
#include "engine/core/Message.h"

namespace Msg {
inline const eng::MessageOf<void> OnFit{"OnFit"};
} // namespace Msg
