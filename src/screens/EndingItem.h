#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

// One cell of the ending book. Positions count over the four ending books laid end to end:
// main-line, branch, random, value.
class EndingItem : public engine::Component {
public:
    EndingItem();
    void Init(int position);
    void SetBgSprite(const std::string& address);

private:
    template <class Book>
    void Show(const Book& book, int id, const char* logLine);

    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::Image> endingImage;
    engine::Ref<engine::Text> nameText;
    int mainEndIndex = 0;
    int branchEndIndex = 0;
    int randomEndIndex = 0;
    int countEndIndex = 0;
};
