/*
 * Supplies the parts of the event hub that do not depend on callback types: event names, the
 * shared listener table and the filling of error texts.
 */
#include "game/core/EventCenter.h"

#include "engine/core/base/Text.h"

const char* EnumName(EventCentType t) {
    switch (t) {
    case EventCentType::COUCH: return "COUCH";
    case EventCentType::BLOODCHANGE_UI: return "BLOODCHANGE_UI";
    case EventCentType::MESSION_UI: return "MESSION_UI";
    case EventCentType::FIT_COUNT: return "FIT_COUNT";
    case EventCentType::VIDEO_CALLBACK: return "VIDEO_CALLBACK";
    case EventCentType::AD_PAUSE_GAME: return "AD_PAUSE_GAME";
    }
    return "?";
}

std::map<EventCentType, EventCenter::Entry>& EventCenter::Table() {
    static std::map<EventCentType, Entry> table; // lives for the whole process
    return table;
}

// {0} is the event's name, {1} and {2} are a and b, as in the type mismatch texts of AddListener.
std::string EventCenter::Fill(std::string text, EventCentType type, const std::string& a, const std::string& b) {
    return eng::Text::Format(text, std::string(EnumName(type)), a, b);
}
