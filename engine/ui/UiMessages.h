#pragma once
// Messages the UI widgets take (a widget's value set by message, e.g. from a component that only holds a
// reference to the widget's object).
#include "engine/core/Message.h"

namespace eng::Msg {
inline constexpr Message SetText{"SetText"};             // string, on a Text
inline constexpr Message SetValue{"SetValue"};           // number 0..1, on a ProgressBar
inline constexpr Message SetFillAmount{"SetFillAmount"}; // number 0..1, on an Image
} // namespace eng::Msg
