#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// One cell of the character book: the portrait and name once the character was met.
class PeopleItem : public engine::Component {
public:
    void Init(int id);

private:
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Image> peopleImage;
    engine::Ref<engine::Text> nameText;
};
