#pragma once

#include "engine/ui/Text.h"

namespace engine {

// The rich-text label: a Text that always starts with its tags honoured (a plain Text does
// too unless its template turns richText off).
class RichText : public Text {
public:
    RichText() { SetRichText(true); }
};

} // namespace engine
