#pragma once
// Messages the UI widgets take (a widget's value set by message, e.g. from a component that only holds a
// reference to the widget's object).
#include "engine/core/Message.h"

namespace eng::Msg {
inline const MessageOf<std::string> SetText{"SetText"};   // on a Text
inline const MessageOf<float> SetValue{"SetValue"};           // 0..1, on a ProgressBar
inline const MessageOf<float> SetFillAmount{"SetFillAmount"}; // 0..1, on an Image
} // namespace eng::Msg
