#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// One achievement of the achievement book: its text, and a look for earned and not earned.
// A not-earned achievement starts a run when tapped.
class Ach_BookItem : public engine::Component {
public:
    void Init(int id);

private:
    void GoToGame();

    engine::Ref<engine::Image> achImage;
    engine::Ref<engine::Text> achText;
};
