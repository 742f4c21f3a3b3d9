#pragma once
// Easing curves for tweens: progress 0..1 in, eased progress out (exact at both ends).
// Every tween whose ease is not named uses kDefaultEase, an ease-out quad: fast start, soft arrival.
#include <string_view>

namespace eng {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float t);
// "Linear", "InQuart", ... (as the enumerators read); false for an unknown name.
bool ParseEase(std::string_view name, Ease& out);

} // namespace eng
