#pragma once

#include <string>

// The names of the game's events, in their fixed order. A trigger and a listener meet only on
// the exact text. "UpdataPP", "UpdataAward" and "OpenEventTip" are neither triggered nor heard.
class EventName {
public:
    static inline const std::string UpdatalandTax = "UpdatalandTax";
    static inline const std::string UpdataHeath = "UpdataHeath";
    static inline const std::string UpdataSubject = "UpdataSubject";
    static inline const std::string UpdataPeople = "UpdataPeople";
    static inline const std::string UpdataEventCount = "UpdataEventCount";
    static inline const std::string UpdataEventText = "UpdataEventText";
    static inline const std::string OpenEndPanel = "OpenEndPanel";
    static inline const std::string OpenBuffTipPanel = "OpenBuffTipPanel";
    static inline const std::string OpenAchTipPanel = "OpenAchTipPanel";
    static inline const std::string UpdataPP = "UpdataPP";
    static inline const std::string ValueChanageIconTip = "ValueChanageIconTip";
    static inline const std::string UpdataAward = "UpdataAward";
    static inline const std::string OpenLevelTip = "OpenLevelTip";
    static inline const std::string OpenEventTip = "OpenEventTip";
};
