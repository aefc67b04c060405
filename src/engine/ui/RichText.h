#pragma once

#include "engine/ui/Text.h"

namespace engine {

// The rich-text label: a Text whose tags are honoured from the start.
class RichText : public Text {
public:
    RichText() { SetRichText(true); }
};

} // namespace engine
