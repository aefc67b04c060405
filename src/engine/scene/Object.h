#pragma once

#include <memory>

namespace engine {

// Shared by an engine object and every Ref to it; tells the Refs when the object is gone.
struct ObjectLife {
    bool alive = true;
};

// Base of every engine object (game objects, components, assets). An object counts as none
// once it has been destroyed, whatever still points at it: see Ref.
class Object {
public:
    Object() : life_(std::make_shared<ObjectLife>()) {}
    Object(const Object&) : life_(std::make_shared<ObjectLife>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { life_->alive = false; }

    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

protected:
    void MarkDestroyed() { life_->alive = false; }

private:
    std::shared_ptr<ObjectLife> life_;
};

} // namespace engine
